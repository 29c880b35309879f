// Drag-aware buttons: taps fire, drags along the list's direction cancel, and registration follows the flags.
#include "toolkit/MvControlButton.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Table rows print as their names.
using engine::ControlEvent;
using engine::Point;
using engine::RefPtr;
using engine::ScrollViewDirection;
using engine::Size;
using engine::TouchDispatcher;
using toolkit_test::PrintTo;

/// A 100 x 40 button centred at (200, 200): it covers x 150..250, y 180..220.
constexpr Point kCentre{200, 200};

// Puts one button with a label and a background on the scene and counts its TouchUpInside events.
// The tests compare that count with the number of presses that should have gone through.
class MvControlButtonTest : public toolkit_test::ToolkitWidgetFixture {
protected:
    void SetUp() override
    {
        ToolkitWidgetFixture::SetUp();
        button = MvControlButton::create(engine::Label::create("OK", "Sans", 12),
                                         engine::Scale9Sprite::createWithSpriteFrameName("common_badge.png"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null button.
        ASSERT_NE(button, nullptr);
        button->setPreferredSize(Size{100, 40});
        button->setPosition(kCentre);
        button->addTargetWithActionForControlEvents([this](engine::Control*, ControlEvent) { ++fired; },
                                                    ControlEvent::TouchUpInside);
        // From here on the scene holds the button; the fixture's pointer is a plain one and does
        // not own it.
        scene->addChild(button);
    }

    static TouchDispatcher* touches() { return TouchDispatcher::getInstance(); }

    MvControlButton* button = nullptr;
    int fired = 0;
};

// A tap has no movement, so it must fire even with a direction set that would cancel a sideways
// drag.
TEST_F(MvControlButtonTest, ATapFires)
{
    button->setDirection(ScrollViewDirection::Horizontal);
    tap(kCentre);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(MvControlButtonTest, InAPanelPoppingInFromScale0ATapMissesUntilThePanelHasASize)
{
    engine::Node* panel = engine::Node::create();
    panel->setPosition({300, 100});
    // At scale 0 the whole panel shrinks to a point and its transform has no true inverse, so a
    // screen point cannot be mapped back into the button's space.
    panel->setScale(0);
    scene->addChild(panel);
    button->removeFromParentAndCleanup(false);
    panel->addChild(button);
    panel->runAction(engine::ScaleTo::create(0.3, 1));
    // The button's middle in its own space, taken as a screen point: where a
    // flat panel's stand-in inverse would find it.
    const Point middle{50, 20};
    tap(middle);
    EXPECT_EQ(fired, 0) << "scale 0: the button is nowhere";
    // One frame of the 0.3 s action gives the panel a size. At scale s the button is drawn around
    // (300 + 200s, 100 + 200s), so the point (50, 20) remains a miss.
    frame();
    tap(middle);
    EXPECT_EQ(fired, 0);
    // The same middle, converted through the panel's current scale, is where the button really is
    // on screen, and there the tap counts.
    tap(button->convertToWorldSpace(middle));
    EXPECT_EQ(fired, 1) << "where it is drawn";
}

// One row: the move is an offset from the button's centre. It must stay within 50 sideways and 20
// up or down, or a press that is not cancelled would end off the button and not fire; {45, 15}
// ends at (245, 215), still inside.
struct DragCase {
    const char* name;
    ScrollViewDirection direction;
    Point move;
    bool cancels;
};

class MvControlButtonDrag : public MvControlButtonTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MvControlButtonDrag, CancelsOnlyAlongTheScrollDirection)
{
    const DragCase& c = GetParam();
    button->setDirection(c.direction);
    const Point moved = kCentre + c.move;
    touches()->touchBegan(0, kCentre);
    // Makes sure that the press was taken, so a missing highlight after the move is the work of
    // the cancel.
    ASSERT_TRUE(button->isHighlighted());
    touches()->touchMoved(0, moved);
    // The limit is exclusive: an offset of 5 along the scroll direction passes, 6 cancels. With
    // Both, the axes are judged one by one, since {5, -5} passes although it is about 7 long.
    EXPECT_EQ(button->isDragCancelled(), c.cancels);
    // A cancel takes the highlight away; otherwise the move changes nothing.
    EXPECT_EQ(button->isHighlighted(), !c.cancels);
    touches()->touchEnded(0, moved);
    EXPECT_EQ(fired, c.cancels ? 0 : 1);
    EXPECT_FALSE(button->isHighlighted());
}

// Every move ends on the button, so a button that does not cancel fires.
INSTANTIATE_TEST_SUITE_P(
    Table, MvControlButtonDrag,
    ::testing::Values(DragCase{"HorizontalSidewaysRight", ScrollViewDirection::Horizontal, {6, 0}, true},
                      DragCase{"HorizontalSidewaysLeft", ScrollViewDirection::Horizontal, {-6, 0}, true},
                      DragCase{"HorizontalExactlyFive", ScrollViewDirection::Horizontal, {5, 0}, false},
                      DragCase{"HorizontalIgnoresVertical", ScrollViewDirection::Horizontal, {0, 15}, false},
                      DragCase{"VerticalDown", ScrollViewDirection::Vertical, {0, -6}, true},
                      DragCase{"VerticalIgnoresSideways", ScrollViewDirection::Vertical, {40, 0}, false},
                      DragCase{"BothSideways", ScrollViewDirection::Both, {6, 0}, true},
                      DragCase{"BothUp", ScrollViewDirection::Both, {0, 6}, true},
                      DragCase{"BothWithinTolerance", ScrollViewDirection::Both, {5, -5}, false},
                      DragCase{"NoneNeverCancels", ScrollViewDirection::None, {45, 15}, false}),
    [](const ::testing::TestParamInfo<DragCase>& test) { return std::string(test.param.name); });

// The cancel has to be remembered until the press ends. The 10 units sideways trigger it, and
// coming back to an offset of 0 must not bring the highlight or the tap back.
TEST_F(MvControlButtonTest, ACancelledPressStaysCancelledWhenTheFingerComesBack)
{
    button->setDirection(ScrollViewDirection::Horizontal);
    touches()->touchBegan(0, kCentre);
    touches()->touchMoved(0, kCentre + Point{10, 0});
    touches()->touchMoved(0, kCentre);
    EXPECT_FALSE(button->isHighlighted());
    touches()->touchEnded(0, kCentre);
    EXPECT_EQ(fired, 0);
    // The next press is a fresh one.
    tap(kCentre, 1);
    // The count of one belongs to the second press alone, as the first was required to leave it at
    // 0.
    EXPECT_EQ(fired, 1);
}

TEST_F(MvControlButtonTest, DirectionNoneIsTheDefaultAndAMoveKeepsTheHighlight)
{
    EXPECT_EQ(button->getDirection(), ScrollViewDirection::None);
    touches()->touchBegan(0, kCentre);
    // The engine's own moved handling does not run: the highlight stays with the finger off the button.
    touches()->touchMoved(0, Point{400, 400});
    EXPECT_TRUE(button->isHighlighted());
    touches()->touchEnded(0, Point{400, 400});
    // The finger lifts at (400, 400), far off the button, so the end is no TouchUpInside even
    // though the highlight was kept until then.
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(MvControlButtonTest, AnotherTouchForwardedByHandDoesNotCancelThePress)
{
    button->setDirection(ScrollViewDirection::Horizontal);
    touches()->touchBegan(0, kCentre);
    // adopt takes over the reference that new creates, so the touch is freed when this pointer
    // goes out of scope.
    const auto stranger = RefPtr<engine::Touch>::adopt(new engine::Touch(7, Point{0, 0}));
    stranger->moveTo(Point{300, 0});
    // Goes straight to the button, past the dispatcher. The touch moved 300 units sideways, far
    // beyond the limit of 5, so the press survives only because this is not the touch that began
    // it.
    button->ccTouchMoved(stranger.get());
    EXPECT_TRUE(button->isHighlighted());
    touches()->touchEnded(0, kCentre);
    EXPECT_EQ(fired, 1);
}

// Each change must reach the dispatcher while the button is already registered, so the entry is
// fetched again after every setter.
TEST_F(MvControlButtonTest, RegistrationFollowsTheSwallowFlagAndPriority)
{
    auto entry = touches()->getEntry(button);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry->swallowsTouches);
    EXPECT_EQ(entry->priority, engine::touch_priority::kDefault);

    button->setSwallowTouch(false);
    EXPECT_FALSE(button->isSwallowTouch());
    entry = touches()->getEntry(button);
    ASSERT_TRUE(entry.has_value());
    EXPECT_FALSE(entry->swallowsTouches);

    button->setTouchPriority(-130);
    entry = touches()->getEntry(button);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->priority, -130);
    // Changing the priority must not bring the default swallowing back; the flag set earlier has
    // to survive the new registration.
    EXPECT_FALSE(entry->swallowsTouches);
}

/// A delegate under the button that records whether it saw the touch.
struct Below : engine::TouchDelegate {
    // Never reset, so a test has to check for false before it sends the touch that should arrive.
    bool began = false;
    bool ccTouchBegan(engine::Touch*) override { return began = true; }
};

TEST_F(MvControlButtonTest, ASwallowingButtonKeepsTheTouchFromWhatLiesBelow)
{
    Below below;
    // Priority 10 puts the delegate behind the button, so it is asked only about touches that the
    // button lets through.
    touches()->addTargetedDelegate(&below, 10, false);
    tap(kCentre);
    EXPECT_FALSE(below.began);
    button->setSwallowTouch(false);
    tap(kCentre, 1);
    EXPECT_TRUE(below.began);
    // The button fires for both taps: swallowing decides what others hear, not whether the button
    // reacts.
    EXPECT_EQ(fired, 2);
    // The delegate lives on the stack, so it must leave the dispatcher before the function
    // returns. The checks above are EXPECTs, which let the test reach this line even when one
    // fails.
    touches()->removeDelegate(&below);
}

// One row: kind picks the create overload in the switch below, where 0 is the background alone, 1
// is label and background, and any other value is the title.
struct CreateCase {
    const char* name;
    int kind;
};

// Derives from the general widget fixture, since each row creates its own button and needs neither
// the shared one nor its counter.
class MvControlButtonCreate : public toolkit_test::ToolkitWidgetFixture,
                              public ::testing::WithParamInterface<CreateCase> {};

TEST_P(MvControlButtonCreate, EveryCreationSwallowsWithDirectionNone)
{
    MvControlButton* made = nullptr;
    switch (GetParam().kind) {
    case 0:
        made = MvControlButton::create(engine::Scale9Sprite::createWithSpriteFrameName("common_badge.png"));
        break;
    case 1:
        made = MvControlButton::create(engine::Label::create("A", "Sans", 10),
                                       engine::Scale9Sprite::createWithSpriteFrameName("common_badge.png"));
        break;
    default:
        made = MvControlButton::create("Title", "Sans", 12);
        break;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isSwallowTouch());
    // The two getters have similar names but are asked separately: both must report swallowing
    // straight from creation.
    EXPECT_TRUE(made->isSwallowsTouches());
    EXPECT_EQ(made->getDirection(), ScrollViewDirection::None);
    EXPECT_TRUE(diagnostics().empty());
}

// The numbers must match the switch in the test, where an unknown one would silently run the title
// case.
INSTANTIATE_TEST_SUITE_P(Table, MvControlButtonCreate,
                         ::testing::Values(CreateCase{"Background", 0}, CreateCase{"LabelAndBackground", 1},
                                           CreateCase{"Title", 2}),
                         [](const ::testing::TestParamInfo<CreateCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
