// The one-shot photo download: its single request, its answer and the completion's reference rule.
#include "support/GameFixture.h"

#include "DownloadTestSupport.h"

#include "toolkit/MvDownloader.h"

#include "core/GameGlobal.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using download_test::Transfer;
using download_test::TransferDesk;
using testing_support::GameFixture;

// The recorded transfers carry addresses as 64-bit integers. The pointer arrives as void*, so the
// caller first has to cast to the base class whose address is meant.
std::int64_t addressOf(const void* pointer)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pointer));
}

/// Hears what the downloader forwards.
struct RecordingNotifier : TargetNotifier {
    // One notification as it arrived. The optional keeps a null buffer apart from an empty one,
    // which a plain vector could not.
    struct Heard {
        std::optional<std::vector<std::uint8_t>> bytes; ///< none for a null buffer
        unsigned int length;
    };
    std::vector<Heard> heard;
    // Copies the bytes during the call, so the record does not depend on how long the sender's
    // buffer lives.
    void notifyFileReadDone(unsigned char* data, unsigned int length, void*) override
    {
        heard.push_back(
            {data ? std::optional(std::vector<std::uint8_t>(data, data + length)) : std::nullopt, length});
    }
};

/// A downloader that reports its end.
class WatchedDownloader : public MvDownloader {
public:
    // Keeps a reference to the caller's flag and writes to it in the destructor, so the flag must
    // outlive the downloader.
    explicit WatchedDownloader(bool& destroyed) : destroyed_(destroyed) {}
    ~WatchedDownloader() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

class MvDownloaderTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        registerUsualHost();
        GameGlobal::initDataModal();
    }
    void TearDown() override
    {
        // Some tests end with a request still pending, and a pending request keeps its downloader
        // alive. Failing them all first settles that before the base fixture is torn down.
        desk.failEverything();
        GameFixture::TearDown();
    }

    TransferDesk desk;
};

TEST_F(MvDownloaderTest, AsksTheHostToReadTheUrlWithItselfAsNotifierAndOwner)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    downloader->goGetImage("player7", "https://photos.example.invalid/7.png");

    EXPECT_EQ(downloader->getState(), MvDownloader::State::Requested);
    EXPECT_EQ(downloader->getKey(), "player7");
    const Transfer read = desk.single();
    EXPECT_EQ(read.method, "readFileFromHttpURL_");
    EXPECT_EQ(read.url, "https://photos.example.invalid/7.png");
    EXPECT_EQ(read.firstSetting, 5000);
    EXPECT_EQ(read.secondSetting, 5);
    // The same object is passed twice, as notifier and as owner. With more than one base class the
    // two addresses can differ, so each is compared after a cast to its own base.
    EXPECT_EQ(read.notifier, addressOf(static_cast<TargetNotifier*>(downloader.get())));
    EXPECT_EQ(read.owner, addressOf(static_cast<engine::RefCounted*>(downloader.get())));
}

// The state alone decides: a request is made only from Idle, and neither Requested nor Answered
// leads back there.
TEST_F(MvDownloaderTest, MakesAtMostOneRequestInItsLife)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    downloader->goGetImage("a", "https://photos.example.invalid/a.png");
    downloader->goGetImage("b", "https://photos.example.invalid/b.png");
    EXPECT_EQ(desk.all().size(), 1u) << "a second ask while the first is pending";
    // The refused call leaves no trace: the key is still that of the request under way.
    EXPECT_EQ(downloader->getKey(), "a");

    frame();
    // A null answer stands for a failed read. It still uses up the downloader, which moves to
    // Answered just as after a success.
    desk.answerRead(desk.single(), nullptr);
    ASSERT_EQ(downloader->getState(), MvDownloader::State::Answered);
    downloader->goGetImage("b", "https://photos.example.invalid/b.png");
    EXPECT_EQ(desk.all().size(), 1u) << "an answered downloader never asks again, even after a failure";
}

// An empty address does not count as the one request: the state stays Idle, and the real address
// given afterwards is still asked for.
TEST_F(MvDownloaderTest, AnEmptyUrlAsksNothingAndLeavesItIdle)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    downloader->goGetImage("a", "");
    EXPECT_TRUE(desk.all().empty());
    EXPECT_EQ(downloader->getState(), MvDownloader::State::Idle);

    downloader->goGetImage("a", "https://photos.example.invalid/a.png");
    EXPECT_EQ(desk.all().size(), 1u) << "it can still ask once";
}

