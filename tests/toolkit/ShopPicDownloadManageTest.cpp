// Shop pictures: one download per id, three attempts, a wait that always ends, hostile ids.
#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"

#include "DownloadTestSupport.h"

#include "toolkit/ShopPicDownloadManage.h"
#include "toolkit/ShopPicDownloadParam.h"

#include "core/BuildSettings.h"
#include "core/GameGlobal.h"
#include "core/TargetNotifier.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/ObserverRegistration.h"
#include "toolkit/CodeUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using download_test::Transfer;
using download_test::TransferDesk;
using testing_support::GameFixture;
using testing_support::NotificationRecorder;

// Drives ShopPicDownloadManage through its static goGetShopPic() and plays the host's part by
// hand. An accepted id becomes a pending request with one transfer; the test takes that transfer
// from the desk and answers it with success or failure. A failure leads to a further transfer or
// to the end of the request, and the end is a notification that carries the id as text. The
// fixture gets its manager from the data modal, so a test can ask at once.
constexpr const char* kDone = "NotifyShopPicDownloadDone";
const std::vector<std::uint8_t> kShopPicture{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

/// The request object a transfer's owner address names.
engine::RefCounted* ownerOf(const Transfer& transfer)
{
    // The transfer carries the address as a plain integer. The cast back is valid only for a
    // number made from a RefCounted pointer, because another base of the same object can lie at
    // another address. The pointer is borrowed: it holds no reference and is dead once the request
    // is freed.
    return reinterpret_cast<engine::RefCounted*>(static_cast<std::intptr_t>(transfer.owner));
}

class ShopPicDownloadTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        registerUsualHost();
        // Set before the modal exists, as the shop folders are made for the profile in force at
        // that moment.
        CodeUtility::s_szResourceFolder = "SD";
        GameGlobal::initDataModal(); // its ShopData creates the shared manager
        ASSERT_NE(manager(), nullptr);
    }
    void TearDown() override
    {
        // Comes before the base TearDown, because a request that still waits for its answer keeps
        // itself alive and would otherwise outlast the test.
        desk.failEverything();
        GameFixture::TearDown();
    }

    static ShopPicDownloadManage* manager() { return ShopPicDownloadManage::getSharedObj(); }

    /// The texts of the done notifications so far.
    std::vector<std::string> doneIds() const
    {
        // Order and repeats are kept, so comparing with a one-element vector proves the id and
        // also that it was announced just once. A post without a text object shows up as "<no
        // text>" instead of being skipped, which makes such a comparison fail.
        std::vector<std::string> ids;
        for (const auto& post : recorder.posts()) {
            if (post.name != kDone) continue;
            const auto* text = dynamic_cast<const engine::BoxedString*>(post.object.get());
            ids.push_back(text ? text->getText() : "<no text>");
        }
        return ids;
    }

    TransferDesk desk;
    NotificationRecorder recorder;
};

// ---- Where a picture comes from and goes to ----

struct ShopPathCase {
    const char* name;
    const char* profile;
    const char* id;
};

class ShopPicPaths : public ShopPicDownloadTest, public ::testing::WithParamInterface<ShopPathCase> {};

TEST_P(ShopPicPaths, DownloadsFromTheStoreFolderIntoTheShopFolderOfTheProfile)
{
    const ShopPathCase& c = GetParam();
    // SetUp built the modal with "SD", so the "HD" row also shows that the folder is read when a
    // picture is asked for, not kept from the manager's creation.
    CodeUtility::s_szResourceFolder = c.profile;
    ShopPicDownloadManage::goGetShopPic(std::string(c.id));

    const Transfer download = desk.single();
    EXPECT_EQ(download.method, "writeFileFromHttpURL_");
    // For "HD" and "C-20" the URL ends in "HD/C-20.png" and the file is "shop/HD/C-20.png" below
    // the writable path.
    EXPECT_EQ(download.url,
              std::string(build_settings::kStoreImageBaseUrl) + c.profile + "/" + c.id + ".png");
    EXPECT_EQ(download.path, writablePath() + "shop/" + c.profile + "/" + c.id + ".png");
    EXPECT_EQ(download.firstSetting, 5000);
    EXPECT_EQ(download.secondSetting, 3);
    // The request is notifier and owner at once.
    auto* request = dynamic_cast<ShopPicDownloadParam*>(ownerOf(download));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->getPicId(), c.id);
    // The cast to TargetNotifier comes before the change to an integer, since it may shift the
    // address. The bare request pointer could give a different number for the same object.
    EXPECT_EQ(download.notifier, static_cast<std::int64_t>(
                                     reinterpret_cast<std::intptr_t>(static_cast<TargetNotifier*>(request))));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShopPicPaths,
                         ::testing::Values(ShopPathCase{"StandardDefinition", "SD", "H-1001"},
                                           ShopPathCase{"HighDefinition", "HD", "C-20"}),
                         [](const ::testing::TestParamInfo<ShopPathCase>& test) {
                             return std::string(test.param.name);
                         });

