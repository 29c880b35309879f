// What the window's events mean to the library: a mouse as one finger, Escape as the back key.
#pragma once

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
};

/// Turns window events into reports: a press of the left button, a drag
/// while it is held and its release are a touch's down, move and up; Escape
/// (or the back key) is key 4, the menu key 82; a quit or a closed window is
/// Close. While a box is shown on `boxes`, a press anywhere closes it, and
/// it, its drag and its release give nothing.
class WindowInput {
public:
    explicit WindowInput(MessageBoxOverlay& boxes) : boxes_(boxes) {}

    /// `pixelsPerPoint` is the drawable's pixels per window coordinate (1
    /// unless the drawable is larger than the window).
    WindowReport translate(const SDL_Event& event, float pixelsPerPointX, float pixelsPerPointY);

private:
    MessageBoxOverlay& boxes_;
    /// The press that closed a box: its drag and release stay with the window.
    bool swallowingPress_ = false;
};

} // namespace desktop
