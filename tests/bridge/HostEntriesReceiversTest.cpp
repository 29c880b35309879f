// The lists of message receivers kept outside the code agree with the one in it.
#include "bridge/HostEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace {

/// The checkout's root: the fixtures folder is tests/fixtures.
const std::filesystem::path kRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

std::set<std::string> receiverNames()
{
    std::set<std::string> names;
    for (host_entry::MessageReceiver receiver : host_entry::kMessageReceivers)
        names.insert(host_entry::receiverName(receiver));
    return names;
}

/// The names between `prefix` and `suffix` on the lines of the file that
/// begin with `prefix` and continue with a name and `suffix`.
std::set<std::string> namesIn(const std::filesystem::path& file, std::string_view prefix,
                              std::string_view suffix)
{
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(prefix)) continue;
        const std::size_t end = line.find(suffix, prefix.size());
        if (end == std::string::npos || end == prefix.size()) continue;
        names.insert(line.substr(prefix.size(), end - prefix.size()));
    }
    return names;
}

TEST(MessageReceiverLists, TheExportListHasOneMessageEntryPerReceiver)
{
    EXPECT_EQ(
        namesIn(kRoot / "tests/jvm/exports.txt", "Java_com_morvanta_blackjack_Data_", "_processKeyValue"),
        receiverNames());
}

TEST(MessageReceiverLists, TheReadmeDocumentsOneMessageEntryPerReceiver)
{
    EXPECT_EQ(namesIn(kRoot / "README.md", "| `Data_", "_processKeyValue` |"), receiverNames());
}

TEST(MessageReceiverLists, EveryReceiverHasFuzzSeeds)
{
    for (const std::string& name : receiverNames()) {
        const std::filesystem::path seeds = kRoot / "fuzz/corpus" / name;
        EXPECT_TRUE(std::filesystem::is_directory(seeds) && !std::filesystem::is_empty(seeds)) << seeds;
    }
}

} // namespace
