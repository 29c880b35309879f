// The lobby scene's entry and exit: the music, the requests, the page to reopen, the first entry, the
// analytics.
#include "lobby/LobbyTestSupport.h"

#include "support/CaseNames.h"

#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "core/SceneTags.h"
#include "data/LobbyBannerParam.h"
#include "engine/base/RefArray.h"
#include "engine/node/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/RoomLayer.h"
#include "shop/PurchaseLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lobby_test::LobbyFixture;
using test_support::PrintTo;

// Frames to run after entry before the navigation stack is inspected. A page that slides in is not
// settled after a single frame, as the quick room list test below shows.
constexpr int kEnterSlideFrames = 18;

// The order counts: the tests compare this whole list with what was sent, so an added, missing,
// repeated or moved request fails them.
const std::vector<std::string> kLobbyRequests = {
    "moods_backpack",    "act_moods_backpack", "lobby_loading_ad",   "lobby_banner",
    "show_coupon_info",  "lobby_bigbanner",    "action_list",        "invite_me",
    "plant_push_notify", "lobby_logout_ad",    "lobby_announce_new", "!EXTRA",
};

class LobbySceneEnter : public LobbyFixture {};

TEST_F(LobbySceneEnter, FromTheLoginSideAsksForTheLobbyBatchThenExtraAndNoProfile)
{
    // Cleared just before entry, so the comparison covers only what entering the lobby sends.
    host().clearCalls();
    LobbyScene* lobby = enterLobby();
    EXPECT_FALSE(lobby->getComeFromGame());
    EXPECT_EQ(sent(), kLobbyRequests);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->spriteFrameByName("btn_table_01.png"), nullptr)
        << "the lobby sheet is loaded";
    ASSERT_NE(lobby->getLobbyLayer(), nullptr);
    // The lobby layer sits in container 0, the bottom of the stack. A reopened page goes on top of
    // it, which is why the page tests expect a size of 2.
    EXPECT_EQ(lobby->getLobbyLayer()->getParent(), lobby->getNavigationStack().getContainer(0));
}

TEST_F(LobbySceneEnter, BackFromTheTableAlsoAsksForAFreshProfile)
{
    // The table has to be the running scene before the lobby replaces it, hence the frame in
    // between. Clearing the calls after that frame keeps the table's own requests out of the
    // expected list.
    engine::Director::getInstance()->replaceScene(GameScene::scene());
    frame();
    host().clearCalls();
    LobbyScene* lobby = enterLobby();
    EXPECT_TRUE(lobby->getComeFromGame());
    std::vector<std::string> expected = kLobbyRequests;
    // Expected last, after "!EXTRA"; the same request sent earlier in the batch would fail the
    // comparison.
    expected.push_back("session_status [1]");
    EXPECT_EQ(sent(), expected);
}

TEST_F(LobbySceneEnter, PlaysTheLobbyMusicAndLogsTheDeviceAndTheLobby)
{
    // Set before entry because the entry itself logs the identifier, which must come back as the
    // "udid" parameter.
    hostText(host_method::kUUID, "uuid-42");
    enterLobby();
    const std::vector<engine::SoundCall> sounds = soundCalls();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const engine::SoundCall& call) {
        return call.kind == engine::SoundCall::Kind::PlayBackgroundMusic && call.path == LobbyScene::kMusic &&
               call.loop;
    }));
    const std::vector<engine::AnalyticsCall> calls = analytics();
    // Guards the index below: the size is unsigned, so with a single call size() - 2 would wrap to
    // a huge number.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].text, "user_info");
    EXPECT_EQ(calls[calls.size() - 2].params, (engine::AnalyticsParams{{"udid", "uuid-42"}}));
    EXPECT_EQ(calls.back().text, "lobby");
}

// One entry: the stored "been here" flag and the verify flag going in, and the first-trial flag
// expected afterwards.
struct FirstEntryCase {
    const char* name;
    bool beenInLobby;
    int verifying;
    bool firstTrial;
};

class LobbySceneFirstEntry : public LobbyFixture, public testing::WithParamInterface<FirstEntryCase> {};

TEST_P(LobbySceneFirstEntry, MarksTheDeviceAndAFirstTrialOfVerification6Or7)
{
    const FirstEntryCase& c = GetParam();
    engine::UserDefault::getInstance()->setBoolForKey(LobbyScene::kLoginToLobbyKey, c.beenInLobby);
    profile()->setVerifyFlag2(c.verifying);
    // Starts as false, so a true after entry can only have been set by the entry.
    profile()->setIsFirstTrial(false);
    enterLobby();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(LobbyScene::kLoginToLobbyKey));
    EXPECT_EQ(profile()->getIsFirstTrial(), c.firstTrial);
}

