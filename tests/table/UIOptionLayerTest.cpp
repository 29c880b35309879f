// The option menu: stand up, change table and back to the lobby, at once when
// nothing is at stake and through the lobby's dialog otherwise; the touches it
// takes while it is open.
#include "ActionBarFixture.h"

#include "data/LobbyDialogParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "table/UIOptionLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace action_bar_test;

/// `wanted` appears in `names` in this order, with anything in between.
bool optionPostedInOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted)
{
    // The search resumes just after the last match, so a name wanted twice must occur twice: {A,
    // A} is found in {A, B, A} but not in {A, B}. An empty `wanted` matches everything.
    auto at = names.begin();
    for (const std::string& name : wanted) {
        at = std::find(at, names.end(), name);
        if (at == names.end()) return false;
        ++at;
    }
    return true;
}

// Shared base for the menu's suites. It inherits the table, the taps and the recorded posts from
// ActionBarTable and adds the steps that bring the menu up.
class OptionMenu : public ActionBarTable {
protected:
    /// A seated user, stand up and change table opened as 6 s after sitting
    /// down, the menu open.
    void openMenu(bool staked)
    {
        openBar();
        seatMe();
        // The stake goes down before the menu opens, because it decides whether an item acts at
        // once or asks through the dialog.
        if (staked) betThisRound();
        // Both items ignore taps until these two notices arrive, as
        // StandUpAndChangeTableWaitForTheTable shows.
        postNotice("NotifyEnableStand", engine::BoxedBool::create(true));
        postNotice("NotifyEnableReplace", engine::BoxedBool::create(true));
        tap(kBackPoint);
        // The menu grows into place, so the tests wait 0.4 s before tapping its items.
        advance(0.4);
        // A failed ASSERT returns from this helper alone; the calling test carries on, with its
        // posts and lines not yet cleared.
        ASSERT_TRUE(option().isVisible());
        // Opening the menu leaves posts and lines behind. Both records are emptied so that a test
        // sees just what its own action caused.
        posts().clear();
        newLines();
    }
    // The layer belongs to the bar, so openBar() has to run before the first use.
    UIOptionLayer& option() { return *bar().getOptionLayer(); }
};

// `posted` is matched as an ordered subsequence, so other notices may come in between, while
// `sent` must match exactly. A `dialog` of 0 means that no lobby dialog is asked for.
struct OptionWayOutCase {
    const char* name;
    engine::Point item;
    bool staked;
    std::vector<std::string> posted;
    std::vector<std::string> sent;
    int dialog;
};

class OptionMenuWayOut : public OptionMenu, public testing::WithParamInterface<OptionWayOutCase> {};

TEST_P(OptionMenuWayOut, ActsAtOnceOrAsksFirst)
{
    const OptionWayOutCase& c = GetParam();
    openMenu(c.staked);
    tap(c.item);
    EXPECT_TRUE(optionPostedInOrder(posts().names(), c.posted)) << testing::PrintToString(posts().names());
    EXPECT_EQ(newLines(), c.sent);
    // The cast gives null both when no dialog was posted and when the object has another type.
    // Either way the comparison below sees 0, which fails a row that expects a dialog.
    auto* dialog = dynamic_cast<LobbyDialogParam*>(posts().lastObject("NotifyShowLobbyDialog"));
    EXPECT_EQ(dialog ? dialog->getDialogType() : 0, c.dialog);
    if (dialog) {
        // The dialog is described by its type alone; its string stays empty.
        EXPECT_STREQ(dialog->getDialogString(), "");
    }
}

// Each item has two rows. Without a stake it posts its own notice, closes the menu and sends its
// line. With a stake it sends nothing and posts the lobby dialog with type 18, 19 or 16.
INSTANTIATE_TEST_SUITE_P(
    Items, OptionMenuWayOut,
    testing::Values(
        OptionWayOutCase{
            "stand_up_now",
            kOptionStandPoint,
            false,
            {"NotifyGameStandUp", "NotifyEnableStand", "NotifyCloseUIBetLayer", "NotifyCloseOption"},
            {"stand_up"},
            0},
        OptionWayOutCase{"stand_up_with_a_stake", kOptionStandPoint, true, {"NotifyShowLobbyDialog"}, {}, 18},
        OptionWayOutCase{"change_table_now",
                         kOptionReplacePoint,
                         false,
                         {"NotifyGameChangeRoom", "NotifyEnableStand", "NotifyEnableReplace",
                          "NotifyCloseOption", "NotifyGameSimpleAlert"},
                         {"quickJoinP 2"},
                         0},
        OptionWayOutCase{
            "change_table_with_a_stake", kOptionReplacePoint, true, {"NotifyShowLobbyDialog"}, {}, 19},
        OptionWayOutCase{"back_to_the_lobby_now",
                         kOptionLobbyPoint,
                         false,
                         {"NotifyGameBackToLobby", "NotifyCloseOption"},
                         {"ST_HD set_bet 0", "toLobby"},
                         0},
        OptionWayOutCase{
            "back_to_the_lobby_with_a_stake", kOptionLobbyPoint, true, {"NotifyShowLobbyDialog"}, {}, 16}),
    [](const testing::TestParamInfo<OptionWayOutCase>& test) { return std::string(test.param.name); });