// One row: the answer, whether a photo is kept, and the type it is tagged with. The type is only
// compared when there is a photo, so its value in the failed row has no effect.
struct AnswerCase {
    const char* name;
    std::optional<std::vector<std::uint8_t>> bytes; ///< none: the read failed
    bool photo;
    ImageFileType type;
};

class MvDownloaderAnswer : public MvDownloaderTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MvDownloaderAnswer, KeepsATaggedCopyAndForwardsTheSameBytes)
{
    const AnswerCase& c = GetParam();
    // Declared before the downloader and so destroyed after it, which keeps the notifier alive for
    // as long as the downloader may point to it.
    RecordingNotifier notifier;
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    downloader->setNotifier(&notifier);
    downloader->goGetImage("k", "https://photos.example.invalid/k");
    frame();

    desk.answerRead(desk.single(), c.bytes ? &*c.bytes : nullptr);

    EXPECT_EQ(downloader->getState(), MvDownloader::State::Answered);
    const MemoryFile* photo = downloader->getPhotoMemoryFile();
    // Compares presence with the row, so the failed read is checked too: it must leave no photo at
    // all, not an empty one.
    ASSERT_EQ(photo != nullptr, c.photo);
    if (photo) {
        EXPECT_EQ(std::vector<std::uint8_t>(photo->getData(), photo->getData() + photo->getFileLength()),
                  *c.bytes);
        EXPECT_EQ(photo->getFileType(), c.type);
    }
    // Exactly one notification in every row. A failure is forwarded as well, as a null buffer with
    // length 0.
    ASSERT_EQ(notifier.heard.size(), 1u);
    EXPECT_EQ(notifier.heard[0].bytes, c.bytes);
    EXPECT_EQ(notifier.heard[0].length, c.bytes ? c.bytes->size() : 0u);
}

// The type comes from the bytes: a PNG stored under a .jpg name is tagged Png. Bytes of neither
// format are kept and forwarded all the same, only tagged Undetermined.
INSTANTIATE_TEST_SUITE_P(
    Answers, MvDownloaderAnswer,
    ::testing::Values(
        AnswerCase{"Png", download_test::fileBytes(download_test::httpFixture("photos/p1.png")), true,
                   ImageFileType::Png},
        AnswerCase{"PngUnderAJpegName",
                   download_test::fileBytes(download_test::httpFixture("photos/tagged-wrong.jpg")), true,
                   ImageFileType::Png},
        AnswerCase{"Jpeg", download_test::fileBytes(download_test::httpFixture("photos/p2.jpg")), true,
                   ImageFileType::Jpeg},
        AnswerCase{"NeitherFormat", std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'}, true,
                   ImageFileType::Undetermined},
        AnswerCase{"Failed", std::nullopt, false, ImageFileType::Undetermined}),
    [](const ::testing::TestParamInfo<AnswerCase>& test) { return std::string(test.param.name); });

TEST_F(MvDownloaderTest, WithoutANotifierTheAnswerIsOnlyKept)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    downloader->goGetImage("k", "https://photos.example.invalid/k");
    frame();
    // The three bytes that open a JPEG file are enough for the tag; no complete picture is needed.
    const std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF};
    desk.answerRead(desk.single(), &jpeg);
    ASSERT_NE(downloader->getPhotoMemoryFile(), nullptr);
    EXPECT_EQ(downloader->getPhotoMemoryFile()->getFileType(), ImageFileType::Jpeg);
}

TEST_F(MvDownloaderTest, ADownloaderReleasedBeforeTheAnswerHearsNothingAndIsFreed)
{
    bool destroyed = false;
    RecordingNotifier notifier;
    // Created with new and held by a plain pointer, so the test owns exactly one reference and can
    // give it up by hand below.
    auto* downloader = new WatchedDownloader(destroyed);
    downloader->setNotifier(&notifier);
    downloader->goGetImage("k", "https://photos.example.invalid/k");
    frame();
    downloader->release(); // its holder lets go; only the pending request keeps it
    // The release must not free it yet, because the pending request holds a reference of its own.
    // From here on the test no longer touches the pointer, only the flag.
    ASSERT_FALSE(destroyed);

    const std::vector<std::uint8_t> png =
        download_test::fileBytes(download_test::httpFixture("photos/p1.png"));
    // Answers with a real picture, so the empty list below cannot be explained by a failed read:
    // the completion frees the downloader without forwarding anything.
    desk.answerRead(desk.single(), &png);

    EXPECT_TRUE(destroyed) << "the completion's release is the last";
    EXPECT_TRUE(notifier.heard.empty());
}

} // namespace
