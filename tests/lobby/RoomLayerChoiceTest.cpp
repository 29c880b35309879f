// Choosing a room: a join or the refusal's dialog by can't result and list, rows beyond the regions, a
// refused join answered by the server, the money display and the way back.
#include "lobby/RoomTestSupport.h"

#include "data/GameData.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/RoomChoice.h"
#include "toolkit/QnNumberLabel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using room_test::RoomFigures;
using room_test::RoomFixture;

// One region and what a tap on its row must lead to. A join fills `sent`, a known refusal fills
// `dialogs`, and an unknown one leaves both empty.
struct RoomChoiceCase {
    const char* name;
    RoomFigures region;
    // A dialog is written as its kind, a space and its text: "3 50,000" is kind 3 showing 50,000.
    std::vector<std::string> dialogs;
    std::vector<std::string> sent;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of the struct.
// Failures then show the case name instead of raw bytes.
void PrintTo(const RoomChoiceCase& test, std::ostream* out)
{
    *out << test.name;
}

// Joins the room fixture with the case parameter, so a case runs on a real list with real touches.
class RoomChoiceOnTheList : public RoomFixture, public testing::WithParamInterface<RoomChoiceCase> {};

TEST_P(RoomChoiceOnTheList, JoinsOrRaisesTheRefusalsDialog)
{
    const RoomChoiceCase& c = GetParam();
    // The VIP refusal takes its text from the profile and not from the region. The region of that
    // case says "VIP only", and the dialog must still say "Become VIP today".
    profile().setPurchaseMsg("Become VIP today");
    // Two regions make the room number telling: a join must send the number of the region shown in
    // the row, not the row index or the first region added.
    addRegions({{.name = "other", .betMin = 1}, c.region});
    RoomLayer& list = openList();
    // Stops here if the order is not as expected, since the tap below would otherwise choose the
    // other room.
    ASSERT_EQ(rowNames(list).front(), c.region.name);
    tap(rowCentre(list, 0));

    EXPECT_EQ(dialogs(), c.dialogs);
    EXPECT_EQ(sent(), c.sent);
    // The view must come up exactly when a join went out. After a refusal there is no seat to wait
    // for.
    EXPECT_EQ(loadingViewShown(), !c.sent.empty()) << "the loading view waits for the seat";
    // The page is noted for each outcome, refusals included, so that a later return to the lobby
    // can open this list again.
    EXPECT_EQ(lobbyInfo().getToLobbyOpenPage(), RoomLayer::kNormalListPage);
    EXPECT_FALSE(row(list, 0)->getHighlight()->isVisible()) << "the row is let go";
}

// The chosen region is room 2 (the other one, with the smaller bet, sorts below it).
INSTANTIATE_TEST_SUITE_P(
    CantResults, RoomChoiceOnTheList,
    testing::Values(RoomChoiceCase{"open_room_joins", {.name = "open"}, {}, {"quickJoinP 2"}},
                    RoomChoiceCase{
                        "too_little_money_asks_for_the_entry",
                        {.name = "rich", .enterMin = 50000, .cantRes = 1, .cantMessage = "Needs 50,000"},
                        {"3 50,000"},
                        {}},
                    RoomChoiceCase{"server_advice_shows_its_message",
                                   {.name = "busy", .cantRes = 2, .cantMessage = "Try the novice room"},
                                   {"4 Try the novice room"},
                                   {}},
                    RoomChoiceCase{"vip_room_shows_the_purchase_message",
                                   {.name = "vip", .cantRes = 3, .cantMessage = "VIP only"},
                                   {"2 Become VIP today"},
                                   {}},
                    RoomChoiceCase{"level_too_low_shows_the_level",
                                   {.name = "pro", .cantRes = 4, .levelMin = 1200},
                                   {"0 1,200"},
                                   {}},
                    RoomChoiceCase{"unknown_refusal_does_nothing", {.name = "odd", .cantRes = 7}, {}, {}},
                    RoomChoiceCase{"negative_refusal_does_nothing", {.name = "neg", .cantRes = -1}, {}, {}}),
    [](const testing::TestParamInfo<RoomChoiceCase>& test) { return std::string(test.param.name); });

// The quick list has no rows while nothing fills it; its own dialog kinds are the choice's.
struct RoomQuickChoiceCase {
    const char* name;
    // Of these figures only the refusal, its message, the level and the entry are copied into the
    // region under test.
    RoomFigures region;
    RoomChoice::Outcome outcome;
    // Compared only when the outcome is a dialog. The 0 of the join case is just a filler.
    int dialogType;
    std::string text;
};

void PrintTo(const RoomQuickChoiceCase& test, std::ostream* out)
{
    *out << test.name;
}

// Needs no library or scene, because RoomChoice::forRegion() works from its arguments alone.
class RoomChoiceOnTheQuickList : public testing::TestWithParam<RoomQuickChoiceCase> {};

// Calls the choice directly, as a quick list has no row to tap. Advice is kind 5 here against 4 on
// the normal list, and a low level is kind 1 against 0. Money and VIP keep kinds 3 and 2 on both
// lists.
TEST_P(RoomChoiceOnTheQuickList, UsesTheQuickKinds)
{
    const RoomQuickChoiceCase& c = GetParam();
    RegionParam region;
    region.setRoomNo(3);
    region.setCantRes(c.region.cantRes);
    region.setCantMessage(c.region.cantMessage);
    region.setLevelMin(c.region.levelMin);
    region.setEnterMin(c.region.enterMin);
    // The `true` asks for the quick kinds. With null as the last argument there is no purchase
    // message to read, so the VIP case expects an empty text rather than a crash.
    const RoomChoice choice = RoomChoice::forRegion(region, true, nullptr);
    EXPECT_EQ(choice.outcome, c.outcome);
    if (c.outcome == RoomChoice::Outcome::Join) {
        EXPECT_EQ(choice.roomNo, 3);
    }
    // A join carries no dialog, so its kind and text are left unchecked.
    if (c.outcome != RoomChoice::Outcome::Dialog) return;
    EXPECT_EQ(choice.dialogType, c.dialogType);
    EXPECT_EQ(choice.dialogText, c.text);
}

// Figures reach the dialog as grouped text: an entry of 1000 becomes "1,000", while a level of 15
// stays "15".
INSTANTIATE_TEST_SUITE_P(
    CantResults, RoomChoiceOnTheQuickList,
    testing::Values(
        RoomQuickChoiceCase{"open", {}, RoomChoice::Outcome::Join, 0, ""},
        RoomQuickChoiceCase{
            "advice", {.cantRes = 2, .cantMessage = "x"}, RoomChoice::Outcome::Dialog, 5, "x"},
        RoomQuickChoiceCase{"level", {.cantRes = 4, .levelMin = 15}, RoomChoice::Outcome::Dialog, 1, "15"},
        RoomQuickChoiceCase{
            "money", {.enterMin = 1000, .cantRes = 1}, RoomChoice::Outcome::Dialog, 3, "1,000"},
        RoomQuickChoiceCase{"vip_without_a_profile", {.cantRes = 3}, RoomChoice::Outcome::Dialog, 2, ""}),
    [](const testing::TestParamInfo<RoomQuickChoiceCase>& test) { return std::string(test.param.name); });

using RoomLayerChoice = RoomFixture;

// One region still gives eight rows, so rows 1 to 7 can be touched without having a region behind
// them.
TEST_F(RoomLayerChoice, ARowBeyondTheRegionsDoesNothing)
{
    addRegions({{.name = "only"}});
    // Set to a known value first, so that the last check can tell an untouched page from one
    // written by the tap.
    lobbyInfo().setToLobbyOpenPage(0);
    RoomLayer& list = openList();
    tap(rowCentre(list, 3));
    // Calls the handler itself for the last row, so its own bounds check is tried without
    // depending on where a touch lands.
    list.tableCellTouched(list.getTableView(), row(list, 7));
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(loadingViewShown());
    EXPECT_EQ(lobbyInfo().getToLobbyOpenPage(), 0);
}

// Splits a tap into its two halves, because tap() would be over before the highlight could be
// seen.
TEST_F(RoomLayerChoice, ARowBeingTouchedIsHighlightedUntilTheFingerLifts)
{
    addRegions({{.name = "only"}});
    RoomLayer& list = openList();
    engine::TouchDispatcher::getInstance()->touchBegan(1, rowCentre(list, 0));
    EXPECT_TRUE(row(list, 0)->getHighlight()->isVisible());
    // The same touch id as above, so the dispatcher takes it as the end of that touch and not of
    // another finger.
    engine::TouchDispatcher::getInstance()->touchEnded(1, rowCentre(list, 0));
    EXPECT_FALSE(row(list, 0)->getHighlight()->isVisible());
}

// A join the server refuses while the player waits in the lobby: the dialog comes at once, not the
// loading view's time-out, and nothing is left queued for a table that never opens.
struct RoomRefusedJoinCase {
    const char* name;
    // The key under which the server's refusal arrives, fed to GameData as a message would be.
    SocketKey key;
    const char* text;
    // Kind, space, text. With no text the space stays, hence "22 ".
    std::string dialog;
};

void PrintTo(const RoomRefusedJoinCase& test, std::ostream* out)
{
    *out << test.name;
}

class RoomRefusedJoin : public RoomFixture, public testing::WithParamInterface<RoomRefusedJoinCase> {};

// Sends a real join first and then plays the server's refusal. This shows both that the dialog
// comes at once and that the waiting state of the join is fully undone.
TEST_P(RoomRefusedJoin, RaisesTheDialogInsteadOfWaitingForTheTimeOut)
{
    const RoomRefusedJoinCase& c = GetParam();
    addRegions({{.name = "open"}});
    RoomLayer& list = openList();
    tap(rowCentre(list, 0));
    // The only region is room 1. If this join did not go out, the refusal below would have nothing
    // to answer, so the test stops.
    ASSERT_EQ(sent(), std::vector<std::string>{"quickJoinP 1"});
    ASSERT_TRUE(loadingViewShown());

    GameData& table = *GameGlobal::dataModal->gameData();
    table.processKeyValue(c.key, c.text);
    EXPECT_EQ(dialogs(), std::vector<std::string>{c.dialog});
    // A message left in the queue would be taken by the next table that opens, so the queue must
    // report 0.
    EXPECT_EQ(table.popQueuedMessage(nullptr), 0);

    // The player sees it: the lobby took the loading view and its time-out away, the dialog lies on
    // the list, and its button only closes it there.
    advance(MvAdLoadingLayer::kFadeSeconds + LobbyDialogLayer::kScaleInSeconds + 0.1);
    // By now both the fade of the loading view and the growth of the dialog are over, as the time
    // advanced is the sum of the two and a little more.
    EXPECT_FALSE(loadingViewShown());
    LobbyDialogLayer* dialog = nullptr;
    for (engine::Node* child : list.getChildren())
        if (auto* found = dynamic_cast<LobbyDialogLayer*>(child)) dialog = found;
    // The search covers direct children of the list, so this also proves that the dialog was put
    // on the list and not on the scene.
    ASSERT_NE(dialog, nullptr);
    const engine::RefPtr<LobbyDialogLayer> held(dialog); // read after it has closed
    const engine::Node* button = dialog->getRightButton();
    ASSERT_NE(button, nullptr);
    // Started only now, so the count below covers what the button causes and not the posts made by
    // the join and its refusal.
    recorder_.emplace();
    tap(worldPosition(*button));
    advance(LobbyDialogLayer::kCloseSeconds + 0.1);
    // No parent means the closing animation has ended and the dialog has left the list. Without
    // `held` this read could touch a freed object.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(recorder_->posts().size(), 0u) << "nothing in the lobby waits for a way back to the lobby";
    // Runs the clock on for a long while after the dialog is gone, so that a timer left over from
    // the join would have fired before the scene is checked.
    advance(16);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), lobby_)
        << "no time-out took the player away";
}

