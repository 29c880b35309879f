// The desktop host's HTTP folder: URLs mapped under it, completions after the frame, success and failure.
#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"

#include "host/desktop/DesktopHost.h"
#include "host/desktop/HttpFolder.h"

#include "core/GameGlobal.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "host/HostMethods.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/MvDownloader.h"
#include "toolkit/QnDownloadManager.h"
#include "toolkit/ShopPicDownloadManage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::GameFixture;
using testing_support::NotificationRecorder;

// Checks the HTTP folder at two levels: first the plain mapping of URLs to files, then transfers
// started by the library's own download classes. In the second part a request goes from a
// downloader through the host to the folder, waits there until frameEnded, and comes back as a
// file, a memory file or a notification. The tests therefore run a frame first and end it on the
// folder afterwards, and look at the state between the two steps where the timing matters.
const fs::path kRoot = fs::path(BLACKJACK_TEST_FIXTURES) / "http";

// An unreadable file gives an empty vector and no error, so at least one side of a comparison
// should be a fixture known to exist.
std::vector<char> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- URLs to files ----

struct UrlCase {
    const char* name;
    const char* url;
    std::optional<const char*> file; ///< relative to the folder; none: maps to nothing
};

// The mapping needs no game or host, so this suite uses a plain parameterised test.
class HttpFolderUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(HttpFolderUrls, MapThePathUnderTheFolderAndNeverOutOfIt)
{
    const desktop::HttpFolder folder(kRoot);
    const auto file = folder.localFileFor(GetParam().url);
    // Presence is asserted before the value is compared, so neither optional is dereferenced while
    // empty.
    ASSERT_EQ(file.has_value(), GetParam().file.has_value()) << (file ? file->string() : "nothing");
    if (file) {
        EXPECT_EQ(*file, kRoot / *GetParam().file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, HttpFolderUrls,
    ::testing::Values(UrlCase{"Https", "https://assets.example.invalid/store/SD/H-1.png", "store/SD/H-1.png"},
                      UrlCase{"QueryAndFragmentDropped", "http://h/photos/p1.png?size=2#top",
                              "photos/p1.png"},
                      UrlCase{"DoubleSlashes", "https://h//store///SD/H-1.png", "store/SD/H-1.png"},
                      UrlCase{"NoScheme", "photos/p1.png", "photos/p1.png"},
                      UrlCase{"ServerOnly", "https://assets.example.invalid", std::nullopt},
                      UrlCase{"RootOnly", "https://assets.example.invalid/", std::nullopt},
                      UrlCase{"Empty", "", std::nullopt},
                      UrlCase{"DotDot", "https://h/store/../../../etc/passwd", std::nullopt},
                      UrlCase{"Dot", "https://h/./store/SD/H-1.png", std::nullopt},
                      UrlCase{"HiddenName", "https://h/.git/config", std::nullopt},
                      UrlCase{"Backslash", "https://h/store\\..\\x", std::nullopt},
                      UrlCase{"ControlByte", "https://h/a\x01", std::nullopt}),
    [](const ::testing::TestParamInfo<UrlCase>& test) { return std::string(test.param.name); });

// ---- Transfers through the library ----

class HttpFolderTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        registerUsualHost();
        http = std::make_shared<desktop::HttpFolder>(kRoot);
        desktop::HttpFolder::registerOn(http, host());
        // This name reappears as the "SD" level in the fixture paths and in the target paths the
        // tests expect.
        CodeUtility::s_szResourceFolder = "SD";
        GameGlobal::initDataModal(); // the shop folders
        // create_directory makes a single level, so each parent is listed before its child. A
        // folder that already exists is no error.
        for (const char* folder : {"super", "super/SD", "emoticon", "emoticon/SD"})
            fs::create_directory(writablePath() + folder);
    }
    void TearDown() override
    {
        // A completion may queue a retry, so one pass may not empty the folder; the limit of ten
        // keeps an endless chain from hanging the test. This runs first, while the download
        // manager and the game that receive the completions still exist.
        for (int i = 0; i < 10 && http->pendingCount() > 0; ++i)
            http->frameEnded();
        // The manager is shared by the whole process; destroying it keeps queued downloads out of
        // the next test.
        QnDownloadManager::destroyShareDownloadManager();
        GameFixture::TearDown();
    }

