// The control: a node with states, events with callbacks, and its own touch registration.
#pragma once

#include "engine/input/InputRegistration.h"
#include "engine/input/Touch.h"
#include "engine/node/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

/// Events a control sends; they combine as bit flags.
enum class ControlEvent : std::uint32_t {
    None = 0,
    /// A touch began on the control.
    TouchDown = 1u << 0,
    /// The tracked touch moved and is on the control.
    DragInside = 1u << 1,
    /// The tracked touch moved and is off the control.
    DragOutside = 1u << 2,
    /// The tracked touch lifted on the control.
    TouchUpInside = 1u << 3,
    /// The tracked touch lifted off the control.
    TouchUpOutside = 1u << 4,
    /// The dispatcher cancelled the tracked touch.
    TouchCancel = 1u << 5,
    /// The control's value changed (sent by the control's owner or subclass).
    ValueChanged = 1u << 6,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b)
{
    return static_cast<ControlEvent>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

/// True when `events` includes `event`.
constexpr bool hasControlEvent(ControlEvent events, ControlEvent event)
{
    return (static_cast<std::uint32_t>(events) & static_cast<std::uint32_t>(event)) != 0;
}

/// What a control looks like now. Disabled wins over highlighted, which wins
/// over selected.
enum class ControlState { Normal, Highlighted, Disabled, Selected };

class Control;

/// Called with the control and the one event that happened.
using ControlCallback = std::function<void(Control* sender, ControlEvent event)>;

/// Base of touchable controls (buttons).
///
/// Touches: a running control whose touches are enabled (the default) is
/// registered with the touch dispatcher at its priority
/// (`touch_priority::kDefault` unless set), not swallowing unless set. The
/// touch methods are public so a panel can forward touches by hand; they work
/// whether or not the control is registered. A control follows one touch at a
/// time. Disabling the control or its touches, leaving the scene, or
/// `cancelTrackingTouch` drops that touch: the control loses its highlight and
/// fires nothing, now or when the finger lifts.
///
/// Colour and opacity cascade to the control's children; the anchor is the centre.
class Control : public Node, public TouchDelegate {
public:
    Control();

    /// A disabled control shows its disabled state and takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    ControlState getState() const;

    /// Calls `callback` for each of `events` from now on; returns an id for `removeTarget`.
    int addTargetWithActionForControlEvents(ControlCallback callback, ControlEvent events);
    void removeTarget(int id);
    void removeAllTargets() { targets_.clear(); }
    /// Calls the callbacks of each event in `events`, event by event (in the
    /// order of the flags), callbacks in the order they were added. A callback
    /// removed during the calls is not called afterwards; one added is first
    /// called for the next event sent. The control stays alive throughout.
    void sendActionsForControlEvents(ControlEvent events);

    /// Registers or unregisters at once while running; switching off drops a
    /// touch in progress.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touch_.isEnabled(); }
    void setTouchPriority(int priority) { touch_.setPriority(priority); }
    int getTouchPriority() const { return touch_.getPriority(); }
    void setSwallowsTouches(bool swallows) { touch_.setSwallowsTouches(swallows); }
    bool isSwallowsTouches() const { return touch_.isSwallowsTouches(); }

    /// True when the touch's location lies on the control (its content
    /// rectangle, edges included, in its own space).
    bool isTouchInside(const Touch* touch) const;
    bool isTrackingTouch() const { return trackedTouch_.has_value(); }
    /// Cancels the touch on the control: it loses its highlight and fires
    /// nothing; the rest of that touch is ignored.
    virtual void cancelTrackingTouch();

    void onEnter() override;
    void onExit() override;

protected:
    /// Called whenever the state changed; subclasses show the state's look.
    virtual void needsLayout() {}
    void startTracking(const Touch& touch) { trackedTouch_ = touch.getId(); }
    void stopTracking() { trackedTouch_.reset(); }
    bool isTracking(const Touch* touch) const { return touch && trackedTouch_ == touch->getId(); }

private:
    struct Target {
        int id = 0;
        ControlEvent events = ControlEvent::None;
        std::shared_ptr<const ControlCallback> callback;
    };

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    std::optional<int> trackedTouch_;
    std::vector<Target> targets_;
    int nextTargetId_ = 0;
    TouchRegistration touch_{this, touch_priority::kDefault, false};
};

} // namespace engine