// ---- One request per id ----

TEST_F(ShopPicDownloadTest, TwoAsksForOnePictureCauseOneDownload)
{
    // The second "H-7" joins the pending one, while "C-7" is an id of its own: three asks, two
    // transfers, two pending entries.
    ShopPicDownloadManage::goGetShopPic("H-7");
    ShopPicDownloadManage::goGetShopPic("H-7");
    ShopPicDownloadManage::goGetShopPic("C-7");
    EXPECT_EQ(desk.all().size(), 2u);
    EXPECT_EQ(manager()->getPendingCount(), 2u);
}

TEST_F(ShopPicDownloadTest, AnArrivedPictureIsAnnouncedOnceAndALaterAskStartsAnew)
{
    ShopPicDownloadManage::goGetShopPic("H-7");
    // Drains the autorelease pool, so from here the request lives only on the references that the
    // manager and the transfer hold.
    frame();
    const Transfer download = desk.single();
    desk.answerWriteWithFile(download, kShopPicture);

    EXPECT_EQ(doneIds(), std::vector<std::string>{"H-7"});
    EXPECT_FALSE(manager()->isPending("H-7"));
    EXPECT_EQ(desk.all().size(), 1u);

    // Only pending asks are merged. An id whose picture has already arrived is downloaded again
    // when asked for.
    ShopPicDownloadManage::goGetShopPic("H-7");
    EXPECT_EQ(desk.all().size(), 2u) << "the finished request left the manager";
}

// ---- Three attempts, then the wait ends anyway ----

struct AttemptCase {
    const char* name;
    /// The host's answers, in order: true for success.
    std::vector<bool> answers;
    // Transfers expected in total, the first attempt included; it equals the number of answers in
    // each row.
    std::size_t downloads;
};

class ShopPicAttempts : public ShopPicDownloadTest, public ::testing::WithParamInterface<AttemptCase> {};

// Each round answers the one open transfer. With {false, true} the first failure opens a second
// transfer, whose success ends the request: two downloads, one notification. Three failures end
// with the same notification as a success, so a listener can't tell the outcome from its text.
TEST_P(ShopPicAttempts, FailuresAreTriedAgainUpToThreeAttemptsAndTheWaitAlwaysEnds)
{
    const AttemptCase& c = GetParam();
    ShopPicDownloadManage::goGetShopPic("H-9");
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        SCOPED_TRACE(i);
        frame();
        EXPECT_TRUE(doneIds().empty()) << "nothing is announced while attempts remain";
        // Earlier attempts stay in all() but are no longer open, so single() finds the current
        // one. It also shows that a retry is out by the next frame and that two attempts never
        // overlap here.
        const Transfer download = desk.single();
        EXPECT_EQ(download.path, writablePath() + "shop/SD/H-9.png")
            << "every attempt asks for the same picture";
        if (c.answers[i]) {
            desk.answerWriteWithFile(download, kShopPicture);
        } else {
            desk.answerWrite(download, false);
        }
    }
    EXPECT_EQ(desk.all().size(), c.downloads);
    EXPECT_TRUE(desk.outstanding().empty()) << "no fourth attempt";
    EXPECT_EQ(doneIds(), std::vector<std::string>{"H-9"});
    EXPECT_EQ(manager()->getPendingCount(), 0u);

    // The attempt count belongs to the request, not to the id: even after three failures a new ask
    // is allowed to download.
    ShopPicDownloadManage::goGetShopPic("H-9");
    EXPECT_EQ(desk.all().size(), c.downloads + 1) << "a later ask starts anew";
}

