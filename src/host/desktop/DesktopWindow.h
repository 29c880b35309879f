// The desktop host's window: SDL2 with an OpenGL ES 2 context, whose mouse and keys reach the library as a
// device's touches and keys do.
#pragma once

#include <memory>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace desktop {

struct TranscriptLine;
class MessageBoxOverlay;
class WindowInput;

/// A window of the frame size with an OpenGL ES 2.0 context (8 stencil bits)
/// current on the calling thread while it lives, so the library draws into
/// its back buffer as into a device's surface.
///
/// Input takes the path a device's input takes: the events as WindowInput
/// reads them reach the host's input entries (core/HostInput.h), the mouse
/// as touch id 0.
class DesktopWindow {
public:
    /// How often frames are shown.
    enum class Pacing {
        /// At most at the display's refresh (a person watching on the real clock).
        Display,
        /// As soon as each is drawn (a fixed step, where only the frame count matters).
        Unpaced,
    };

    /// A window with a current context, or null with `why` set (no display,
    /// no OpenGL ES 2 through EGL).
    static std::unique_ptr<DesktopWindow> open(int width, int height, Pacing pacing, std::string& why);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Hands every event that came since the last call to the library; false
    /// once the person closed the window.
    bool handleEvents();
    /// Delivers a transcript line. A touch or tap becomes the mouse events a
    /// person's hand would make, handled at once, so a transcript goes
    /// through the same mapping as the mouse; other lines are delivered as
    /// the headless host delivers them. False as `deliver` gives.
    bool deliver(const TranscriptLine& line);
    /// Seconds since the previous call (the first: since the window opened), from SDL's performance counter.
    double measureFrameDelta();
    /// Shows the frame drawn (the back buffer becomes the front one).
    void present();

    /// The message boxes the window shows over the scene.
    MessageBoxOverlay& messageBoxes() { return *boxes_; }

private:
    DesktopWindow();
    void handle(const SDL_Event& event);
    void push(SDL_Event& event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool closed_ = false;
    unsigned long long lastCounter_ = 0;
    std::unique_ptr<MessageBoxOverlay> boxes_;
    std::unique_ptr<WindowInput> input_;
};

} // namespace desktop
