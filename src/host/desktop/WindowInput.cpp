/*
 * Translates SDL events into touch, key and close reports, scaling positions from window units to
 * frame pixels. Each press goes through one list of held presses: a down adds an entry, a move
 * looks it up and a release removes it, so the touch id chosen at the down serves the whole press.
 * A down that comes while a message box shows dismisses the box and marks its entry, which
 * silences the rest of that press.
 */
#include "host/desktop/WindowInput.h"

#include "host/desktop/MessageBoxOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr int kBackKey = 4;
constexpr int kMenuKey = 82;
/// The mouse is one finger, the one a device numbers first.
constexpr int kMouseTouchId = 0;

// A drawable 1600 wide in a window 800 wide gives 2. A size of zero on either side gives 1, which
// also avoids a division by zero.
float perPoint(int drawable, int window)
{
    return window > 0 && drawable > 0 ? static_cast<float>(drawable) / static_cast<float>(window) : 1.0f;
}

/// A finger's place, reported from 0 to 1 across the window, in frame pixels.
float fingerPixels(float normalised, int window, int drawable)
{
    // Half way across that window is 0.5 * 800 * 2 = 800 pixels. Note that the two sizes come in
    // the opposite order to perPoint's.
    return std::clamp(normalised, 0.0f, 1.0f) * static_cast<float>(window) * perPoint(drawable, window);
}

} // namespace

// Compares only what identifies a press; `touchId` and `swallowed` are left out, since the
// caller's `which` does not carry them.
std::vector<WindowInput::Press>::iterator WindowInput::find(const Press& which)
{
    return std::find_if(presses_.begin(), presses_.end(), [&](const Press& held) {
        return held.mouse == which.mouse && held.device == which.device && held.finger == which.finger;
    });
}

int WindowInput::freeFingerTouchId() const
{
    // With fingers 1 and 3 held this gives 2. The loop ends because the list is finite; swallowed
    // presses keep their numbers taken too.
    for (int id = kMouseTouchId + 1;; ++id) {
        if (std::none_of(presses_.begin(), presses_.end(),
                         [id](const Press& held) { return !held.mouse && held.touchId == id; }))
            return id;
    }
}

WindowReport WindowInput::pressDown(Press press, float x, float y)
{
    // A second down of a press held (a lost release) starts it anew.
    if (auto held = find(press); held != presses_.end()) presses_.erase(held);
    // Chosen after the stale entry is gone, so a restarted finger does not block its own old
    // number.
    press.touchId = press.mouse ? kMouseTouchId : freeFingerTouchId();
    // Remembered in the entry before the box is dismissed: the drag and release come later, when
    // the overlay can no longer tell that this press closed it.
    press.swallowed = boxes_.isShowing();
    presses_.push_back(press);
    if (press.swallowed) {
        boxes_.dismiss();
        return {};
    }
    return {WindowReport::Kind::TouchDown, x, y, 0, press.touchId};
}

WindowReport WindowInput::pressMove(const Press& which, float x, float y)
{
    const auto held = find(which);
    if (held == presses_.end() || held->swallowed) return {};
    return {WindowReport::Kind::TouchMove, x, y, 0, held->touchId};
}

WindowReport WindowInput::pressUp(const Press& which, float x, float y)
{
    const auto held = find(which);
    if (held == presses_.end()) return {};
    // Copied because erase invalidates `held`. A swallowed press is erased as well, which frees
    // its number.
    const Press press = *held;
    presses_.erase(held);
    if (press.swallowed) return {};
    return {WindowReport::Kind::TouchUp, x, y, 0, press.touchId};
}

WindowReport WindowInput::translate(const SDL_Event& event, const WindowSize& size)
{
    const float perPointX = perPoint(size.drawableWidth, size.width);
    const float perPointY = perPoint(size.drawableHeight, size.height);
    // Device and finger stay 0, so each mouse event finds the same entry; the `mouse` flag keeps
    // it apart from a finger with those ids.
    const Press mouse{.mouse = true};
    switch (event.type) {
    case SDL_QUIT:
        return {WindowReport::Kind::Close};
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return {WindowReport::Kind::Close};
        return {};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return {};
        const float x = static_cast<float>(event.button.x) * perPointX;
        const float y = static_cast<float>(event.button.y) * perPointY;
        return event.type == SDL_MOUSEBUTTONDOWN ? pressDown(mouse, x, y) : pressUp(mouse, x, y);
    }
    case SDL_MOUSEMOTION:
        if (!(event.motion.state & SDL_BUTTON_LMASK) || event.motion.which == SDL_TOUCH_MOUSEID) return {};
        return pressMove(mouse, static_cast<float>(event.motion.x) * perPointX,
                         static_cast<float>(event.motion.y) * perPointY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& finger = event.tfinger;
        // std::clamp lets a NaN through, so such a place must be dropped before it is scaled.
        if (finger.touchId == SDL_MOUSE_TOUCHID || !std::isfinite(finger.x) || !std::isfinite(finger.y))
            return {};
        const Press which{.device = finger.touchId, .finger = finger.fingerId};
        const float x = fingerPixels(finger.x, size.width, size.drawableWidth);
        const float y = fingerPixels(finger.y, size.height, size.drawableHeight);
        if (event.type == SDL_FINGERDOWN) return pressDown(which, x, y);
        if (event.type == SDL_FINGERMOTION) return pressMove(which, x, y);
        return pressUp(which, x, y);
    }
    case SDL_KEYDOWN:
        // A key held down repeats its event; only the first one counts as a press.
        if (event.key.repeat) return {};
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            return {WindowReport::Kind::Key, 0, 0, kBackKey};
        if (event.key.keysym.sym == SDLK_MENU || event.key.keysym.sym == SDLK_APPLICATION)
            return {WindowReport::Kind::Key, 0, 0, kMenuKey};
        return {};
    default:
        return {};
    }
}

} // namespace desktop
