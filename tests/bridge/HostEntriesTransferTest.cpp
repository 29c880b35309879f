// The completions of the host's HTTP transfers: who hears of them, and the
// pending reference on the request's owner.
#include "support/GameFixture.h"

#include "HostEntriesTestSupport.h"

#include "bridge/HostEntries.h"
#include "core/GameGlobal.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using host_entry_test::addressOf;
using testing_support::GameFixture;

/// What a transfer's record heard, kept outside it: the record may be gone.
struct TransferLog {
    // One notifyFileReadDone call. The length and null flag are kept apart from the bytes, because
    // a null buffer is logged as empty bytes whatever length came with it.
    struct Read {
        std::vector<std::uint8_t> bytes;
        unsigned int length;
        bool nullBuffer;
        // Kept only to compare addresses; it is not dereferenced after the callback, since the
        // bytes were copied out during it.
        const unsigned char* buffer;
    };
    std::vector<Read> reads;
    std::vector<std::string> writes;
    bool destroyed = false;
};

/// A downloading record, as the image loaders are: the owner of its request
/// and its notifier at once.
class TransferRecord : public engine::RefCounted, public TargetNotifier {
public:
    // The log is held by reference and written to even from the destructor, so it must outlive the
    // record.
    explicit TransferRecord(TransferLog& log) : log_(log) {}
    ~TransferRecord() override { log_.destroyed = true; }

    void notifyFileReadDone(unsigned char* data, unsigned int length, void* context) override
    {
        EXPECT_EQ(context, nullptr);
        // The range is built only for a non-null pointer, so a null buffer with a nonzero length
        // would still be logged, and then fail the length check, rather than be read.
        log_.reads.push_back(
            {data ? std::vector<std::uint8_t>(data, data + length) : std::vector<std::uint8_t>{}, length,
             data == nullptr, data});
    }
    void notifyFileWriteDone(void* result) override
    {
        log_.writes.push_back(result ? std::string(static_cast<const char*>(result)) : "<null>");
    }

private:
    TransferLog& log_;
};

class HttpCompletion : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        GameGlobal::initDataModal();
    }

    /// A record that starts a transfer: created autoreleased, retained by the
    /// pending request, and one frame later (the pool has drained) held by
    /// someone else too, or by nobody but the request.
    TransferRecord* startTransfer(bool heldElsewhere)
    {
        // The reference count is traced here: the pool's reference plus the pending one, plus
        // holder_'s if asked for. Draining the pool takes one away, which leaves 2 with a holder
        // and 1 without.
        auto* record = engine::makeAutoreleased<TransferRecord>(log_);
        record->retain(); // the pending request
        if (heldElsewhere) holder_ = record;
        frame();
        return record;
    }

    // The cast matters: the two bases sit at different addresses inside the record, and addressOf
    // takes a void pointer, which would lose the base type. Each entry argument must point at its
    // own base.
    static std::int64_t ownerOf(TransferRecord* record)
    {
        return addressOf(static_cast<engine::RefCounted*>(record));
    }
    static std::int64_t notifierOf(TransferRecord* record)
    {
        return addressOf(static_cast<TargetNotifier*>(record));
    }

    // Declared before holder_, so it is destroyed after it: a record that dies with holder_ can
    // still set the destroyed flag.
    TransferLog log_;
    engine::RefPtr<TransferRecord> holder_;
};

constexpr std::array<std::uint8_t, 5> kBody{0x89, 'P', 'N', 'G', 0x0d};

struct ReadCase {
    const char* name;
    bool heldElsewhere;
    bool withNotifier;
    bool withData;
    // Signed, so a case can pass a negative length.
    std::int64_t length;
    /// What the notifier receives; nothing when it is not called.
    std::optional<std::vector<std::uint8_t>> delivered;
    // Compared only when a delivery is expected.
    bool nullBuffer;
};

class HttpReadCompletion : public HttpCompletion, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(HttpReadCompletion, ReachesALiveNotifierAndReleasesTheOwner)
{
    const ReadCase& c = GetParam();
    TransferRecord* record = startTransfer(c.heldElsewhere);
    // Checks the starting count, since the expectations below depend on exactly one pending
    // reference.
    ASSERT_EQ(record->refCount(), c.heldElsewhere ? 2u : 1u);

