// The bar's side buttons and the back key: the betting panel, the emoticon
// panel, the rules pop-up and the way into the option menu.
#include "ActionBarFixture.h"

#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/services/Analytics.h"
#include "settings/SettingIntroLayer.h"
#include "social/EmoticonsLayer.h"
#include "table/PlayersLayer.h"
#include "table/UIBetLayer.h"
#include "table/UIOptionLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace action_bar_test;

// Follows the button through both halves of its exchange with the panel: it vanishes on the tap
// and pops back on the panel's notification.
TEST_F(ActionBarTable, TheBetButtonOpensThePanelAndPopsBackWhenItCloses)
{
    openBar();
    // Drops what opening the bar posted, so that the list holds the tap's posts alone.
    posts().clear();
    tap(kBetPoint);
    EXPECT_EQ(posts().names(), std::vector<std::string>{"NotifyOpenUIBetLayer"});
    auto* open = dynamic_cast<engine::BoxedBool*>(posts().posts().at(0).object.get());
    ASSERT_NE(open, nullptr);
    // The panel is asked to open without its hint.
    EXPECT_FALSE(open->getValue());
    EXPECT_EQ(bar().getBetButton()->getScale(), 0);

    postNotice("NotifyOpenBetMenu");
    // The pop overshoots in three steps: 1.2 after 0.2 seconds, 0.8 after 0.3 and the resting size
    // after 0.35.
    advance(0.2);
    EXPECT_NEAR(bar().getBetButton()->getScale(), 1.2, 1e-9);
    advance(0.1);
    EXPECT_NEAR(bar().getBetButton()->getScale(), 0.8, 1e-9);
    advance(0.05);
    EXPECT_NEAR(bar().getBetButton()->getScale(), 1, 1e-9);
}

TEST_F(ActionBarTable, TheBetButtonFollowsTheTable)
{
    openBar();
    postNotice("NotifyEnableBetMenu", engine::BoxedBool::create(false));
    // Removes the disabling notice itself, which the recorder has also caught.
    posts().clear();
    tap(kBetPoint);
    EXPECT_TRUE(posts().names().empty());
    postNotice("NotifyEnableBetMenu", engine::BoxedBool::create(true));
    tap(kBetPoint);
    // The list was not cleared this time, so the enabling notice comes before the tap's own post.
    EXPECT_EQ(posts().names(), (std::vector<std::string>{"NotifyEnableBetMenu", "NotifyOpenUIBetLayer"}));
}

TEST_F(ActionBarTable, TheEmoticonButtonAppearsBesideTheUsersSeat)
{
    openBar();
    EXPECT_FALSE(bar().getEmoticonButton()->isVisible());
    postNotice("NotifyOpenFaceMenu");
    const engine::Point seat = players().getPlayerPointByPos(kMySeat);
    // The button's place is derived from the user's seat, 50 to its right, so it moves along if
    // the seat's point changes.
    const engine::Point button{seat.x + 50, seat.y};
    EXPECT_EQ(bar().getEmoticonButton()->getPosition(), button);
    // Called for its side effect: it hands over the earlier lines, so the next call returns only
    // what the tap sent.
    newLines();
    tap(button);
    EXPECT_EQ(newLines(), std::vector<std::string>{"moods_backpack"});
    // The panel was created with the bar and is merely shown by the tap, not built again.
    EXPECT_EQ(standIns().callsOf(bar().getEmoticonsLayer()), (std::vector<std::string>{"create", "show"}));
}

TEST_F(ActionBarTable, TheRulesButtonAddsTheRulesPopUp)
{
    openBar();
    tap(kRulesPoint);
    SettingIntroLayer* rules = nullptr;
    // The pop-up is looked for by type among the bar's direct children.
    for (engine::Node* child : bar().getChildren()) {
        if (auto* found = dynamic_cast<SettingIntroLayer*>(child)) rules = found;
    }
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getType(), 0);
    // A cast to a reference throws if the analytics in use is not the recording one, so a wrong
    // setup fails loudly instead of passing.
    const auto& analytics = dynamic_cast<const engine::RecordingAnalytics&>(engine::getAnalytics());
    ASSERT_FALSE(analytics.calls().empty());
    EXPECT_EQ(analytics.calls().back().text, "gamerules");
}

TEST_F(ActionBarTable, TheBarsChildrenAreItsPanels)
{
    openBar();
    EXPECT_EQ(bar().getBetLayer()->getParent(), &bar());
    EXPECT_EQ(bar().getEmoticonsLayer()->getParent(), &bar());
    EXPECT_EQ(bar().getOptionLayer()->getParent(), &bar());
}

// The two controls take turns: one shrinks away before the other grows, in both directions.
TEST_F(ActionBarTable, TheBackButtonGivesWayToTheOptionMenuAndReturnsWhenItCloses)
{
    openBar();
    UIOptionLayer& option = *bar().getOptionLayer();
    tap(kBackPoint);
    // The back button needs 0.15 seconds to go, and the option menu another 0.25 to reach full
    // size.
    advance(0.15);
    EXPECT_FALSE(bar().getBackButton()->isVisible());
    EXPECT_TRUE(option.isVisible());
    advance(0.25);
    EXPECT_NEAR(option.getScale(), 1, 1e-9);

    tap(kOptionClosePoint);
    // Right after the tap the button may be hidden or merely disabled; what it must not be is
    // ready for another tap.
    EXPECT_FALSE(bar().getBackButton()->isEnabled() && bar().getBackButton()->isVisible());
    // The same times in reverse: 0.25 for the menu to leave, then 0.15 for the button to grow and
    // become usable.
    advance(0.25);
    EXPECT_FALSE(option.isVisible());
    EXPECT_TRUE(bar().getBackButton()->isVisible());
    advance(0.15);
    EXPECT_NEAR(bar().getBackButton()->getScale(), 1, 1e-9);
    EXPECT_TRUE(bar().getBackButton()->isEnabled());
}

} // namespace
