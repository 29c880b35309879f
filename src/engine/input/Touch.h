// One finger on the screen: its id and where it is, in design points.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

/// A touch as delegates see it. Locations are design points (converted from
/// frame pixels by the view); the same object follows the finger from began
/// to ended or cancelled.
class Touch : public RefCounted {
public:
    Touch(int id, Point location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    /// Where the finger is now, in design points (world space).
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    /// Moves the touch (the dispatcher does this on every move).
    void moveTo(Point location)
    {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point location_;
    Point previous_;
    Point start_;
};

/// A targeted touch delegate. `ccTouchBegan` claims the touch by returning
/// true; only a claimer receives the touch's moved, ended and cancelled events.
/// Widgets (menus, buttons, scroll views) implement it so that a panel may
/// also forward touches to them by hand.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch) = 0;
    virtual void ccTouchMoved(Touch* /*touch*/) {}
    virtual void ccTouchEnded(Touch* /*touch*/) {}
    virtual void ccTouchCancelled(Touch* /*touch*/) {}
};

/// A delegate for the back and menu keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

/// Default touch priorities (lower is asked first). A screen's own value wins.
namespace touch_priority {
inline constexpr int kMenu = -128;
inline constexpr int kDefault = 0;
/// A modal dialog without a value of its own: ahead of every table overlay.
inline constexpr int kModalDialog = -200;
} // namespace touch_priority

} // namespace engine