// Key 103 carries the table's minimum, which must turn up in the dialog: "50,000" gives "21
// 50,000". The other two keys come with no text.
INSTANTIATE_TEST_SUITE_P(Keys, RoomRefusedJoin,
                         testing::Values(RoomRefusedJoinCase{"no_table_affordable", 100, "", "22 "},
                                         RoomRefusedJoinCase{"table_minimum", 103, "50,000", "21 50,000"},
                                         RoomRefusedJoinCase{"sit_failed", 126, "", "24 "}),
                         [](const testing::TestParamInfo<RoomRefusedJoinCase>& test) {
                             // The case name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must be unique in the suite.
                             return std::string(test.param.name);
                         });

// ---- Money, refreshes and the way back ----

TEST_F(RoomLayerChoice, SessionStatusCountsTheMoneySlidesTheChipAndReloads)
{
    // Starts small, so that the later sum has more digits and the label must grow.
    profile().setCMoney(500);
    RoomLayer& list = openList();
    const double chipBefore = list.getChipIcon()->getPosition().x;

    profile().setCMoney(2500000);
    // Added after the list was built, so the row can appear only if the notification makes the
    // list reload.
    addRegions({{.name = "new"}});
    engine::NotificationCenter::getInstance()->postNotification("SessionStatusDone");
    EXPECT_TRUE(list.getMoneyLabel()->isCounting());
    advance(0.25);
    // The label is anchored at its right edge and grows to the left, so the chip beside it has to
    // move left as well. Halfway through it must have started.
    EXPECT_LT(list.getChipIcon()->getPosition().x, chipBefore) << "on its way";
    advance(0.3);
    EXPECT_EQ(list.getMoneyLabel()->getString(), "2,500,000");
    // The label ends at 512 - 6 = 506. The chip's right edge lies one label width and a gap of 2
    // points to the left of that.
    EXPECT_DOUBLE_EQ(list.getChipIcon()->getPosition().x,
                     506 - list.getMoneyLabel()->getContentSize().width - 2);
    EXPECT_EQ(rowNames(list).front(), "new");
}

TEST_F(RoomLayerChoice, TheBackButtonClosesTheList)
{
    RoomLayer& list = openList();
    // Closing takes the list off its parent, which may be its last owner. The extra reference
    // keeps it readable for the final check.
    engine::RefPtr<RoomLayer> kept(&list);
    // The lobby's own entry and the list. Going back must take off just the second.
    ASSERT_EQ(lobby_->getNavigationStack().size(), 2u);
    tap(worldPosition(*list.getBackButton()));
    // Gives the closing move time to finish before the stack and the parent are read.
    advance(0.5);
    EXPECT_EQ(lobby_->getNavigationStack().size(), 1u);
    EXPECT_EQ(list.getParent(), nullptr);
}

} // namespace
