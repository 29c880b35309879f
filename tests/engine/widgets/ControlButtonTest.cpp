// Control buttons: the events of scripted touches, cancellation, per-state looks, size, zoom and callbacks.
#include "engine/widgets/ControlButton.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"

#include "WidgetFixture.h"
#include "engine/input/InputProbes.h"

#include <functional>
#include <string>
#include <vector>

namespace {

/// Table rows print as their names.
using widget_test::PrintTo;

using engine::Color3B;
using engine::ControlButton;
using engine::ControlEvent;
using engine::ControlState;
using engine::Label;
using engine::Point;
using engine::RefPtr;
using engine::Scale9Sprite;
using engine::Size;
using engine::TouchDelegateEntry;
using engine::TouchDispatcher;
using widget_test::touchAt;
using widget_test::WidgetFixture;

TouchDispatcher* touches()
{
    return TouchDispatcher::getInstance();
}

// One mask with all seven events lets a single registration log everything the button sends, so an
// unexpected event shows up in the log too.
constexpr ControlEvent kEveryEvent = ControlEvent::TouchDown | ControlEvent::DragInside |
                                     ControlEvent::DragOutside | ControlEvent::TouchUpInside |
                                     ControlEvent::TouchUpOutside | ControlEvent::TouchCancel |
                                     ControlEvent::ValueChanged;

// Expects a single event. A combined mask matches no case and gives "?", which would make the
// comparison of logs fail visibly.
const char* eventName(ControlEvent event)
{
    switch (event) {
    case ControlEvent::TouchDown:
        return "down";
    case ControlEvent::DragInside:
        return "drag-inside";
    case ControlEvent::DragOutside:
        return "drag-outside";
    case ControlEvent::TouchUpInside:
        return "up-inside";
    case ControlEvent::TouchUpOutside:
        return "up-outside";
    case ControlEvent::TouchCancel:
        return "cancel";
    case ControlEvent::ValueChanged:
        return "value-changed";
    case ControlEvent::None:
        break;
    }
    return "?";
}

using Events = std::vector<std::string>;

/// A 100 x 40 button centred at (200, 200) of the running scene, so it covers
/// x 150..250 and y 180..220; every event it sends is logged by name.
class ButtonFixture : public WidgetFixture {
protected:
    // The base SetUp has to run first, since the scene that the button joins at the end comes from
    // it.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        button = ControlButton::create(Label::create("OK", "Sans", 16),
                                       Scale9Sprite::createWithSpriteFrameName("card_a.png"));
        ASSERT_NE(button, nullptr);
        button->setPreferredSize(Size{100, 40});
        button->setPosition(Point{200, 200});
        // The logger is added before the callbacks that single tests add, so an event is in the
        // log even when a later callback disables or removes the button.
        button->addTargetWithActionForControlEvents(
            [this](engine::Control* sender, ControlEvent event) {
                EXPECT_EQ(sender, button);
                events.push_back(eventName(event));
            },
            kEveryEvent);
        scene->addChild(button);
    }

public:
    static constexpr Point kInside{200, 200};
    // Still within the button, 10 short of its right edge and 5 short of its upper one, so a move
    // here changes the point but not the inside state.
    static constexpr Point kInsideToo{240, 215};
    // 50 past the right edge at x 250, at the same height as the centre.
    static constexpr Point kOutside{300, 200};

    ControlButton* button = nullptr;
    Events events;
};

// The registration follows the button: changes to priority and swallowing reach the existing
// entry, and turning touches off or leaving the scene drops it.
TEST_F(ButtonFixture, RegistersAtDefaultPriorityWithoutSwallowing)
{
    EXPECT_EQ(touches()->getEntry(button), (TouchDelegateEntry{engine::touch_priority::kDefault, false}));
    button->setSwallowsTouches(true);
    button->setTouchPriority(-5);
    EXPECT_EQ(touches()->getEntry(button), (TouchDelegateEntry{-5, true}));
    button->setTouchEnabled(false);
    EXPECT_FALSE(touches()->isRegistered(button));
    button->setTouchEnabled(true);
    EXPECT_TRUE(touches()->isRegistered(button));
    button->removeFromParent();
    EXPECT_FALSE(touches()->isRegistered(button));
}

