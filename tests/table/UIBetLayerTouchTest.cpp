// The betting panel's touches: its buttons answer through it, and nothing that lands on the open strip
// reaches the table's menus below.
#include "UIBetLayerFixture.h"

#include "support/LayerTouchCounter.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/node/Layer.h"

namespace ui_bet_layer_test {

using table_art_test::CaseName;
using test_support::PrintTo;

// Puts a touch counter beneath the panel at the priority of the menus, so a test can tell a
// swallowed touch from one that went on to the table.
class UIBetLayerTouch : public UIBetLayerFixture {
protected:
    UIBetLayer& panelOverProbe(const Room& room = Room{})
    {
        // At menu priority the counter stands in for the table's own menus: whatever the panel
        // lets past it is counted in began.
        probe_ = testing_support::LayerTouchCounter::create(engine::touch_priority::kMenu);
        table().getParent()->addChild(probe_);
        UIBetLayer& panel = openPanel(room);
        frame();
        return panel;
    }

    /// A point of the strip, in the panel's own space, given as a share of its width and height.
    static engine::Point onStrip(const UIBetLayer& panel, double across, double up)
    {
        const engine::Rect box = panel.getBackground()->boundingBox();
        // The background's box is in the panel's space, while touches are given in world space.
        // Shares below 0 or above 1 give points beside the strip.
        return panel.convertToWorldSpace(
            engine::Point{box.origin.x + box.size.width * across, box.origin.y + box.size.height * up});
    }

    static engine::TouchDispatcher& touches() { return *engine::TouchDispatcher::getInstance(); }