// Here `posted` is the whole sequence, compared for equality, so an extra notice or a changed
// order fails the row.
struct OptionBackKeyCase {
    const char* name;
    bool staked;
    std::vector<std::string> posted;
    std::vector<std::string> sent;
    int dialog;
};

class OptionMenuBackKey : public OptionMenu, public testing::WithParamInterface<OptionBackKeyCase> {};

TEST_P(OptionMenuBackKey, ActsAsBackToTheLobby)
{
    // The menu is not opened first: the key has to work from the plain table, and without the
    // notices that enable stand up and change table.
    openBar();
    seatMe();
    if (GetParam().staked) betThisRound();
    // Sitting down and betting post notices too, and the exact comparison below would count them.
    posts().clear();
    newLines();
    postNotice("NotifyGameSceneBackKey");
    // The list starts with the key's own notice because postNotice() is recorded along with
    // whatever it sets off.
    EXPECT_EQ(posts().names(), GetParam().posted);
    EXPECT_EQ(newLines(), GetParam().sent);
    auto* dialog = dynamic_cast<LobbyDialogParam*>(posts().lastObject("NotifyShowLobbyDialog"));
    EXPECT_EQ(dialog ? dialog->getDialogType() : 0, GetParam().dialog);
}

// Both rows pass through NotifyBackDown. They part after that: without a stake the user leaves at
// once with the same two lines as the menu's lobby item, with one the dialog of type 16 appears.
INSTANTIATE_TEST_SUITE_P(
    Stakes, OptionMenuBackKey,
    testing::Values(OptionBackKeyCase{"nothing_at_stake",
                                      false,
                                      {"NotifyGameSceneBackKey", "NotifyBackDown", "NotifyGameBackToLobby",
                                       "NotifyCloseOption"},
                                      {"ST_HD set_bet 0", "toLobby"},
                                      0},
                    OptionBackKeyCase{"a_stake_on_the_table",
                                      true,
                                      {"NotifyGameSceneBackKey", "NotifyBackDown", "NotifyShowLobbyDialog"},
                                      {},
                                      16}),
    [](const testing::TestParamInfo<OptionBackKeyCase>& test) { return std::string(test.param.name); });

// Pairs the notice that the dialog's wait button posts with the leave type the table must remember
// for it.
struct OptionAfterTheHandCase {
    const char* name;
    const char* notification;
    GameLayer::GameLeaveType leave;
};

class OptionMenuAfterTheHand : public OptionMenu,
                               public testing::WithParamInterface<OptionAfterTheHandCase> {};

TEST_P(OptionMenuAfterTheHand, TheDialogsWaitButtonOnlyRecordsTheWish)
{
    openMenu(true);
    // The boxed true marks the wish to leave after the hand. The same notice without an object, as
    // the change-table test below posts it, is a request to leave now.
    postNotice(GetParam().notification, engine::BoxedBool::create(true));
    EXPECT_EQ(table().getGameLeaveType(), GetParam().leave);
    // No line may go out and the replace flag must stay down, since the user is still playing the
    // hand.
    EXPECT_TRUE(newLines().empty());
    EXPECT_FALSE(table().getIsReplaceRoomFlag());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, OptionMenuAfterTheHand,
    testing::Values(
        OptionAfterTheHandCase{"stand_up", "NotifyGameStandUp", GameLayer::kLeaveStandUp},
        OptionAfterTheHandCase{"change_table", "NotifyGameChangeRoom", GameLayer::kLeaveChangeRoom},
        OptionAfterTheHandCase{"back_to_the_lobby", "NotifyGameBackToLobby", GameLayer::kLeaveToLobby}),
    [](const testing::TestParamInfo<OptionAfterTheHandCase>& test) { return std::string(test.param.name); });

TEST_F(OptionMenu, StandingUpNowLeavesTheSeatsButtonsOff)
{
    openMenu(false);
    postNotice("NotifyOpenFaceMenu");
    // The turn's buttons are put up first, so that finding them off afterwards is the work of
    // standing up and not of the starting state.
    bar().menuSetting(UILayer::kMenuMyTurn);
    tap(kOptionStandPoint);
    EXPECT_TRUE(table().getWasClickStand());
    EXPECT_EQ(bar().getMenuState(), UILayer::kMenuHidden);
    EXPECT_FALSE(bar().getEmoticonButton()->isVisible());
    EXPECT_FALSE(bar().getBetButton()->isEnabled());
    // The menu's own stand item goes off as well, which blocks a second stand-up request from the
    // menu.
    EXPECT_FALSE(option().getStandItem()->isEnabled());
}

