// What the window's events mean to the library: the mouse and each finger as touches, Escape as the back key.
#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace desktop {

class MessageBoxOverlay;

/// One report for the host's input entries (core/HostInput.h), or nothing.
struct WindowReport {
    enum class Kind { None, TouchDown, TouchMove, TouchUp, Key, Close };
    Kind kind = Kind::None;
    /// Frame pixels from the top-left corner (touches).
    float x = 0;
    float y = 0;
    /// The platform's key code (keys).
    int keyCode = 0;
    /// Which touch (touches): 0 for the mouse, 1 and up for fingers.
    int touchId = 0;
};

/// The window in window coordinates and its drawable in frame pixels (larger
/// on a display with more pixels per coordinate).
struct WindowSize {
    int width = 0;
    int height = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

/// Turns window events into reports: a press of the left button, a drag
/// while it is held and its release are the down, move and up of touch 0;
/// each finger on a touch screen is a touch of its own, numbered from 1 (the
/// lowest number no finger holds), and the mouse events the windowing system
/// makes up from fingers (and the finger events it makes up from the mouse)
/// give nothing, so a touch is never counted twice. Escape (or the back key)
/// is key 4, the menu key 82; a quit or a closed window is Close. While a
/// box is shown on `boxes`, a press anywhere closes it, and it, its drag and
/// its release give nothing. A drag or release of a press never seen gives
/// nothing either.
class WindowInput {
public:
    explicit WindowInput(MessageBoxOverlay& boxes) : boxes_(boxes) {}

    WindowReport translate(const SDL_Event& event, const WindowSize& size);

private:
    /// A press held now: the mouse's left button or one finger.
    struct Press {
        bool mouse = false;
        std::int64_t device = 0;
        std::int64_t finger = 0;
        int touchId = 0;
        /// It closed a box: its drag and release stay with the window.
        bool swallowed = false;
    };

    WindowReport pressDown(Press press, float x, float y);
    WindowReport pressMove(const Press& which, float x, float y);
    WindowReport pressUp(const Press& which, float x, float y);
    std::vector<Press>::iterator find(const Press& which);
    int freeFingerTouchId() const;

    MessageBoxOverlay& boxes_;
    std::vector<Press> presses_;
};

} // namespace desktop