TEST_F(ButtonFixture, ATapFiresTouchUpInsideOnceAndTheTouchGoesOnBelow)
{
    input_test::Log probeLog;
    input_test::TouchProbe below("below", probeLog);
    // The probe takes whatever reaches it at priority 10. Its log shows that the button claimed
    // the touch without keeping it from the others; the 0 is the touch id that tap() uses by
    // default.
    touches()->addTargetedDelegate(&below, 10, true);
    tap(kInside);
    EXPECT_EQ(events, (Events{"down", "up-inside"}));
    EXPECT_EQ(probeLog, (input_test::Log{"below began 0", "below ended 0"}));
    // The probe lives on the stack and the dispatcher is shared, so it must be taken out before it
    // is destroyed.
    touches()->removeDelegate(&below);
}

// --- Scripted touches ---

enum class Op { Began, Moved, Ended, Cancelled, Disable, CancelTracking, DisableTouches };

struct Step {
    Op op;
    // Left at its default by the steps that act on the button itself, such as {Op::Disable}, which
    // have no position.
    Point at{};
};

struct ScriptCase {
    const char* name;
    std::vector<Step> steps;
    Events events;
};

class ButtonScript : public ButtonFixture, public ::testing::WithParamInterface<ScriptCase> {};

// A drag event is expected only where a Moved step is given: TapInside releases at another point
// than it began and still logs just "down" and "up-inside". The last three rows stop the tracking
// from the button's side, which sends no "cancel"; only a cancel from the dispatcher does that.
const ScriptCase scriptCases[] = {
    {"TapInside",
     {{Op::Began, ButtonFixture::kInside}, {Op::Ended, ButtonFixture::kInsideToo}},
     {"down", "up-inside"}},
    {"DragOutsideThenRelease",
     {{Op::Began, ButtonFixture::kInside},
      {Op::Moved, ButtonFixture::kOutside},
      {Op::Ended, ButtonFixture::kOutside}},
     {"down", "drag-outside", "up-outside"}},
    {"DragOutAndBackThenRelease",
     {{Op::Began, ButtonFixture::kInside},
      {Op::Moved, ButtonFixture::kOutside},
      {Op::Moved, ButtonFixture::kInsideToo},
      {Op::Ended, ButtonFixture::kInsideToo}},
     {"down", "drag-outside", "drag-inside", "up-inside"}},
    {"BeganOutsideIsNotTaken",
     {{Op::Began, ButtonFixture::kOutside}, {Op::Ended, ButtonFixture::kInside}},
     {}},
    {"CancelledByTheDispatcher",
     {{Op::Began, ButtonFixture::kInside}, {Op::Cancelled, ButtonFixture::kInside}},
     {"down", "cancel"}},
    {"DisabledAfterBegan",
     {{Op::Began, ButtonFixture::kInside}, {Op::Disable}, {Op::Ended, ButtonFixture::kInside}},
     {"down"}},
    {"TrackingCancelledAfterBegan",
     {{Op::Began, ButtonFixture::kInside},
      {Op::CancelTracking},
      {Op::Moved, ButtonFixture::kInsideToo},
      {Op::Ended, ButtonFixture::kInside}},
     {"down"}},
    {"TouchesDisabledAfterBegan",
     {{Op::Began, ButtonFixture::kInside}, {Op::DisableTouches}, {Op::Ended, ButtonFixture::kInside}},
     {"down"}},
};