TEST_F(OptionMenu, ChangingTableNowClearsTheTableAndIgnoresASecondRequest)
{
    openMenu(false);
    tap(kOptionReplacePoint);
    // This flag marks the change as under way; the second request at the end is ignored while it
    // lasts.
    EXPECT_TRUE(table().getIsReplaceRoomFlag());
    EXPECT_TRUE(data().getFirstUpdateSeat());
    EXPECT_FALSE(option().getStandItem()->isEnabled());
    EXPECT_FALSE(option().getReplaceItem()->isEnabled());
    auto* alert = dynamic_cast<engine::BoxedString*>(posts().lastObject("NotifyGameSimpleAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getValue(), "正在更換房間");
    // Reading the lines also drains them, so the check after the second request starts from an
    // empty list.
    EXPECT_EQ(newLines(), std::vector<std::string>{"quickJoinP 2"});

    // Posted directly, because the disabled item would swallow a tap and the handler's own guard
    // would go untested.
    postNotice("NotifyGameChangeRoom");
    EXPECT_TRUE(newLines().empty()) << "a change of table is under way";
}

TEST_F(OptionMenu, StandUpAndChangeTableWaitForTheTable)
{
    // openMenu() is not used here, since it posts the two enabling notices whose absence is the
    // point.
    openBar();
    seatMe();
    tap(kBackPoint);
    advance(0.4);
    posts().clear();
    newLines();
    tap(kOptionStandPoint);
    tap(kOptionReplacePoint);
    EXPECT_TRUE(newLines().empty());
    // Counts are unsigned, so a sum of zero proves that neither notice was posted.
    EXPECT_EQ(posts().count("NotifyGameStandUp") + posts().count("NotifyGameChangeRoom"), 0u);
}

TEST_F(OptionMenu, ATapOutsideClosesTheMenuAndStillReachesTheTable)
{
    openMenu(false);
    // The money and the turn setting make the hit button usable, so the tap has something to
    // reach.
    setMoney(1000, 0);
    bar().menuSetting(UILayer::kMenuMyTurn);
    tap(kHitPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{"ST_HD hit"});
    // The notice is posted on closing too. openMenu() cleared the earlier ones, so the single
    // count belongs to this close.
    EXPECT_EQ(posts().count("NotifyOpenUIOptionMenu"), 1u);
    advance(0.25);
    EXPECT_FALSE(option().isVisible());
}

TEST_F(OptionMenu, ATapOnThePanelBesideTheItemsDoesNothing)
{
    openMenu(false);
    // The point lies on the panel but on no item. It must neither act nor count as a tap outside,
    // which would close the menu.
    tap(engine::Point{10, 200});
    EXPECT_TRUE(posts().names().empty());
    EXPECT_TRUE(option().isOpen());
}

TEST_F(OptionMenu, ATapOnTheOpenMenuIsNotTheTables)
{
    openMenu(false);
    // The decision bar under the menu's panel would otherwise take it.
    bar().menuSetting(UILayer::kMenuMyTurn);
    tap(kOptionLobbyPoint);
    // The count shows that the lobby item took the tap, although the decision bar lies beneath it.
    EXPECT_EQ(posts().count("NotifyGameBackToLobby"), 1u);
}

struct OptionCloseCase {
    const char* name;
    const char* notification;
};

class OptionMenuClose : public OptionMenu, public testing::WithParamInterface<OptionCloseCase> {};

TEST_P(OptionMenuClose, ShrinksIntoTheBackButton)
{
    openMenu(false);
    postNotice(GetParam().notification);
    // The menu is gone after 0.25 s, and by 0.4 s in all the back button must be visible and
    // enabled again.
    advance(0.25);
    EXPECT_FALSE(option().isVisible());
    advance(0.15);
    EXPECT_TRUE(bar().getBackButton()->isVisible());
    EXPECT_TRUE(bar().getBackButton()->isEnabled());
    // The first close posted its own notice, so the record is cleared before the second close is
    // counted.
    posts().clear();
    postNotice(GetParam().notification);
    EXPECT_EQ(posts().count("NotifyOpenUIOptionMenu"), 0u) << "a closed menu has nothing to close";
}

// The general dialog close must shut the menu in the same way as its own notice.
INSTANTIATE_TEST_SUITE_P(Notifications, OptionMenuClose,
                         testing::Values(OptionCloseCase{"close_option", "NotifyCloseOption"},
                                         OptionCloseCase{"close_game_dialog", "NotifyCloseGameDialog"}),
                         [](const testing::TestParamInfo<OptionCloseCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(OptionMenu, ClosingBeforeItHasGrownKeepsItClosed)
{
    openBar();
    tap(kBackPoint);
    // At 0.05 s the menu is still growing; openMenu() allows 0.4 s for that.
    advance(0.05);
    postNotice("NotifyCloseOption");
    // A full second leaves time for any unfinished step of the opening to run and wrongly bring
    // the menu back.
    advance(1);
    EXPECT_FALSE(option().isVisible());
    EXPECT_TRUE(bar().getBackButton()->isVisible());
}

} // namespace
