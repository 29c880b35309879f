// The window's events as the library receives them: the left button as a finger, keys as the platform's
// codes, and a shown message box keeping a whole press to itself.
#include "support/EngineFixture.h"

#include "host/desktop/MessageBoxOverlay.h"
#include "host/desktop/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Kind = desktop::WindowReport::Kind;

SDL_Event button(Uint32 type, Uint8 which, int x, int y)
{
    SDL_Event event{};
    event.button.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(Uint32 buttons, int x, int y)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.state = buttons;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event key(SDL_Keycode code, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

class WindowInputTest : public testing_support::EngineFixture {
protected:
    desktop::MessageBoxOverlay boxes;
    desktop::WindowInput input{boxes};

    desktop::WindowReport translate(const SDL_Event& event) { return input.translate(event, 1, 1); }
};

TEST_F(WindowInputTest, TheLeftButtonIsAFingerInFramePixels)
{
    desktop::WindowReport down = input.translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), 2, 2);
    EXPECT_EQ(down.kind, Kind::TouchDown);
    EXPECT_EQ(down.x, 20) << "a drawable twice the window's size";
    EXPECT_EQ(down.y, 40);
    EXPECT_EQ(translate(motion(SDL_BUTTON_LMASK, 11, 21)).kind, Kind::TouchMove);
    desktop::WindowReport up = translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22));
    EXPECT_EQ(up.kind, Kind::TouchUp);
    EXPECT_EQ(up.x, 12);
    EXPECT_EQ(up.y, 22);

    EXPECT_EQ(translate(motion(0, 30, 30)).kind, Kind::None) << "a mouse passing over is no finger";
    EXPECT_EQ(translate(motion(SDL_BUTTON_RMASK, 30, 30)).kind, Kind::None);
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 30)).kind, Kind::None);
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 30)).kind, Kind::None);
}

struct KeyCase {
    SDL_Keycode code;
    Uint8 repeat;
    Kind kind;
    int keyCode;
};

TEST_F(WindowInputTest, EscapeIsTheBackKeyAndTheMenuKeyTheMenuKeyOncePerPress)
{
    const KeyCase cases[] = {
        {SDLK_ESCAPE, 0, Kind::Key, 4},       {SDLK_AC_BACK, 0, Kind::Key, 4}, {SDLK_MENU, 0, Kind::Key, 82},
        {SDLK_APPLICATION, 0, Kind::Key, 82}, {SDLK_ESCAPE, 1, Kind::None, 0}, {SDLK_a, 0, Kind::None, 0},
    };
    for (const KeyCase& c : cases) {
        const desktop::WindowReport report = translate(key(c.code, c.repeat));
        EXPECT_EQ(report.kind, c.kind) << SDL_GetKeyName(c.code) << " repeat " << int(c.repeat);
        EXPECT_EQ(report.keyCode, c.keyCode) << SDL_GetKeyName(c.code);
    }
}

TEST_F(WindowInputTest, AQuitOrAClosedWindowEndsIt)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translate(quit).kind, Kind::Close);
    SDL_Event closed{};
    closed.window.type = SDL_WINDOWEVENT;
    closed.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(translate(closed).kind, Kind::Close);
    closed.window.event = SDL_WINDOWEVENT_EXPOSED;
    EXPECT_EQ(translate(closed).kind, Kind::None);
}

TEST_F(WindowInputTest, APressOnAShownBoxClosesItAndNeitherItsDragNorItsReleaseReachTheGame)
{
    boxes.show("The connection is lost.", "Network", "OK");
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)).kind, Kind::None);
    EXPECT_FALSE(boxes.isShowing());
    EXPECT_EQ(translate(motion(SDL_BUTTON_LMASK, 6, 6)).kind, Kind::None);
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 6, 6)).kind, Kind::None);

    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 7)).kind, Kind::TouchDown)
        << "the next press is the game's again";
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 7)).kind, Kind::TouchUp);
}

} // namespace
