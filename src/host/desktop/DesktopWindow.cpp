/*
 * Opens an SDL window with an EGL-backed OpenGL ES 2 context and turns its events into the
 * library's touch and key entries. Events leave SDL's queue one at a time, WindowInput reads each
 * against the window's present sizes, and the report it returns picks the entry to call.
 * Transcript touches are pushed onto the same queue as mouse events and drained at once, so both
 * sources share one path. Instances come from open, which sets up the window, clock and input
 * mapping that the other methods rely on. A close report sets a flag that stays set.
 */
#include "host/desktop/DesktopWindow.h"

#include "core/HostInput.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/gl/GlContext.h"
#include "host/desktop/MessageBoxOverlay.h"
#include "host/desktop/Transcript.h"
#include "host/desktop/WindowInput.h"

#include <SDL.h>

#include <cmath>

namespace desktop {
DesktopWindow::DesktopWindow() = default;

std::unique_ptr<DesktopWindow> DesktopWindow::open(int width, int height, Pacing pacing, std::string& why)
{
    // The library asks EGL whether a context is current, so the window's
    // context must come from EGL, also on X11 (where Mesa gives ES 2 through it).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Nothing has been built yet, so this failure returns without running the destructor, whose
    // SDL_QuitSubSystem must pair with an init that succeeded.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no video (") + SDL_GetError() + ")";
        return nullptr;
    }
    // From here on each early return destroys this object, and the destructor undoes as much as
    // was made, with null members marking what was not.
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window->window_ = SDL_CreateWindow("Blackjack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window->window_) {
        why = std::string("no window (") + SDL_GetError() + ")";
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        why = std::string("no OpenGL ES 2 context (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL can make a context current that did not come from EGL; the second test catches that
    // case, which the library's own check would otherwise meet later.
    if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0 || !engine::gl::hasCurrentContext()) {
        why = "the window's context is not an EGL context current on this thread";
        return nullptr;
    }
    // A person's frames wait for the display's refresh; a fixed-step run draws as fast as it can.
    SDL_GL_SetSwapInterval(pacing == Pacing::Display ? 1 : 0);
    // A context of its own: nothing the library made in an earlier one lives in it.
    engine::gl::contextLost();
    // Set late in the set-up, so the first measured frame does not include the time spent creating
    // the window and context.
    window->lastCounter_ = SDL_GetPerformanceCounter();
    // The overlay comes before the input mapper, which is constructed with a reference to it; the
    // member order also destroys the mapper first.
    window->boxes_ = std::make_unique<MessageBoxOverlay>();
    window->input_ = std::make_unique<WindowInput>(*window->boxes_);
    return window;
}

DesktopWindow::~DesktopWindow()
{
    // The context is released and deleted while its window still exists, then the window goes, and
    // the video subsystem last.
    if (context_) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::handleEvents()
{
    SDL_Event event;
    // The loop runs until the queue is empty, so events queued behind a close are still handled
    // before false is returned.
    while (SDL_PollEvent(&event))
        handle(event);
    return !closed_;
}

void DesktopWindow::handle(const SDL_Event& event)
{
    // Window coordinates and drawable pixels can differ on a high-density display, and both sizes
    // can change, so they are asked for anew with each event.
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    SDL_GL_GetDrawableSize(window_, &size.drawableWidth, &size.drawableHeight);
    const WindowReport report = input_->translate(event, size);
    switch (report.kind) {
    case WindowReport::Kind::None:
        break;
    case WindowReport::Kind::TouchDown:
        app::touchDown(report.touchId, report.x, report.y);
        break;
    case WindowReport::Kind::TouchMove:
        app::touchMove(report.touchId, report.x, report.y);
        break;
    case WindowReport::Kind::TouchUp:
        app::touchUp(report.touchId, report.x, report.y);
        break;
    case WindowReport::Kind::Key:
        app::keyPressed(report.keyCode);
        break;
    case WindowReport::Kind::Close:
        closed_ = true;
        break;
    }
}

void DesktopWindow::push(SDL_Event& event)
{
    // Motion events pass through here too: SDL lays out timestamp and windowID alike in its button
    // and motion structures, so writing them through `button` fills both.
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

bool DesktopWindow::deliver(const TranscriptLine& line)
{
    std::optional<TouchText> touch = lineTouch(line);
    // The qualified name reaches the free function; a plain `deliver` here would find this method
    // and call itself.
    if (!touch) return desktop::deliver(line);
    // Frame pixels back to window coordinates, as the mouse would report them.
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    // With a window 480 wide and a drawable 960 wide, pixel 301 becomes 301 * 480 / 960 = 150.5
    // and rounds to 151. A drawable size of 0 skips the division and keeps the pixel value.
    const auto toWindow = [](float pixel, int window, int drawable) {
        // The mouse reports whole window coordinates: the nearest one.
        return static_cast<Sint32>(
            std::lround(drawable > 0 ? pixel * static_cast<float>(window) / drawable : pixel));
    };
    const Sint32 x = toWindow(touch->x, windowWidth, drawableWidth);
    const Sint32 y = toWindow(touch->y, windowHeight, drawableHeight);
    const auto button = [&](Uint32 type) {
        SDL_Event event{};
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        push(event);
    };
    switch (touch->phase) {
    case TouchPhase::Down:
        button(SDL_MOUSEBUTTONDOWN);
        break;
    case TouchPhase::Move: {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        push(event);
        break;
    }
    case TouchPhase::Up:
        button(SDL_MOUSEBUTTONUP);
        break;
    // Both events are queued before either is handled, so the press and the release reach the
    // input mapping in that order within one drain.
    case TouchPhase::Tap:
        button(SDL_MOUSEBUTTONDOWN);
        button(SDL_MOUSEBUTTONUP);
        break;
    case TouchPhase::Cancel:
        // A mouse has no cancel: the system takes the finger away itself.
        return desktop::deliver(line);
    }
    // At once, so a line lands between the same two frames as in the headless host.
    handleEvents();
    // True even if the drain also met a close event; closed_ keeps that for the next handleEvents
    // to report.
    return true;
}

double DesktopWindow::measureFrameDelta()
{
    const Uint64 now = SDL_GetPerformanceCounter();
    // Ticks divided by ticks per second: 160000 ticks at 10000000 per second give 0.016 s. Storing
    // the same `now` that was measured makes successive deltas add up without gaps.
    const double delta =
        static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return delta;
}

void DesktopWindow::present()
{
    SDL_GL_SwapWindow(window_);
}

} // namespace desktop