INSTANTIATE_TEST_SUITE_P(Answers, ShopPicAttempts,
                         ::testing::Values(AttemptCase{"FirstAttempt", {true}, 1},
                                           AttemptCase{"SecondAttempt", {false, true}, 2},
                                           AttemptCase{"ThirdAttempt", {false, false, true}, 3},
                                           AttemptCase{"ThreeFailures", {false, false, false}, 3}),
                         [](const ::testing::TestParamInfo<AttemptCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(ShopPicDownloadTest, AnObserverAskingAgainDuringTheAnnouncementStartsNothing)
{
    // Screens re-read the picture on the notification and ask again when it
    // is still missing; the request is still pending then.
    int asks = 0;
    // The callback holds a reference to asks, which is declared first and so outlives this
    // registration.
    const engine::ObserverRegistration asking(this, kDone, [&asks](engine::RefCounted* object) {
        ++asks;
        ShopPicDownloadManage::goGetShopPic(dynamic_cast<engine::BoxedString*>(object)->getText());
    });
    ShopPicDownloadManage::goGetShopPic("H-3");
    for (int attempt = 0; attempt < 3; ++attempt) {
        frame();
        desk.answerWrite(desk.single(), false);
    }

    EXPECT_EQ(asks, 1);
    // Three and not four, because the request leaves the pending set only after its announcement.
    // In the opposite order the observer's ask would count as new, and a picture that never
    // arrives would be asked for without end.
    EXPECT_EQ(desk.all().size(), 3u);
    EXPECT_TRUE(desk.outstanding().empty());
    EXPECT_EQ(manager()->getPendingCount(), 0u);
}

// ---- Hostile ids ----

struct ShopHostileCase {
    const char* name;
    // A std::string and not a char pointer, so that the "Nul" row can carry a zero byte inside its
    // 9 characters. Read as a C string it would shrink to the acceptable "H-1".
    std::string id;
};

class ShopPicHostileIds : public ShopPicDownloadTest,
                          public ::testing::WithParamInterface<ShopHostileCase> {};

TEST_P(ShopPicHostileIds, AreAPictureThatCannotBeHad)
{
    const std::string& id = GetParam().id;
    ShopPicDownloadManage::goGetShopPic(id);

    EXPECT_TRUE(host().calls().empty()) << "no download";
    // No frame() lies between the ask and this check, so a refused id is announced from within
    // goGetShopPic() itself. A caller has to be ready for the notification before it asks.
    EXPECT_EQ(doneIds(), std::vector<std::string>{id}) << "the wait ends as after the third failed attempt";
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(writablePath())) {
        // Folders are left out of the count because the modal has already created the shop folders
        // in SetUp.
        if (!entry.is_directory()) ++files;
    }
    EXPECT_EQ(files, 0u) << "nothing written";
    EXPECT_TRUE(diagnostics().empty()) << "nothing looked up";
}

INSTANTIATE_TEST_SUITE_P(
    Ids, ShopPicHostileIds,
    ::testing::Values(ShopHostileCase{"Slash", "a/b"}, ShopHostileCase{"DotDot", ".."},
                      ShopHostileCase{"DotDotSlash", "../x"}, ShopHostileCase{"LeadingDot", ".hidden"},
                      ShopHostileCase{"Backslash", "a\\b"}, ShopHostileCase{"ControlByte", "x\x01"},
                      ShopHostileCase{"Nul", std::string("H-1\0/../x", 9)}, ShopHostileCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<ShopHostileCase>& test) { return std::string(test.param.name); });

TEST_F(ShopPicDownloadTest, ANullIdIsTheEmptyOne)
{
    // A null pointer ends like the "Empty" row: refused without a host call, yet announced, so a
    // screen that waits for it isn't left waiting.
    ShopPicDownloadManage::goGetShopPic(static_cast<const char*>(nullptr));
    EXPECT_TRUE(host().calls().empty());
    EXPECT_EQ(doneIds(), std::vector<std::string>{""});
}

// ---- Lifetime ----

TEST_F(ShopPicDownloadTest, ARequestWhoseManagerIsGoneHearsNothingAndIsFreed)
{
    // A second manager takes the shared place; ShopData's stays alive.
    engine::RefPtr<ShopPicDownloadManage> replacement = ShopPicDownloadManage::create();
    // The static call goes to whichever manager holds the shared place, here the replacement;
    // ShopData's manager never learns of this id.
    ShopPicDownloadManage::goGetShopPic("H-5");
    // Empties the autorelease pool, without which the reference count checked below could include
    // the pool's share.
    frame();
    const Transfer download = desk.single();
    replacement.reset(); // the manager goes, and with it its hold on the request
    // The place stays empty: it isn't handed back to ShopData's manager, although that one still
    // exists.
    EXPECT_EQ(ShopPicDownloadManage::getSharedObj(), nullptr);
    ASSERT_EQ(ownerOf(download)->refCount(), 1u) << "only the pending request holds it";

    // The answer drops the last reference, so the owner address in download must not be followed
    // after this call.
    desk.answerWriteWithFile(download,
                             kShopPicture); // the final release frees it (the sanitizer build checks)

    EXPECT_TRUE(doneIds().empty());
    EXPECT_EQ(desk.all().size(), 1u);
}

TEST_F(ShopPicDownloadTest, WithoutAManagerNothingIsAsked)
{
    GameGlobal::destoryDataModal();
    frame(); // the manager's last reference was the autorelease pool's
    ASSERT_EQ(ShopPicDownloadManage::getSharedObj(), nullptr);
    ShopPicDownloadManage::goGetShopPic("H-1");
    EXPECT_TRUE(host().calls().empty());
    // Unlike a refused id, an ask without a manager is dropped silently, and a listener gets no
    // notification to end its wait.
    EXPECT_TRUE(doneIds().empty());
}

} // namespace