    /// One frame of the desktop's main loop: the frame, then the transfers due.
    void hostFrame()
    {
        // The order lets a request made during the frame be answered at the end of that same
        // frame.
        frame();
        http->frameEnded();
    }

    // Texts come back in posting order. A post with no object, or with one that is not a string,
    // shows as "<no text>", so it still counts in a comparison.
    std::vector<std::string> texts(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const auto& post : recorder.posts()) {
            if (post.name != name) continue;
            const auto* text = dynamic_cast<const engine::BoxedString*>(post.object.get());
            found.push_back(text ? text->getText() : "<no text>");
        }
        return found;
    }

    std::shared_ptr<desktop::HttpFolder> http;
    NotificationRecorder recorder;
};

TEST_F(HttpFolderTest, ADownloadIsCopiedAndCompletedOnlyAfterTheFrameEnds)
{
    ShopPicDownloadManage::goGetShopPic("H-1");
    const fs::path target = writablePath() + "shop/SD/H-1.png";
    // The request reaches the folder at once, before any frame has run.
    EXPECT_EQ(http->pendingCount(), 1u);
    frame();
    EXPECT_FALSE(fs::exists(target)) << "nothing happens inside the frame";
    EXPECT_TRUE(texts("NotifyShopPicDownloadDone").empty());

    http->frameEnded();

    EXPECT_EQ(bytesOf(target), bytesOf(kRoot / "store/SD/H-1.png"));
    EXPECT_EQ(texts("NotifyShopPicDownloadDone"), std::vector<std::string>{"H-1"});
    EXPECT_EQ(http->pendingCount(), 0u);
}

TEST_F(HttpFolderTest, AMissingFileFailsAndEachRetryWaitsForTheNextFrame)
{
    ShopPicDownloadManage::goGetShopPic("H-404");
    // Each pass starts with one request waiting; ending the frame fails it, and its completion
    // queues the next. The third failure queues nothing more.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(texts("NotifyShopPicDownloadDone").empty());
        ASSERT_EQ(http->pendingCount(), 1u);
        hostFrame();
    }
    // The "done" notification is posted after the final failure too, so it does not by itself mean
    // that the picture exists.
    EXPECT_EQ(texts("NotifyShopPicDownloadDone"), std::vector<std::string>{"H-404"})
        << "after the third failure";
    EXPECT_EQ(http->pendingCount(), 0u);
    EXPECT_EQ(host().callsOf("writeFileFromHttpURL_").size(), 3u);
    EXPECT_FALSE(fs::exists(writablePath() + "shop/SD/H-404.png"));
}

struct ReadCase {
    const char* name;
    const char* url;
    std::optional<const char*> fixture; ///< none: the read fails
};

// The game and the folder come from HttpFolderTest, the parameter from the interface, since a
// fixture can have only one ::testing::Test base.
class HttpFolderReads : public HttpFolderTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(HttpFolderReads, CompleteWithTheFilesBytesOrAsAFailure)
{
    engine::RefPtr<MvDownloader> downloader = MvDownloader::create();
    downloader->goGetImage("k", GetParam().url);
    frame();
    EXPECT_EQ(downloader->getState(), MvDownloader::State::Requested);
    http->frameEnded();

    // Both outcomes reach Answered; a failed read differs by its null memory file.
    EXPECT_EQ(downloader->getState(), MvDownloader::State::Answered);
    const MemoryFile* photo = downloader->getPhotoMemoryFile();
    ASSERT_EQ(photo != nullptr, GetParam().fixture.has_value());
    if (photo) {
        const auto* data = reinterpret_cast<const char*>(photo->getData());
        // The length comes from the memory file, so zero bytes inside the picture are compared
        // too.
        EXPECT_EQ(std::vector<char>(data, data + photo->getFileLength()),
                  bytesOf(kRoot / *GetParam().fixture));
    }
}

