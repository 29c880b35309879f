// Package downloads: one at a time, the next 1.0 s after each answer, no duplicates, hostile names.
#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"

#include "DownloadTestSupport.h"

#include "toolkit/QnDownloadManager.h"
#include "toolkit/QnDownloadParam.h"

#include "core/BuildSettings.h"
#include "core/GameGlobal.h"
#include "engine/base/BoxedValue.h"
#include "toolkit/CodeUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using download_test::Transfer;
using download_test::TransferDesk;
using testing_support::GameFixture;
using testing_support::NotificationRecorder;

// Runs the shared download queue while the tests give the host's answers by hand. addDownload()
// asks the host for an archive if nothing is running, desk.single() picks up the open transfer,
// and desk.answerWrite() reports success or failure. Success posts a notification, failure posts
// nothing, and in both cases the package leaves the queue and the next one starts after a
// one-second pause. That pause passes only when a test runs frames or advances the clock.
class QnDownloadTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        registerUsualHost();
        // The profile becomes a folder in both the address and the target path, so it has to be
        // set before a package is added.
        CodeUtility::s_szResourceFolder = "SD";
        GameGlobal::initDataModal();
    }
    void TearDown() override
    {
        // The manager is shared by the whole process, so it is destroyed after each test to keep
        // its queue out of the next one. Open transfers are dealt with first, while their requests
        // and the manager still exist.
        desk.failEverything();
        QnDownloadManager::destroyShareDownloadManager();
        GameFixture::TearDown();
    }

    static QnDownloadManager* manager() { return QnDownloadManager::shareDownloadManager(); }

    /// The file names of the packages asked of the host, in order.
    std::vector<std::string> asked() const
    {
        std::vector<std::string> names;
        // For an address without a slash, rfind gives npos and adding 1 wraps to 0, so the whole
        // address is kept.
        for (const Transfer& transfer : desk.all())
            names.push_back(transfer.url.substr(transfer.url.rfind('/') + 1));
        return names;
    }

    /// (name, text) of the package notifications so far.
    std::vector<std::pair<std::string, std::string>> announced() const
    {
        std::vector<std::pair<std::string, std::string>> posts;
        for (const auto& post : recorder.posts()) {
            // Other notifications are skipped, so the lists compared in the tests hold package
            // results alone.
            if (post.name != "NotifyMotionDownloadDone" && post.name != "NotifyEmoticonDownloadDone")
                continue;
            // A post whose object is missing or not a string stays in the list with a marker text,
            // so it fails the comparison instead of disappearing.
            const auto* text = dynamic_cast<const engine::BoxedString*>(post.object.get());
            posts.emplace_back(post.name, text ? text->getText() : "<no text>");
        }
        return posts;
    }

    // Both members are built before SetUp() and destroyed after TearDown(), so they also cover
    // what happens while the manager is being destroyed.
    TransferDesk desk;
    NotificationRecorder recorder;
};

// ---- Where a package comes from and goes to ----

struct PathCase {
    const char* name;
    const char* folder;
    const char* profile;
    PackageKind kind;
    const char* base;
};

class QnDownloadPaths : public QnDownloadTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(QnDownloadPaths, AsksForTheArchiveOfItsKindIntoItsFolderOfTheProfile)
{
    const PathCase& c = GetParam();
    // Replaces the profile from SetUp(). It must come before the add, because the request goes out
    // inside addDownload().
    CodeUtility::s_szResourceFolder = c.profile;
    manager()->addDownload(c.folder, "P-4.zip");

    const Transfer download = desk.single();
    EXPECT_EQ(download.method, "writeZipFileFromHttpURL_");
    // The address holds the profile but not the folder, while the path holds both: "super" with
    // "HD" is saved under super/HD/P-4.zip, and its address is the base followed by HD/P-4.zip.
    EXPECT_EQ(download.url, std::string(c.base) + c.profile + "/P-4.zip");
    EXPECT_EQ(download.path, writablePath() + c.folder + "/" + c.profile + "/P-4.zip");
    EXPECT_EQ(download.firstSetting, 5000);
    EXPECT_EQ(download.secondSetting, 5);
    ASSERT_NE(manager()->getPending(0), nullptr);
    EXPECT_EQ(manager()->getPending(0)->getKind(), c.kind);
    // The host identifies a request by its address as an integer. The cast to RefCounted comes
    // first because a base part may lie at another address than the whole object, and the integer
    // must be turned back through the same type.
    EXPECT_EQ(download.owner, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(
                                  static_cast<engine::RefCounted*>(manager()->getPending(0)))));
}

