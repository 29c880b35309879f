// A node's registrations with the touch and keypad dispatchers, owned by the node.
#pragma once

#include "engine/input/Touch.h"

namespace engine {

/// What a node wishes from the touch dispatcher (enabled, priority,
/// swallowing) and whether it may have it now (the node is running).
///
/// The owner calls `enter()` from its `onEnter` and `exit()` from its
/// `onExit`; the delegate is registered exactly while both the wish and the
/// owner's run hold. A setter called while registered re-registers at once.
/// Destroying the registration unregisters the delegate, so a node that goes
/// away without exiting leaves nothing behind. Layers, menus, control buttons
/// and scroll views each hold one:
///
///     class Menu : public Node, public TouchDelegate {
///         TouchRegistration touch_{this, touch_priority::kMenu};
///         void onEnter() override { touch_.enter(); Node::onEnter(); }
///         void onExit() override { touch_.exit(); Node::onExit(); }
///     };
class TouchRegistration {
public:
    explicit TouchRegistration(TouchDelegate* delegate, int priority = touch_priority::kDefault,
                               bool swallowsTouches = true)
        : delegate_(delegate), priority_(priority), swallowsTouches_(swallowsTouches)
    {
    }
    ~TouchRegistration();
    TouchRegistration(const TouchRegistration&) = delete;
    TouchRegistration& operator=(const TouchRegistration&) = delete;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setPriority(int priority);
    int getPriority() const { return priority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    /// The owner started running: registers when enabled.
    void enter();
    /// The owner stopped running: unregisters; the wish stays for the next enter.
    void exit();
    bool isEntered() const { return entered_; }

private:
    void sync();

    TouchDelegate* delegate_;
    int priority_;
    bool swallowsTouches_;
    bool enabled_ = false;
    bool entered_ = false;
};

/// The same for the keypad: registered while enabled and the owner runs.
class KeypadRegistration {
public:
    explicit KeypadRegistration(KeypadDelegate* delegate) : delegate_(delegate) {}
    ~KeypadRegistration();
    KeypadRegistration(const KeypadRegistration&) = delete;
    KeypadRegistration& operator=(const KeypadRegistration&) = delete;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void enter();
    void exit();
    bool isEntered() const { return entered_; }

private:
    void sync();

    KeypadDelegate* delegate_;
    bool enabled_ = false;
    bool entered_ = false;
};

} // namespace engine