// 5 and 8 bracket the two accepted values. The last case repeats 6 with the device already marked,
// so the value alone is not enough: the entry must also be the device's first.
INSTANTIATE_TEST_SUITE_P(Entries, LobbySceneFirstEntry,
                         testing::Values(FirstEntryCase{"first_verifying_6", false, 6, true},
                                         FirstEntryCase{"first_verifying_7", false, 7, true},
                                         FirstEntryCase{"first_verifying_5", false, 5, false},
                                         FirstEntryCase{"first_verifying_8", false, 8, false},
                                         FirstEntryCase{"again_verifying_6", true, 6, false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct OpenPageCase {
    const char* name;
    int page;
    /// "room", "quick room", "purchase" or "" for none.
    const char* screen;
};

class LobbySceneOpenPage : public LobbyFixture, public testing::WithParamInterface<OpenPageCase> {};

TEST_P(LobbySceneOpenPage, ReopensTheRememberedPageAndForgetsIt)
{
    const OpenPageCase& c = GetParam();
    lobbyInfo()->setToLobbyOpenPage(c.page);
    LobbyScene* lobby = enterLobby();
    // Checked before any slide has run, and for unknown pages too: 2 and -1 open nothing but are
    // still reset to 0.
    EXPECT_EQ(lobbyInfo()->getToLobbyOpenPage(), 0);
    frames(kEnterSlideFrames);
    const std::string screen = c.screen;
    // One container for the lobby itself, plus one if a page was opened. It is an ASSERT because
    // the code below reads the top container's first child.
    ASSERT_EQ(lobby->getNavigationStack().size(), screen.empty() ? 1u : 2u);
    if (screen.empty()) return;
    engine::Node* top = lobby->getNavigationStack().getTop()->getChildren().front();
    if (screen == "purchase") {
        ASSERT_NE(dynamic_cast<PurchaseLayer*>(top), nullptr);
        EXPECT_EQ(standIns().callsOf(top), (std::vector<std::string>{"createWithURL"}));
        return;
    }
    auto* rooms = dynamic_cast<RoomLayer*>(top);
    ASSERT_NE(rooms, nullptr);
    // Pages 1 and 4 both open a RoomLayer, so the type cannot tell them apart; only the quick flag
    // does.
    EXPECT_EQ(rooms->getIsQuick(), screen == "quick room");
}

INSTANTIATE_TEST_SUITE_P(Pages, LobbySceneOpenPage,
                         testing::Values(OpenPageCase{"none", 0, ""}, OpenPageCase{"room_list", 1, "room"},
                                         OpenPageCase{"purchase", 3, "purchase"},
                                         OpenPageCase{"quick_room_list", 4, "quick room"},
                                         OpenPageCase{"unknown", 2, ""}, OpenPageCase{"negative", -1, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LobbySceneEnter, TheRoomListsAreOpenedAtOnceWithoutASlideOrTheQuickOneWithIt)
{
    lobbyInfo()->setToLobbyOpenPage(1);
    LobbyScene* lobby = enterLobby();
    frame();
    EXPECT_TRUE(lobby->getNavigationStack().isReady()) << "the room list slides in no time";

    // The page has to be set again, since the previous entry reset it to 0.
    lobbyInfo()->setToLobbyOpenPage(4);
    lobby = enterLobby();
    frame();
    EXPECT_FALSE(lobby->getNavigationStack().isReady()) << "the quick list slides in";
}

TEST_F(LobbySceneEnter, LeavingStopsTheMusicLetsTheWebViewsGoAndResetsTheLobbyData)
{
    LobbyScene* lobby = enterLobby();
    // Holds a reference across the scene change, so the lobby is not destroyed and the effects
    // checked below come from leaving it, not from its destructor.
    engine::RefPtr<LobbyScene> kept(lobby);
    LobbyBannerParam* banner = LobbyBannerParam::create();
    // Gives the reset something to remove; with an array that was empty anyway, the zero count
    // below would prove nothing.
    lobbyInfo()->getBannerArray()->addObject(banner);
    host().clearCalls();
    standIns().clear();

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    const std::vector<engine::SoundCall> sounds = soundCalls();
    ASSERT_FALSE(sounds.empty());
    // Only the last sound is checked, because the list may still hold the music started on entry.
    EXPECT_EQ(sounds.back().kind, engine::SoundCall::Kind::StopBackgroundMusic);
    EXPECT_FALSE(posted(lobby_test::kWebViewVisibility).empty()) << "the host web view is removed";
    EXPECT_FALSE(posted(lobby_test::kPurchaseWebViewVisibility).empty()) << "the purchase web view is hidden";
    EXPECT_EQ(standIns().count(nullptr, "PurchaseLayer::resetOldAccountName"), 1);
    EXPECT_EQ(host().callsOf(host_method::kStopGetOnlineNumber.name).size(), 1u);
    EXPECT_EQ(lobbyInfo()->getBannerArray()->count(), 0u);
    EXPECT_EQ(GameGlobal::dataModal->profileData()->getTarget(), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->spriteFrameByName("btn_table_01.png"), nullptr)
        << "the lobby sheet is unloaded";
}

TEST_F(LobbySceneEnter, IsTheTargetOfTheThreeServicesWhileItRuns)
{
    LobbyScene* lobby = enterLobby();
    EXPECT_EQ(GameGlobal::dataModal->getHost()->getTarget(), lobby);
    EXPECT_EQ(GameGlobal::dataModal->dataProcess()->getTarget(), lobby);
    // The counterpart of the leaving test, where this same target is null again once another scene
    // has taken over.
    EXPECT_EQ(GameGlobal::dataModal->profileData()->getTarget(), lobby);
    EXPECT_EQ(lobby->getTag(), scene_tag::kLobby);
}

} // namespace