// A folder of neither known kind still uses the gesture base address, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Folders, QnDownloadPaths,
    ::testing::Values(
        PathCase{"Gestures", "super", "SD", PackageKind::Gesture, build_settings::kGesturePackageBaseUrl},
        PathCase{"GesturesHD", "super", "HD", PackageKind::Gesture, build_settings::kGesturePackageBaseUrl},
        PathCase{"Emoticons", "emoticon", "SD", PackageKind::Emoticon,
                 build_settings::kEmoticonPackageBaseUrl},
        PathCase{"OtherFolder", "extras", "SD", PackageKind::Other, build_settings::kGesturePackageBaseUrl}),
    [](const ::testing::TestParamInfo<PathCase>& test) { return std::string(test.param.name); });

struct KindCase {
    const char* name;
    const char* folder;
    PackageKind kind;
};

class QnDownloadKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(QnDownloadKinds, ComeFromTheFolderName)
{
    // The kind comes from a substring search in which "super" wins: "mysuperfolder" is a gesture
    // folder, and so is "superemoticon", although it contains both words.
    EXPECT_EQ(QnDownloadParam::kindOfFolder(GetParam().folder), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Folders, QnDownloadKinds,
                         ::testing::Values(KindCase{"Super", "super", PackageKind::Gesture},
                                           KindCase{"ContainsSuper", "mysuperfolder", PackageKind::Gesture},
                                           KindCase{"Emoticon", "emoticon", PackageKind::Emoticon},
                                           KindCase{"BothSuperFirst", "superemoticon", PackageKind::Gesture},
                                           KindCase{"Shop", "shop", PackageKind::Other},
                                           KindCase{"Empty", "", PackageKind::Other}),
                         [](const ::testing::TestParamInfo<KindCase>& test) {
                             return std::string(test.param.name);
                         });

// ---- One at a time ----

TEST_F(QnDownloadTest, RunsOnePackageAtATimeAndTheNextOneSecondAfterEachAnswer)
{
    manager()->addDownload("super", "M-1.zip");
    manager()->addDownload("emoticon", "E-2.zip");
    // The first add asks the host at once, without a frame; the second just waits in the queue.
    EXPECT_EQ(asked(), std::vector<std::string>{"M-1.zip"});
    EXPECT_TRUE(manager()->isBusy());

    frame();
    desk.answerWrite(desk.single(), true);
    EXPECT_EQ(announced(),
              (std::vector<std::pair<std::string, std::string>>{{"NotifyMotionDownloadDone", "M-1"}}));
    // Busy means that a transfer is running. E-2 is still pending here, yet the manager is idle
    // during the pause.
    EXPECT_FALSE(manager()->isBusy());

    // At 60 frames a second, 59 frames are about 0.983 s, so the start must wait for the sixtieth.
    frames(59);
    EXPECT_EQ(asked().size(), 1u) << "still waiting at 0.98 s";
    frame();
    EXPECT_EQ(asked(), (std::vector<std::string>{"M-1.zip", "E-2.zip"})) << "started at 1.0 s";

    frame();
    desk.answerWrite(desk.single(), true);
    EXPECT_EQ(announced().back(), (std::pair<std::string, std::string>{"NotifyEmoticonDownloadDone", "E-2"}));
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    advance(2.0);
    EXPECT_EQ(asked().size(), 2u) << "nothing left to start";
}

TEST_F(QnDownloadTest, AFailedPackageIsDroppedSilentlyAndTheNextStartsOneSecondLater)
{
    manager()->addDownload("super", "M-1.zip");
    manager()->addDownload("super", "M-2.zip");
    frame();
    desk.answerWrite(desk.single(), false);

    EXPECT_TRUE(announced().empty());
    // The count drops from two to one on failure as well; if the package stayed in front, it would
    // be asked for again and M-2 would wait behind it.
    EXPECT_EQ(manager()->getPendingCount(), 1u);
    advance(1.0);
    EXPECT_EQ(asked(), (std::vector<std::string>{"M-1.zip", "M-2.zip"}))
        << "the failed one is not asked again";
}

TEST_F(QnDownloadTest, AnAddDuringThePauseStartsTheOldestAtOnceAndThePauseThenStartsNothing)
{
    manager()->addDownload("super", "M-1.zip");
    manager()->addDownload("super", "M-2.zip");
    frame();
    desk.answerWrite(desk.single(), true); // M-2 is due in 1.0 s
    advance(0.5);
    // The add finds nothing running and starts M-2, which was waiting first, so M-3 stays behind
    // it.
    manager()->addDownload("super", "M-3.zip");
    EXPECT_EQ(asked(), (std::vector<std::string>{"M-1.zip", "M-2.zip"})) << "nothing runs: the oldest starts";
    // This passes the moment the pause ends, 0.5 s from here. M-2 is still unanswered, so that
    // start must leave M-3 in the queue.
    advance(1.0);
    EXPECT_EQ(asked().size(), 2u) << "the pause's start finds one running";
}

TEST_F(QnDownloadTest, TheBaseNameIsCutAtTheFirstDot)
{
    // Two dots tell the first from the last: cutting at the last one would announce "E-2.v2".
    manager()->addDownload("emoticon", "E-2.v2.zip");
    frame();
    desk.answerWrite(desk.single(), true);
    EXPECT_EQ(announced(),
              (std::vector<std::pair<std::string, std::string>>{{"NotifyEmoticonDownloadDone", "E-2"}}));
}

// ---- Duplicates ----

struct DuplicateCase {
    const char* name;
    const char* pending;
    const char* added;
    bool queued;
};

class QnDownloadDuplicates : public QnDownloadTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(QnDownloadDuplicates, APendingFileNameContainingTheNewOneKeepsItOut)
{
    const DuplicateCase& c = GetParam();
    manager()->addDownload("super", c.pending);
    // The second add uses another folder, so the result shows that the file name alone decides
    // what counts as a duplicate.
    manager()->addDownload("emoticon", c.added);
    EXPECT_EQ(manager()->getPendingCount(), c.queued ? 2u : 1u);
    EXPECT_EQ(asked().size(), 1u) << "one at a time either way";
}

// The search runs one way: "b.zip" is refused while "ab.zip" is pending, but "ab.zip" is queued
// behind a pending "b.zip".
INSTANTIATE_TEST_SUITE_P(Names, QnDownloadDuplicates,
                         ::testing::Values(DuplicateCase{"SameName", "ab.zip", "ab.zip", false},
                                           DuplicateCase{"SubstringOfPending", "ab.zip", "b.zip", false},
                                           DuplicateCase{"SuffixOnly", "M-11.zip", "1.zip", false},
                                           // "ab.zip" is not a substring of "abc.zip": a different package.
                                           DuplicateCase{"SharedPrefixOnly", "abc.zip", "ab.zip", true},
                                           DuplicateCase{"LongerThanPending", "b.zip", "ab.zip", true}),
                         [](const ::testing::TestParamInfo<DuplicateCase>& test) {
                             return std::string(test.param.name);
                         });

// ---- Hostile names ----

struct HostileCase {
    const char* name;
    std::string folder;
    // A std::string with an explicit length keeps the zero byte of the "Nul" row; a plain C string
    // would end at "x".
    std::string fileName;
};

class QnDownloadHostileNames : public QnDownloadTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(QnDownloadHostileNames, AreNeverQueuedNorAsked)
{
    manager()->addDownload(GetParam().folder, GetParam().fileName);
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    EXPECT_FALSE(manager()->isBusy());
    // The list of host calls is checked as a whole, so a call of another sort would fail here too.
    EXPECT_TRUE(host().calls().empty());
    // One second is the length of the pause between packages, so a start put off until then would
    // show up.
    advance(1.0);
    EXPECT_TRUE(host().calls().empty());
    EXPECT_TRUE(announced().empty()) << "a failed package posts nothing";