// Plays the steps of a row in order. The touch phases go through the dispatcher and the other
// steps call the button directly, as game code could in the middle of a touch.
TEST_P(ButtonScript, SendsExactlyTheseEventsAndEndsUnhighlighted)
{
    for (const Step& step : GetParam().steps) {
        switch (step.op) {
        case Op::Began:
            // Every phase uses id 1, so the steps of a row belong to one and the same finger.
            touches()->touchBegan(1, step.at);
            break;
        case Op::Moved:
            touches()->touchMoved(1, step.at);
            break;
        case Op::Ended:
            touches()->touchEnded(1, step.at);
            break;
        case Op::Cancelled:
            touches()->touchCancelled(1, step.at);
            break;
        case Op::Disable:
            button->setEnabled(false);
            break;
        case Op::CancelTracking:
            button->cancelTrackingTouch();
            break;
        case Op::DisableTouches:
            button->setTouchEnabled(false);
            break;
        }
    }
    // Comparing the whole vector checks the order and also that nothing extra was sent.
    EXPECT_EQ(events, GetParam().events);
    // Holds for every row, also where the touch was never claimed or was dropped halfway, so no
    // path may leave the button pressed.
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(button->isTrackingTouch());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonScript, ::testing::ValuesIn(scriptCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(ButtonFixture, HighlightFollowsTheFingerWhileTheTouchIsTracked)
{
    touches()->touchBegan(1, kInside);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getState(), ControlState::Highlighted);
    // Leaving the button drops the highlight but not the tracking; otherwise the move back could
    // not light it again.
    touches()->touchMoved(1, kOutside);
    EXPECT_FALSE(button->isHighlighted());
    touches()->touchMoved(1, kInside);
    EXPECT_TRUE(button->isHighlighted());
    touches()->touchEnded(1, kInside);
    EXPECT_EQ(button->getState(), ControlState::Normal);
}

TEST_F(ButtonFixture, CancellingTheTouchDropsTheHighlightAndTheNextTouchWorks)
{
    touches()->touchBegan(1, kInside);
    button->cancelTrackingTouch();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_DOUBLE_EQ(button->getScale(), 1) << "the zoom goes with the highlight";
    // The dispatcher still delivers the end of touch 1 after the button has let go of it, and this
    // must not count as a release.
    touches()->touchEnded(1, kInside);
    tap(kInside, 2);
    // The first "down" belongs to the cancelled touch, the other two entries to the tap with id 2.
    EXPECT_EQ(events, (Events{"down", "down", "up-inside"}));
}

TEST_F(ButtonFixture, ADisabledButtonTakesNoTouchAndShowsItsDisabledLook)
{
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    // The tap begins inside the button, so only the disabled state can keep the log empty.
    tap(kInside);
    EXPECT_TRUE(events.empty());
    button->setEnabled(true);
    tap(kInside, 1);
    EXPECT_EQ(events, (Events{"down", "up-inside"}));
}

TEST_F(ButtonFixture, AHiddenAncestorMakesItDecline)
{
    engine::Node* panel = engine::Node::create();
    scene->addChild(panel);
    // Holds the button while it has no parent between removeFromParent() and addChild(), when
    // nothing else may be keeping it alive.
    RefPtr<ControlButton> keep(button);
    button->removeFromParent();
    panel->addChild(button);
    // The button's own visible flag stays set, so the button has to look at its ancestors as well.
    panel->setVisible(false);
    const RefPtr<engine::Touch> touch = touchAt(1, kInside);
    EXPECT_FALSE(button->ccTouchBegan(touch.get()));
    panel->setVisible(true);
    EXPECT_TRUE(button->ccTouchBegan(touch.get()));
}

TEST_F(ButtonFixture, ForwardedTouchesWorkWithoutRegistration)
{
    // Takes the dispatcher out of play: from here on the test hands the phases to the button
    // itself, as a container that forwards touches would.
    button->setTouchEnabled(false);
    ASSERT_FALSE(touches()->isRegistered(button));
    const RefPtr<engine::Touch> touch = touchAt(7, kInside);
    ASSERT_TRUE(button->ccTouchBegan(touch.get()));
    // A second finger on the same spot, with its own id. It has to be refused while touch 7 is
    // tracked.
    const RefPtr<engine::Touch> other = touchAt(8, kInside);
    EXPECT_FALSE(button->ccTouchBegan(other.get())) << "one touch at a time";
    // Ending the refused touch must neither fire a release nor stop the tracking of touch 7, or
    // the two last events below would be missing.
    button->ccTouchEnded(other.get());
    // The touch object carries its own location, so it has to be moved before each forwarded phase
    // that should see the new point.
    touch->moveTo(kInsideToo);
    button->ccTouchMoved(touch.get());
    button->ccTouchEnded(touch.get());
    EXPECT_EQ(events, (Events{"down", "drag-inside", "up-inside"}));
}

TEST_F(ButtonFixture, DisablingFromTheTouchDownCallbackMeansTheReleaseFiresNothing)
{
    // Disabling inside the callback happens while the button is still handling the start of the
    // touch. The release that follows finds nothing tracked, so the log ends at "down".
    button->addTargetWithActionForControlEvents(
        [](engine::Control* sender, ControlEvent) { sender->setEnabled(false); }, ControlEvent::TouchDown);
    tap(kInside);
    EXPECT_EQ(events, (Events{"down"}));
    EXPECT_FALSE(button->isHighlighted());
}

// --- Per-state looks ---

class ButtonLooks : public ButtonFixture {
protected:
    void SetUp() override
    {
        ButtonFixture::SetUp();
        // The sprite given to create() is stored as the background of the normal state.
        normalBackground = button->getBackgroundSpriteForState(ControlState::Normal);
        pressedBackground = Scale9Sprite::createWithSpriteFrameName("card_b.png");
        // This background arrives after the preferred size was set, which lets the size test check
        // that late additions are stretched as well.
        button->setBackgroundSpriteForState(pressedBackground, ControlState::Highlighted);
        button->setTitleForState("Send", ControlState::Normal);
        button->setTitleForState("Sending", ControlState::Highlighted);
        button->setTitleColorForState(engine::colors::white, ControlState::Normal);
        button->setTitleColorForState(kGrey, ControlState::Highlighted);
    }
    // Asks the button each time, because the title node can differ from state to state. Gives null
    // if the node is not a Label.
    Label* titleLabel() const { return dynamic_cast<Label*>(button->getTitleLabel()); }

    static constexpr Color3B kGrey{166, 166, 166};
    Scale9Sprite* normalBackground = nullptr;
    Scale9Sprite* pressedBackground = nullptr;
};

TEST_F(ButtonLooks, TitleColourAndBackgroundSwitchWithTheState)
{
    ASSERT_NE(titleLabel(), nullptr);
    EXPECT_EQ(titleLabel()->getString(), "Send");
    // Both backgrounds exist side by side and only their visibility changes, so each switch is
    // checked on both.
    EXPECT_TRUE(normalBackground->isVisible());
    EXPECT_FALSE(pressedBackground->isVisible());

    touches()->touchBegan(1, kInside);
    EXPECT_EQ(button->getBackgroundSprite(), pressedBackground);
    EXPECT_TRUE(pressedBackground->isVisible());
    EXPECT_FALSE(normalBackground->isVisible());
    EXPECT_EQ(titleLabel()->getString(), "Sending");
    EXPECT_EQ(titleLabel()->getColor(), kGrey);
    // The dump names the state only when it is not the normal one, as the shorter text after the
    // release shows.
    EXPECT_EQ(button->dumpAttributes(), "title=\"Sending\" state=highlighted");

    touches()->touchEnded(1, kInside);
    EXPECT_EQ(titleLabel()->getString(), "Send");
    EXPECT_EQ(titleLabel()->getColor(), engine::colors::white);
    EXPECT_TRUE(normalBackground->isVisible());
    EXPECT_EQ(button->dumpAttributes(), "title=\"Send\"");
}

TEST_F(ButtonLooks, AStateWithoutItsOwnValuesUsesTheNormalOnes)
{
    // SetUp gave values to the normal and highlighted states only, so the disabled state has to
    // borrow all of its looks.
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentTitle(), "Send");
    EXPECT_EQ(button->getCurrentTitleColor(), engine::colors::white);
    EXPECT_EQ(button->getBackgroundSprite(), normalBackground);
    EXPECT_TRUE(normalBackground->isVisible());

    // The button is still disabled, so a title set for that state must appear at once, without a
    // change of state.
    button->setTitleForState("Wait", ControlState::Disabled);
    EXPECT_EQ(titleLabel()->getString(), "Wait");
    button->setEnabled(true);
    // The selected state has no title of its own either. It must fall back to the normal "Send"
    // and not keep the "Wait" shown last.
    button->setSelected(true);
    EXPECT_EQ(button->getState(), ControlState::Selected);
    EXPECT_EQ(titleLabel()->getString(), "Send");
}

