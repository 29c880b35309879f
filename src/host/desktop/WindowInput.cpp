#include "host/desktop/WindowInput.h"

#include "host/desktop/MessageBoxOverlay.h"

#include <SDL.h>

namespace desktop {
namespace {

constexpr int kBackKey = 4;
constexpr int kMenuKey = 82;

WindowReport touch(WindowReport::Kind kind, int x, int y, float pixelsPerPointX, float pixelsPerPointY)
{
    return {kind, static_cast<float>(x) * pixelsPerPointX, static_cast<float>(y) * pixelsPerPointY, 0};
}

} // namespace

WindowReport WindowInput::translate(const SDL_Event& event, float pixelsPerPointX, float pixelsPerPointY)
{
    switch (event.type) {
    case SDL_QUIT:
        return {WindowReport::Kind::Close};
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return {WindowReport::Kind::Close};
        return {};
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return {};
        if (boxes_.isShowing()) {
            boxes_.dismiss();
            swallowingPress_ = true;
            return {};
        }
        return touch(WindowReport::Kind::TouchDown, event.button.x, event.button.y, pixelsPerPointX,
                     pixelsPerPointY);
    case SDL_MOUSEMOTION:
        if (!(event.motion.state & SDL_BUTTON_LMASK) || swallowingPress_) return {};
        return touch(WindowReport::Kind::TouchMove, event.motion.x, event.motion.y, pixelsPerPointX,
                     pixelsPerPointY);
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return {};
        if (swallowingPress_) {
            swallowingPress_ = false;
            return {};
        }
        return touch(WindowReport::Kind::TouchUp, event.button.x, event.button.y, pixelsPerPointX,
                     pixelsPerPointY);
    case SDL_KEYDOWN:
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