    // Null until panelOverProbe has run; the counter hangs in the scene under the table's parent.
    testing_support::LayerTouchCounter* probe_ = nullptr;
};

struct ButtonTapCase {
    const char* name;
    Button button;
    std::int64_t amount;
    // How many lines the tap itself adds, counted from after the panel has opened.
    std::size_t linesSent;
};

class UIBetLayerButtonTap : public UIBetLayerTouch, public ::testing::WithParamInterface<ButtonTapCase> {};

// Taps a button in the middle of the strip's touch area and checks its effect, its lines and that
// the counter below saw nothing.
TEST_P(UIBetLayerButtonTap, ReachesTheButtonAndNothingBelow)
{
    const ButtonTapCase& row = GetParam();
    UIBetLayer& panel = panelOverProbe();
    const std::size_t sentBefore = sentLines().size();
    tap(buttonPoint(panel, row.button));
    EXPECT_EQ(panel.getBetMoney(), row.amount);
    EXPECT_EQ(sentLines().size(), sentBefore + row.linesSent);
    EXPECT_EQ(probe_->began, 0);
}

// The room's default small step is 100 and is already chosen, so the chips give 100 + 100 = 200,
// 100 + 500 = 600 and 100 + 1000 = 1100. Only confirming sends a line.
INSTANTIATE_TEST_SUITE_P(Buttons, UIBetLayerButtonTap,
                         ::testing::Values(ButtonTapCase{"Clean", Button::Clean, 0, 0},
                                           ButtonTapCase{"Confirm", Button::Confirm, 100, 1},
                                           ButtonTapCase{"SmallChip", Button::SmallChip, 200, 0},
                                           ButtonTapCase{"MiddleChip", Button::MiddleChip, 600, 0},
                                           ButtonTapCase{"LargeChip", Button::LargeChip, 1100, 0}),
                         CaseName{});

TEST_F(UIBetLayerTouch, DisabledChipSwallowsTheTapAndAddsNothing)
{
    // With 600 to spend, the step of 1000 is out of reach, so the large chip is disabled. A
    // disabled button must still keep the tap from the table.
    UIBetLayer& panel = panelOverProbe(Room{.money = 600});
    ASSERT_FALSE(panel.getButton(Button::LargeChip)->isEnabled());
    tap(buttonPoint(panel, Button::LargeChip));
    EXPECT_EQ(panel.getBetMoney(), 100);
    EXPECT_EQ(probe_->began, 0);
}

TEST_F(UIBetLayerTouch, StripKeepsTouchesOffTheButtons)
{
    UIBetLayer& panel = panelOverProbe();
    // A spot near the lower left corner of the strip that no button covers; the amount staying at
    // 100 confirms it.
    tap(onStrip(panel, 0.02, 0.1));
    EXPECT_EQ(probe_->began, 0);
    EXPECT_EQ(panel.getBetMoney(), 100);
}

TEST_F(UIBetLayerTouch, TouchesBesideTheStripGoThrough)
{
    UIBetLayer& panel = panelOverProbe();
    // The first tap lands half a strip's height above the panel, the second one hundredth of its
    // width to the left, so the edge is tested closely.
    tap(onStrip(panel, 0.5, 1.5));
    tap(onStrip(panel, -0.01, 0.5));
    EXPECT_EQ(probe_->began, 2);
}

TEST_F(UIBetLayerTouch, ClosedOrHiddenPanelLetsEverythingThrough)
{
    UIBetLayer& panel = panelOverProbe();
    // Worked out while the panel is open, to tap the same place on the screen again after the
    // button has slid away.
    const engine::Point chip = buttonPoint(panel, Button::LargeChip);
    panel.setVisible(false);
    tap(chip);
    EXPECT_EQ(probe_->began, 1);

    panel.setVisible(true);
    engine::NotificationCenter::getInstance()->postNotification("NotifyCloseUIBetLayer");
    advance(UIBetLayer::kSlideSeconds);
    tap(chip);
    // The point is computed anew and follows the button to where it now is, so neither the old nor
    // the new place may catch a touch: 1 + 2 = 3.
    tap(buttonPoint(panel, Button::LargeChip));
    EXPECT_EQ(probe_->began, 3);
    EXPECT_EQ(panel.getBetMoney(), 100);
}

// Uses the dispatcher step by step, because tap presses and lifts at one point. The button is
// judged by where the finger lifts, not by where it went down.
TEST_F(UIBetLayerTouch, LiftingOffTheButtonFiresNothing)
{
    UIBetLayer& panel = panelOverProbe();
    touches().touchBegan(1, buttonPoint(panel, Button::LargeChip));
    touches().touchMoved(1, onStrip(panel, 0.02, 0.1));
    touches().touchEnded(1, onStrip(panel, 0.02, 0.1));
    EXPECT_EQ(panel.getBetMoney(), 100);

    // Back on the button before lifting fires it.
    touches().touchBegan(2, buttonPoint(panel, Button::LargeChip));
    touches().touchMoved(2, onStrip(panel, 0.02, 0.1));
    touches().touchMoved(2, buttonPoint(panel, Button::LargeChip));
    touches().touchEnded(2, buttonPoint(panel, Button::LargeChip));
    EXPECT_EQ(panel.getBetMoney(), 1100);
    EXPECT_EQ(probe_->began, 0);
}

// The panel follows one finger at a time.
TEST_F(UIBetLayerTouch, SecondFingerIsSwallowedAndPressesNothing)
{
    UIBetLayer& panel = panelOverProbe();
    touches().touchBegan(1, buttonPoint(panel, Button::LargeChip));
    touches().touchBegan(2, buttonPoint(panel, Button::Clean));
    // Had the second finger pressed Clean, the amount would now be 0. The first finger is still
    // down, and its own lift then adds 1000 to the 100.
    touches().touchEnded(2, buttonPoint(panel, Button::Clean));
    EXPECT_EQ(panel.getBetMoney(), 100);
    touches().touchEnded(1, buttonPoint(panel, Button::LargeChip));
    EXPECT_EQ(panel.getBetMoney(), 1100);
    EXPECT_EQ(probe_->began, 0);
}

TEST_F(UIBetLayerTouch, CancelledTouchFiresNothingAndFreesThePanel)
{
    UIBetLayer& panel = panelOverProbe();
    touches().touchBegan(1, buttonPoint(panel, Button::LargeChip));
    touches().touchCancelled(1, buttonPoint(panel, Button::LargeChip));
    EXPECT_EQ(panel.getBetMoney(), 100);
    // If the cancelled touch still held the panel, this one would be swallowed as a second finger
    // and the amount would stay at 100 instead of 100 + 500.
    tap(buttonPoint(panel, Button::MiddleChip), 2);
    EXPECT_EQ(panel.getBetMoney(), 600);
}

} // namespace ui_bet_layer_test