TEST_F(ButtonLooks, ALabelNodePerStateShowsOnlyInItsState)
{
    // Made with empty text on purpose: the "Sending" it shows later is the title that SetUp set
    // for the highlighted state.
    Label* pressedLabel = Label::create("", "Sans:Bold", 16);
    button->setTitleLabelForState(pressedLabel, ControlState::Highlighted);
    // Has to be read before the highlight, while titleLabel() still gives the label of the normal
    // state.
    Label* normalLabel = titleLabel();
    EXPECT_FALSE(pressedLabel->isVisible());
    button->setHighlighted(true);
    EXPECT_EQ(button->getTitleLabel(), pressedLabel);
    EXPECT_TRUE(pressedLabel->isVisible());
    EXPECT_FALSE(normalLabel->isVisible());
    EXPECT_EQ(pressedLabel->getString(), "Sending");

    // Null takes the state's own label away. The button is still highlighted here, so the normal
    // label must come back into view right away.
    button->setTitleLabelForState(nullptr, ControlState::Highlighted);
    EXPECT_EQ(pressedLabel->getParent(), nullptr);
    EXPECT_EQ(button->getTitleLabel(), normalLabel);
    EXPECT_TRUE(normalLabel->isVisible());
}

TEST_F(ButtonLooks, EveryBackgroundIsStretchedToThePreferredSize)
{
    EXPECT_EQ(button->getContentSize(), (Size{100, 40}));
    EXPECT_EQ(normalBackground->getPreferredSize(), (Size{100, 40}));
    EXPECT_EQ(pressedBackground->getPreferredSize(), (Size{100, 40}));
    // (50, 20) is the middle of the 100 x 40 button, where the title is centred as well.
    EXPECT_EQ(pressedBackground->getPosition(), (Point{50, 20}));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), (Point{50, 20}));
    // A later change of size has to reach a background that was already stretched.
    button->setPreferredSize(Size{106, 28});
    EXPECT_EQ(normalBackground->getPreferredSize(), (Size{106, 28}));
}