    manager()->addDownload("super", "M-1.zip");
    EXPECT_EQ(asked(), std::vector<std::string>{"M-1.zip"}) << "the queue is not blocked";
}

INSTANTIATE_TEST_SUITE_P(
    Names, QnDownloadHostileNames,
    ::testing::Values(HostileCase{"Slash", "super", "a/b.zip"}, HostileCase{"DotDot", "super", ".."},
                      HostileCase{"DotDotSlash", "super", "../x.zip"},
                      HostileCase{"LeadingDot", "super", ".hidden"},
                      HostileCase{"Backslash", "super", "a\\b.zip"},
                      HostileCase{"ControlByte", "super", "x\x01"},
                      HostileCase{"Nul", "super", std::string("x\0.zip", 6)},
                      HostileCase{"Empty", "super", ""}, HostileCase{"HostileFolder", "../super", "M-1.zip"}),
    [](const ::testing::TestParamInfo<HostileCase>& test) { return std::string(test.param.name); });

// ---- Lifetime ----

TEST_F(QnDownloadTest, ARequestWhoseManagerIsGoneHearsNothingAndIsFreed)
{
    manager()->addDownload("super", "M-1.zip");
    frame();
    const Transfer download = desk.single();
    // Destroyed while the transfer is open, so the answer below arrives with no manager to hear
    // it.
    QnDownloadManager::destroyShareDownloadManager();
    // Turns the integer back into the RefCounted pointer it was made from. The count must be read
    // before the answer, because afterwards the object may be gone.
    auto* request = reinterpret_cast<engine::RefCounted*>(static_cast<std::intptr_t>(download.owner));
    ASSERT_EQ(request->refCount(), 1u) << "only the pending request holds it";

    desk.answerWrite(download, true); // the final release frees it (the sanitizer build checks)

    EXPECT_TRUE(announced().empty());
}

} // namespace