    host_entry::notifyReadFileFromHttpURL(c.withData ? kBody.data() : nullptr, c.length,
                                          c.withNotifier ? notifierOf(record) : 0, ownerOf(record));

    // Without another holder the record is gone by now and the pointer dangles, so the outcome is
    // read from the log and refCount() is called only in the held case.
    EXPECT_EQ(log_.destroyed, !c.heldElsewhere) << "the final release destroys an owner nobody else holds";
    if (c.heldElsewhere) {
        EXPECT_EQ(record->refCount(), 1u) << "the pending reference is released";
    }
    // Covers a zero notifier, and also a nonzero one whose record was kept alive by the pending
    // reference alone.
    if (!c.delivered) {
        EXPECT_TRUE(log_.reads.empty());
        return;
    }
    ASSERT_EQ(log_.reads.size(), 1u);
    const TransferLog::Read& read = log_.reads[0];
    EXPECT_EQ(read.bytes, *c.delivered);
    EXPECT_EQ(read.length, c.delivered->size());
    EXPECT_EQ(read.nullBuffer, c.nullBuffer);
    if (!read.nullBuffer) {
        EXPECT_NE(read.buffer, kBody.data()) << "the notifier gets a copy";
    }
}

using Bytes = std::vector<std::uint8_t>;

// For example, length 3 delivers 0x89, 'P', 'N', while -4 arrives as a null buffer with length 0,
// just as a length of 0 or missing data does.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpReadCompletion,
    ::testing::Values(ReadCase{"first_bytes", true, true, true, 3, Bytes{0x89, 'P', 'N'}, false},
                      ReadCase{"whole_body", true, true, true, 5, Bytes(kBody.begin(), kBody.end()), false},
                      ReadCase{"length_zero", true, true, true, 0, Bytes{}, true},
                      ReadCase{"negative_length", true, true, true, -4, Bytes{}, true},
                      ReadCase{"no_data", true, true, false, 5, Bytes{}, true},
                      ReadCase{"owner_released_meanwhile", false, true, true, 5, std::nullopt, false},
                      ReadCase{"no_notifier", true, false, true, 5, std::nullopt, false}),
    [](const ::testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

struct WriteCase {
    const char* name;
    bool success;
    bool heldElsewhere;
    bool withNotifier;
    // Empty when the notifier must not be called.
    std::vector<std::string> delivered;
};

class HttpWriteCompletion : public HttpCompletion, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(HttpWriteCompletion, ReachesALiveNotifierAndReleasesTheOwner)
{
    const WriteCase& c = GetParam();
    TransferRecord* record = startTransfer(c.heldElsewhere);

    host_entry::notifyWriteFileFromHttpURL(c.success, c.withNotifier ? notifierOf(record) : 0,
                                           ownerOf(record));

    EXPECT_EQ(log_.destroyed, !c.heldElsewhere);
    if (c.heldElsewhere) {
        EXPECT_EQ(record->refCount(), 1u);
    }
    EXPECT_EQ(log_.writes, c.delivered);
}

// Success reaches the notifier as a null pointer, logged as "<null>"; failure arrives as the text
// "fail".
INSTANTIATE_TEST_SUITE_P(Cases, HttpWriteCompletion,
                         ::testing::Values(WriteCase{"success", true, true, true, {"<null>"}},
                                           WriteCase{"failure", false, true, true, {"fail"}},
                                           WriteCase{"owner_released_meanwhile", true, false, true, {}},
                                           WriteCase{"no_notifier", false, true, false, {}}),
                         [](const ::testing::TestParamInfo<WriteCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(HttpCompletion, AZeroOwnerIsDropped)
{
    TransferRecord* record = startTransfer(true);
    host_entry::notifyReadFileFromHttpURL(kBody.data(), 5, notifierOf(record), 0);
    host_entry::notifyWriteFileFromHttpURL(true, notifierOf(record), 0);
    EXPECT_TRUE(log_.reads.empty());
    EXPECT_TRUE(log_.writes.empty());
    EXPECT_EQ(record->refCount(), 2u) << "nothing is released without an owner";
    // Neither call released the pending reference, so the test drops it here. The count goes from
    // 2 to 1, and holder_ frees the record with the fixture.
    record->release();
}

} // namespace
