// The test host's side of the HTTP transfers: what was asked, and answers through the completion entries.
#pragma once

#include "bridge/HostEntries.h"
#include "host/HostMethods.h"
#include "host/InProcessHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace download_test {

/// One transfer the library asked the host for.
struct Transfer {
    std::size_t callIndex = 0;
    std::string method; ///< "readFileFromHttpURL_", "writeFileFromHttpURL_" or "writeZipFileFromHttpURL_"
    std::string url;
    std::string path; ///< empty for a read
    std::int32_t firstSetting = 0;
    std::int32_t secondSetting = 0;
    std::int64_t notifier = 0;
    std::int64_t owner = 0;
};

/// Reads the transfers off the call record of the in-process host that is
/// the backend at the time (the fixture's) and answers them. Each transfer is
/// answered at most once.
class TransferDesk {
public:
    /// Every answered transfer call, oldest first.
    std::vector<Transfer> all() const
    {
        std::vector<Transfer> transfers;
        const auto* host = dynamic_cast<const host::InProcessHost*>(&host::HostMethods::backend());
        if (!host) return transfers;
        const auto& calls = host->calls();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const auto& call = calls[i];
            const std::string& name = call.method.name;
            const bool read = name == "readFileFromHttpURL_";
            if (!call.answered ||
                (!read && name != "writeFileFromHttpURL_" && name != "writeZipFileFromHttpURL_"))
                continue;
            const std::size_t settings = read ? 1 : 2;
            Transfer transfer{i,
                              name,
                              text(call.args, 0),
                              read ? std::string() : text(call.args, 1),
                              integer(call.args, settings),
                              integer(call.args, settings + 1),
                              address(call.args, settings + 2),
                              address(call.args, settings + 3)};
            transfers.push_back(transfer);
        }
        return transfers;
    }

    /// The transfers not answered yet, oldest first.
    std::vector<Transfer> outstanding() const
    {
        std::vector<Transfer> open;
        for (const Transfer& transfer : all()) {
            if (!answered_.contains(transfer.callIndex)) open.push_back(transfer);
        }
        return open;
    }

    /// The only outstanding transfer (a test failure when there is not exactly one).
    Transfer single() const
    {
        const auto open = outstanding();
        EXPECT_EQ(open.size(), 1u) << "outstanding transfers";
        return open.empty() ? Transfer{} : open.front();
    }

    void answerWrite(const Transfer& transfer, bool success)
    {
        answered_.insert(transfer.callIndex);
        host_entry::notifyWriteFileFromHttpURL(success, transfer.notifier, transfer.owner);
    }

    /// Writes `bytes` to the transfer's path first, as the host does, then answers success.
    void answerWriteWithFile(const Transfer& transfer, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream(transfer.path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        answerWrite(transfer, true);
    }

    /// Null bytes answer a failed read.
    void answerRead(const Transfer& transfer, const std::vector<std::uint8_t>* bytes)
    {
        answered_.insert(transfer.callIndex);
        host_entry::notifyReadFileFromHttpURL(bytes && !bytes->empty() ? bytes->data() : nullptr,
                                              bytes ? static_cast<std::int64_t>(bytes->size()) : 0,
                                              transfer.notifier, transfer.owner);
    }

    /// Fails whatever is still open, retries included, so no request keeps
    /// its owner past the test (bounded: a retry loop is a test failure).
    void failEverything()
    {
        for (int round = 0; round < 20; ++round) {
            const auto open = outstanding();
            if (open.empty()) return;
            for (const Transfer& transfer : open) {
                if (transfer.method == "readFileFromHttpURL_") {
                    answerRead(transfer, nullptr);
                } else {
                    answerWrite(transfer, false);
                }
            }
        }
        ADD_FAILURE() << "transfers keep being asked for";
    }

private:
    static std::string text(const std::vector<host::HostArg>& args, std::size_t i)
    {
        const auto* value = i < args.size() ? std::get_if<host::HostText>(&args[i]) : nullptr;
        return value && *value ? **value : std::string("<null>");
    }
    static std::int32_t integer(const std::vector<host::HostArg>& args, std::size_t i)
    {
        const auto* value = i < args.size() ? std::get_if<std::int32_t>(&args[i]) : nullptr;
        return value ? *value : -1;
    }
    static std::int64_t address(const std::vector<host::HostArg>& args, std::size_t i)
    {
        const auto* value = i < args.size() ? std::get_if<std::int64_t>(&args[i]) : nullptr;
        return value ? *value : 0;
    }

    std::set<std::size_t> answered_;
};

/// A file's bytes (a test failure when it cannot be read).
inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << file;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The checked-in pictures the HTTP folder serves.
inline std::filesystem::path httpFixture(const std::string& relative)
{
    return std::filesystem::path(BLACKJACK_TEST_FIXTURES) / "http" / relative;
}

} // namespace download_test
