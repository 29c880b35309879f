// The control: state, event callbacks and touch registration.
#include "engine/widgets/Control.h"

#include "engine/base/RefPtr.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {

// Keeps a control's enabled, selected and highlighted flags and reduces them to one state, calling
// needsLayout after each change so that a subclass can redraw. Events go to stored callbacks
// through sendActionsForControlEvents. Touch handling is shared: subclasses record the touch they
// follow in trackedTouch_, while disabling, switching touches off or leaving the scene clears it
// here through cancelTrackingTouch.
Control::Control()
{
    setAnchorPoint(Point{0.5, 0.5});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    touch_.setEnabled(true);
}

void Control::setEnabled(bool enabled)
{
    if (!enabled) cancelTrackingTouch();
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected)
{
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    needsLayout();
}

ControlState Control::getState() const
{
    if (!enabled_) return ControlState::Disabled;
    if (highlighted_) return ControlState::Highlighted;
    if (selected_) return ControlState::Selected;
    return ControlState::Normal;
}

int Control::addTargetWithActionForControlEvents(ControlCallback callback, ControlEvent events)
{
    const int id = ++nextTargetId_;
    if (callback && events != ControlEvent::None) {
        targets_.push_back(Target{id, events, std::make_shared<const ControlCallback>(std::move(callback))});
    }
    // An id is used up even when nothing was stored, so passing it to removeTarget later is
    // harmless.
    return id;
}

void Control::removeTarget(int id)
{
    std::erase_if(targets_, [id](const Target& target) { return target.id == id; });
}

void Control::sendActionsForControlEvents(ControlEvent events)
{
    // A callback may drop the last outside reference to this control; this one keeps members valid
    // until the loops finish.
    RefPtr<Control> keep(this);
    // Flags 9 (TouchDown and TouchUpInside) send 1, then 8. The test for zero ends the loop if the
    // top bit is set and the shift overflows.
    for (std::uint32_t bit = 1; bit != 0 && bit <= static_cast<std::uint32_t>(events); bit <<= 1) {
        const auto event = static_cast<ControlEvent>(bit);
        if (!hasControlEvent(events, event)) continue;
        // Callbacks may add or remove targets, which would invalidate iterators into targets_.
        // Iterating over a copy avoids that, and the id lookup below skips targets removed
        // meanwhile.
        const std::vector<Target> snapshot = targets_;
        for (const Target& target : snapshot) {
            if (!hasControlEvent(target.events, event)) continue;
            const bool live = std::any_of(targets_.begin(), targets_.end(),
                                          [&](const Target& t) { return t.id == target.id; });
            if (live) (*target.callback)(this, event);
        }
    }
}

void Control::setTouchEnabled(bool enabled)
{
    if (!enabled) cancelTrackingTouch();
    touch_.setEnabled(enabled);
}

bool Control::isTouchInside(const Touch* touch) const
{
    if (!touch) return false;
    const std::optional<Point> local = convertToNodeSpace(touch->getLocation());
    return local && Rect{Point{}, getContentSize()}.containsPoint(*local);
}

void Control::cancelTrackingTouch()
{
    const bool wasTracking = trackedTouch_.has_value();
    trackedTouch_.reset();
    // Tracking is already cleared here, so an overridden setHighlighted sees no touch in progress.
    // A highlight set by hand is removed too.
    if (wasTracking || highlighted_) setHighlighted(false);
}

void Control::onEnter()
{
    touch_.enter();
    Node::onEnter();
}

void Control::onExit()
{
    cancelTrackingTouch();
    touch_.exit();
    Node::onExit();
}

} // namespace engine