// "OutOfTheFolder" leads back into the root, which is itself named http, to an existing file, and
// is still refused. "AFolder" names something that exists but has no bytes to read.
INSTANTIATE_TEST_SUITE_P(
    Reads, HttpFolderReads,
    ::testing::Values(ReadCase{"Found", "https://photos.example.invalid/photos/p1.png", "photos/p1.png"},
                      ReadCase{"Missing", "https://photos.example.invalid/photos/none.png", std::nullopt},
                      ReadCase{"AFolder", "https://photos.example.invalid/photos", std::nullopt},
                      ReadCase{"OutOfTheFolder", "https://photos.example.invalid/../http/photos/p1.png",
                               std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

TEST_F(HttpFolderTest, AnArchiveFileIsCopiedAsItIs)
{
    // The name is given with its ".zip", while the notification carries it without: "E-2.zip" is
    // announced as "E-2".
    QnDownloadManager::shareDownloadManager()->addDownload("emoticon", "E-2.zip");
    hostFrame();
    EXPECT_EQ(bytesOf(writablePath() + "emoticon/SD/E-2.zip"), bytesOf(kRoot / "emoticon/SD/E-2.zip"));
    EXPECT_EQ(texts("NotifyEmoticonDownloadDone"), std::vector<std::string>{"E-2"});
}

TEST_F(HttpFolderTest, AnArchiveFolderIsCopiedWhereUnpackingPutsIt)
{
    // In the fixtures M-1.zip is a folder. Its contents are copied without that level, so
    // M-1.zip/M-1/M-1.png lands as M-1/M-1.png under super/SD.
    QnDownloadManager::shareDownloadManager()->addDownload("super", "M-1.zip");
    hostFrame();
    EXPECT_EQ(bytesOf(writablePath() + "super/SD/M-1/M-1.png"),
              bytesOf(kRoot / "super/SD/M-1.zip/M-1/M-1.png"));
    EXPECT_EQ(texts("NotifyMotionDownloadDone"), std::vector<std::string>{"M-1"});
}

TEST_F(HttpFolderTest, AMissingArchiveFailsAndTheNextStartsOneSecondLater)
{
    // Both are queued at once, but the second waits until the first is finished with.
    QnDownloadManager::shareDownloadManager()->addDownload("super", "M-404.zip");
    QnDownloadManager::shareDownloadManager()->addDownload("super", "M-1.zip");
    hostFrame();
    EXPECT_TRUE(texts("NotifyMotionDownloadDone").empty());
    // Sixty frames make up the second of delay. The two calls counted after them are one for
    // M-404, which is not retried, and one for M-1.
    for (int i = 0; i < 60; ++i)
        hostFrame();
    EXPECT_EQ(host().callsOf("writeZipFileFromHttpURL_").size(), 2u);
    hostFrame();
    EXPECT_EQ(texts("NotifyMotionDownloadDone"), std::vector<std::string>{"M-1"});
}

TEST_F(HttpFolderTest, TheDesktopHostAnswersTransfersFromItsFolder)
{
    std::FILE* trace = std::tmpfile();
    ASSERT_NE(trace, nullptr);
    // The desktop host brings its own folder, so the frame is ended on the returned one and not on
    // the fixture's http.
    const std::shared_ptr<desktop::HttpFolder> desktopHttp =
        desktop::installDesktopHost(trace, kRoot.string());
    ShopPicDownloadManage::goGetShopPic("H-1");
    frame();
    desktopHttp->frameEnded();
    EXPECT_TRUE(fs::exists(writablePath() + "shop/SD/H-1.png"));
    EXPECT_EQ(texts("NotifyShopPicDownloadDone"), std::vector<std::string>{"H-1"});

    // Going from writing to reading on one stream needs a repositioning in between, and the text
    // starts at the beginning.
    std::rewind(trace);
    std::string printed;
    // The int keeps EOF distinct from every byte value.
    for (int c = std::fgetc(trace); c != EOF; c = std::fgetc(trace))
        printed += static_cast<char>(c);
    std::fclose(trace);
    EXPECT_NE(printed.find("-> writeFileFromHttpURL_"), std::string::npos) << printed;
    EXPECT_NE(printed.find("http download"), std::string::npos) << printed;
    // The trace marks a host call nobody answers with these words, so their absence shows the
    // transfer was handled.
    EXPECT_EQ(printed.find("not on this host"), std::string::npos) << printed;
}

} // namespace
