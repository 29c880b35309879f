// Hands touches to targeted delegates by priority, with claiming and swallowing.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace engine {

/// How a delegate is registered: its priority and whether it swallows.
struct TouchDelegateEntry {
    int priority = touch_priority::kDefault;
    bool swallowsTouches = true;
    bool operator==(const TouchDelegateEntry&) const = default;
};

/// Targeted touch dispatch.
///
/// Delegates are asked in priority order, lower numbers first; at equal
/// priority the later registration is asked first. A delegate that claims a
/// touch in began receives its moved, ended and cancelled events, in the same
/// order; a claiming delegate that swallows stops the touch from reaching the
/// ones after it in began; a decline falls through to the next delegate in the
/// same dispatch. Delegates added or removed during a dispatch take effect
/// after it (a removed delegate is not called again, even in that dispatch).
/// Touches carry ids; events for an id that never began are ignored.
///
/// A began for an id that is still down means the host lost the touch's end:
/// the old touch is cancelled for its claimers first, then the new one begins.
/// A touch nobody claimed is forgotten at once, so its later phases are
/// ignored like those of an id that never began. A delegate that claims and
/// swallows but unregisters inside that began still stops the touch there
/// (a pop-up closed by a tap does not press what lies under it). The
/// dispatcher holds each touch while it is down; delegates retain it to keep
/// it longer.
class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();
    /// Null when none exists (never used yet, or destroyed).
    static TouchDispatcher* getInstanceIfExists();
    static void destroyInstance();

    /// Registers (or re-registers with new values) a delegate. Not retained.
    /// A re-registration with new values takes the delegate's new place as the
    /// latest registration at its priority and keeps the touches it claimed;
    /// one with the same values changes nothing.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    /// The delegate gets nothing more, not even the rest of the touches it claimed.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    /// Registration as it stands after the current dispatch, if one is running.
    bool isRegistered(const TouchDelegate* delegate) const;
    std::optional<TouchDelegateEntry> getEntry(const TouchDelegate* delegate) const;
    /// Stops delivering touches at all (input still arrives, nothing is
    /// dispatched). Switching off cancels the touches in progress for their
    /// claimers; their later phases are ignored.
    void setDispatchEvents(bool dispatch);
    bool isDispatchEvents() const { return dispatchEvents_; }
    /// Touches down and claimed by someone.
    std::size_t getActiveTouchCount() const { return touches_.size(); }

    /// The four phases, in design points. Called by the host glue, the desktop
    /// host and tests (through `touchDownPixels` etc. for frame pixels).
    void touchBegan(int id, Point designLocation);
    void touchMoved(int id, Point designLocation);
    void touchEnded(int id, Point designLocation);
    void touchCancelled(int id, Point designLocation);

    /// The same from frame pixels (top-left origin), converted by the director's view.
    void touchDownPixels(int id, Point pixel);
    void touchMovePixels(int id, Point pixel);
    void touchUpPixels(int id, Point pixel);
    void touchCancelPixels(int id, Point pixel);

private:
    enum class Phase { Moved, Ended, Cancelled };

    struct Handler {
        TouchDelegate* delegate = nullptr;
        TouchDelegateEntry entry;
        /// Identifies the registration; a re-registration keeps it, so claims survive.
        std::uint64_t serial = 0;
        /// Set when removed during a dispatch; the handler is dropped after it.
        bool removed = false;
    };
    struct PendingAdd {
        TouchDelegate* delegate = nullptr;
        TouchDelegateEntry entry;
    };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        /// Serials of the claiming handlers, in the order they claimed.
        std::vector<std::uint64_t> claimers;
    };
    /// Counts nested dispatches; the outermost one applies deferred changes on leaving.
    class DispatchScope;

    TouchDispatcher() = default;

    void deliver(Phase phase, int id, Point designLocation);
    void deliverTo(Phase phase, ActiveTouch& active);
    void cancelAll();
    Handler* liveHandler(std::uint64_t serial);
    Handler* findHandler(const TouchDelegate* delegate);
    const Handler* findHandler(const TouchDelegate* delegate) const;
    void apply(TouchDelegate* delegate, TouchDelegateEntry entry);
    void insertSorted(Handler handler);
    void flushDeferred();
    void dropStaleClaims();

    std::vector<Handler> handlers_;
    std::vector<PendingAdd> pending_;
    std::map<int, ActiveTouch> touches_;
    std::uint64_t nextSerial_ = 0;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

/// Hands the back and menu keys to every registered keypad delegate, in
/// registration order; delegates added or removed during a delivery take
/// effect after it (a removed delegate is not called again, even in that
/// delivery; an added one first hears the next key).
class KeypadDispatcher {
public:
    static KeypadDispatcher* getInstance();
    /// Null when none exists (never used yet, or destroyed).
    static KeypadDispatcher* getInstanceIfExists();
    static void destroyInstance();

    /// Appends the delegate; a delegate already registered keeps its place. Not retained.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    /// Registration as it stands after the current delivery, if one is running.
    bool isRegistered(const KeypadDelegate* delegate) const;

    /// The platform's key codes: 4 back, 82 menu; others are ignored.
    void keyPressed(int keyCode);
    void backClicked();
    void menuClicked();

    static constexpr int kKeyBack = 4;
    static constexpr int kKeyMenu = 82;

private:
    struct Entry {
        KeypadDelegate* delegate = nullptr;
        bool removed = false;
    };

    KeypadDispatcher() = default;

    void deliver(void (KeypadDelegate::*key)());

    std::vector<Entry> entries_;
    std::vector<KeypadDelegate*> pending_;
    int deliveryDepth_ = 0;
};

} // namespace engine