TEST_F(ButtonFixture, WithoutAPreferredSizeTheTitleAndMarginsSizeTheButton)
{
    // An empty preferred size hands the sizing back to the title, the margins and the background.
    button->setPreferredSize(Size{});
    button->setMargins(10, 3);
    const Size title = button->getTitleLabel()->getContentSize();
    // Margins count on both sides, so 10 adds 20 to the width and 3 adds 6 to the height. The
    // height never drops below the 24 of the background.
    EXPECT_EQ(button->getContentSize(), (Size{title.width + 20, std::max(title.height + 6, 24.0)}));
    button->setMargins(0, 0);
    button->setTitleForState("", ControlState::Normal);
    EXPECT_EQ(button->getContentSize(), (Size{16, 24})) << "at least the background's own size";
}

// --- Zoom ---

TEST_F(ButtonFixture, ZoomsWhileHighlightedAndGetsItsOwnScaleBack)
{
    // Starts from a scale other than 1, so that the zoom has to build on the button's own scale:
    // 0.55 is a tenth more than 0.5. The release must return to 0.5, not to 1.
    button->setScale(0.5);
    touches()->touchBegan(1, kInside);
    EXPECT_DOUBLE_EQ(button->getScaleX(), 0.55);
    EXPECT_DOUBLE_EQ(button->getScaleY(), 0.55);
    touches()->touchEnded(1, kInside);
    EXPECT_DOUBLE_EQ(button->getScale(), 0.5);

    // With the zoom off, the same touch leaves the scale alone.
    button->setZoomOnTouchDown(false);
    touches()->touchBegan(2, kInside);
    EXPECT_DOUBLE_EQ(button->getScale(), 0.5);
    touches()->touchEnded(2, kInside);
}

TEST_F(ButtonFixture, SwitchingZoomOffWhileZoomedRestoresTheScale)
{
    touches()->touchBegan(1, kInside);
    // Switched off with the finger still down, so the scale has to return at once. The release
    // must not then change it a second time.
    button->setZoomOnTouchDown(false);
    EXPECT_DOUBLE_EQ(button->getScale(), 1);
    touches()->touchEnded(1, kInside);
    EXPECT_DOUBLE_EQ(button->getScale(), 1);
}

// --- Callbacks ---

TEST_F(ButtonFixture, CallbacksRunPerEventAndARemovedOneIsNotCalledAgain)
{
    std::vector<std::string> calls;
    // Captured by reference because the first callback is added before the second one has an id.
    // It reads the value only when the tap runs, and by then the id is assigned.
    int second = 0;
    button->addTargetWithActionForControlEvents(
        [&](engine::Control* sender, ControlEvent) {
            calls.push_back("first");
            sender->removeTarget(second);
        },
        ControlEvent::TouchUpInside);
    second = button->addTargetWithActionForControlEvents(
        [&](engine::Control*, ControlEvent) { calls.push_back("second"); },
        ControlEvent::TouchUpInside | ControlEvent::ValueChanged);
    tap(kInside);
    // Both callbacks wait for the same event and the first removes the second while that event is
    // being sent, so the second must be skipped even in this round.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    // The removed callback had also asked for this event. The count stays at 1, so one removal
    // covers its whole mask, while the log shows that the event itself still went out.
    button->sendActionsForControlEvents(ControlEvent::ValueChanged);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(events.back(), "value-changed");
}

TEST_F(ButtonFixture, SeveralEventsAtOnceRunInFlagOrder)
{
    // The mask keeps no order of its own, so "down" comes first although ValueChanged is written
    // first.
    button->sendActionsForControlEvents(ControlEvent::ValueChanged | ControlEvent::TouchDown);
    EXPECT_EQ(events, (Events{"down", "value-changed"}));
}

TEST_F(ButtonFixture, ACallbackMayRemoveTheButton)
{
    button->addTargetWithActionForControlEvents(
        [](engine::Control* sender, ControlEvent) { sender->removeFromParent(); },
        ControlEvent::TouchUpInside);
    tap(kInside);
    // Runs one more frame with the button already gone from the scene.
    frame();
    EXPECT_EQ(events, (Events{"down", "up-inside"}));
    // The button was the scene's only child.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
