// The stand-ins of the table's later layers, each reporting its calls; and the action bar, which keeps its
// own state and carries out the way back to the lobby.
#include "TableEngineTestSupport.h"

#include "core/SceneTags.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "table/AnimationPlayer.h"
#include "table/GameMessageLayer.h"
#include "table/ItemsLayer.h"
#include "table/PlayerProfileLayer.h"
#include "table/RewardLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using table_engine_test::EngineTable;
using test_support::PrintTo;

struct CallCase {
    const char* name;
    std::function<const void*()> call;
    std::vector<std::string> recorded;
};

// The parameter comes in through WithParamInterface because EngineTable already brings the gtest
// fixture base, and TestWithParam would bring it a second time.
class TableStandIn : public EngineTable, public testing::WithParamInterface<CallCase> {};

// The row's function runs inside the test body, so the layer is created after the fixture has been
// set up and not when the suite is registered.
TEST_P(TableStandIn, ReportsEachCall)
{
    const void* receiver = GetParam().call();
    EXPECT_EQ(standIns().callsOf(receiver), GetParam().recorded);
}

// A record is the method name with its arguments joined by single spaces, so getExp(1, 30) reads
// "getExp(1 30)". Arguments need not keep their order: showMessage("good luck", 0) is recorded
// with the number first. The match is exact, so the two spaces before 12 and the one after it in
// the reward row count too. Creating the profile card records "init", while the items, chat and
// animation rows expect no entry for their creation.
INSTANTIATE_TEST_SUITE_P(
    Calls, TableStandIn,
    testing::Values(CallCase{"items",
                             [] {
                                 ItemsLayer* items = ItemsLayer::create();
                                 items->initItemLayer();
                                 items->getExp(1, 30);
                                 items->getLvUp(2);
                                 return items;
                             },
                             {"initItemLayer", "getExp(1 30)", "getLvUp(2)"}},
                    CallCase{"chat",
                             [] {
                                 GameMessageLayer* chat = GameMessageLayer::create();
                                 chat->showMessage("good luck", 0);
                                 return chat;
                             },
                             {"showMessage(0 good luck)"}},
                    CallCase{"animations",
                             [] {
                                 AnimationPlayer* player = AnimationPlayer::create();
                                 player->playEmoticon("mood02", 2);
                                 player->playSuper("kiss", {10, 20.5}, {-3, 0});
                                 player->playAnimationWithPoint("squintCard", {7, 1});
                                 return player;
                             },
                             {"playEmoticon(mood02 2)", "playSuper(kiss (10, 20.5) (-3, 0))",
                              "playAnimationWithPoint(squintCard (7, 1))"}},
                    CallCase{"profile_card", [] { return PlayerProfileLayer::create(); }, {"init"}},
                    CallCase{"reward",
                             [] {
                                 RewardLayerParam* param = RewardLayerParam::create();
                                 param->type = RewardLayerParam::kLevelUp;
                                 param->value = "12";
                                 return RewardLayer::createWithParam(param);
                             },
                             {"createWithParam(1  12 )"}}),
    [](const testing::TestParamInfo<CallCase>& test) { return std::string(test.param.name); });

// A null parameter yields no layer, and the refused call leaves no record either.
TEST_F(EngineTable, NoRewardPopUpWithoutAParameter)
{
    EXPECT_EQ(RewardLayer::createWithParam(nullptr), nullptr);
    EXPECT_TRUE(standIns().all().empty());
}

TEST_F(EngineTable, TheActionBarIsLiveWhileItExists)
{
    EXPECT_EQ(UILayer::uiLayer(), nullptr);
    {
        engine::RefPtr<UILayer> bar(UILayer::create());
        EXPECT_EQ(UILayer::uiLayer(), bar.get());
    }
    // The bar is expected to be gone after a frame has run, not already at the closing brace where
    // the RefPtr lets go of it.
    frame();
    EXPECT_EQ(UILayer::uiLayer(), nullptr);
}

TEST_F(EngineTable, TheActionBarStartsHiddenWithTheFirstDecisionStillToCome)
{
    engine::RefPtr<UILayer> bar(UILayer::create());
    EXPECT_EQ(bar->getMenuState(), UILayer::kMenuHidden);
    EXPECT_FALSE(bar->getHavePlayed());
    EXPECT_TRUE(bar->getHaveRecieveMenuCmd());
    EXPECT_TRUE(standIns().callsOf(bar.get()).empty()) << "a built layer, not a stand-in";
}

// The boxed true in the notification makes the bar put the leave off: the leave type changes, but
// the table stays the data's target and no further notification follows.
TEST_F(EngineTable, BackToTheLobbyAfterTheRoundIsOnlyRecorded)
{
    openTable(1);
    addActionBar();
    // Drops whatever opening the table and adding the bar posted, so the exact comparison below
    // sees this notification alone.
    posts().clear();
    engine::NotificationCenter::getInstance()->postNotification("NotifyGameBackToLobby",
                                                                engine::BoxedBool::create(true));
    EXPECT_EQ(table().getGameLeaveType(), GameLayer::kLeaveToLobby);
    EXPECT_EQ(posts().names(), std::vector<std::string>{"NotifyGameBackToLobby"});
    EXPECT_EQ(data().getTarget(), &table());
}

TEST_F(EngineTable, BackToTheLobbyNowLeavesTheTableAndOpensTheLobby)
{
    openTable(1);
    addActionBar();
    // The leave type, the scratch wait and the message queue are given values unlike those
    // expected afterwards, so the checks below prove a reset and not an untouched default.
    table().setGameLeaveType(GameLayer::kLeaveStandUp);
    data().setScratchWaitSec(40);
    data().addNewQueueElement(84, "[]");
    const std::size_t sentBefore = sentLines().size();
    posts().clear();

    // Posted without an object, which makes the bar leave at once, unlike the boxed true of the
    // previous test.
    engine::NotificationCenter::getInstance()->postNotification("NotifyGameBackToLobby");
    EXPECT_EQ(posts().names(), (std::vector<std::string>{"NotifyGameBackToLobby", "NotifyCloseOption"}));
    const std::vector<std::string> sent = sentLines();
    // Compares just the lines sent since sentBefore was taken, in order: the bet is set to 0
    // before the lobby is asked for.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(sentBefore), sent.end()),
              (std::vector<std::string>{"ST_HD set_bet 0", "toLobby"}));
    EXPECT_EQ(data().getScratchWaitSec(), 0);
    EXPECT_EQ(data().getTarget(), nullptr);
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
    EXPECT_EQ(table().getGameLeaveType(), GameLayer::kLeaveNone);
    EXPECT_TRUE(table().getIsReplaceRoomFlag());
    // No frame has run since the notification, so the lobby is looked for as the director's next
    // scene.
    engine::Scene* next = engine::Director::getInstance()->getNextScene();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getTag(), scene_tag::kLobby);
}

} // namespace
