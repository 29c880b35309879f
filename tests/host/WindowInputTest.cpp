// The window's events as the library receives them: the left button and each finger as touches, keys as the
// platform's codes, and a shown message box keeping a whole press to itself.
#include "support/EngineFixture.h"

#include "host/desktop/MessageBoxOverlay.h"
#include "host/desktop/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = desktop::WindowReport::Kind;

// The parameter "which" is the button's number. It does not go into SDL's field of the same name,
// which tells the mouse an event came from.
SDL_Event button(Uint32 type, Uint8 which, int x, int y)
{
    SDL_Event event{};
    event.button.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Takes a mask of the buttons held during the move, such as SDL_BUTTON_LMASK for a drag, and 0 for
// a mouse that just passes over.
SDL_Event motion(Uint32 buttons, int x, int y)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.state = buttons;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

/// A finger of the first touch device, at a place from 0 to 1 across the window.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7)
{
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat other than 0 marks a key press that the system repeats while the key is held.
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
    // Built from boxes, which therefore has to stay declared above it: members are constructed in
    // the order of their declaration.
    desktop::WindowInput input{boxes};

    // The window's size in coordinates, then the size of its drawable in pixels. They are equal
    // here, so positions come through unscaled.
    static constexpr desktop::WindowSize kWindow{640, 360, 640, 360};
    /// A display with two pixels a window coordinate.
    static constexpr desktop::WindowSize kDenseWindow{640, 360, 1280, 720};

    desktop::WindowReport translate(const SDL_Event& event) { return input.translate(event, kWindow); }
};

TEST_F(WindowInputTest, TheLeftButtonIsAFingerInFramePixels)
{
    desktop::WindowReport down =
        input.translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), kDenseWindow);
    EXPECT_EQ(down.kind, Kind::TouchDown);
    EXPECT_EQ(down.x, 20) << "a drawable twice the window's size";
    EXPECT_EQ(down.y, 40);
    EXPECT_EQ(translate(motion(SDL_BUTTON_LMASK, 11, 21)).kind, Kind::TouchMove);
    // The scale comes from the size passed with this call. The press was read with the dense
    // window, yet the release at 12, 22 is not doubled.
    desktop::WindowReport up = translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22));
    EXPECT_EQ(up.kind, Kind::TouchUp);
    EXPECT_EQ(up.x, 12);
    EXPECT_EQ(up.y, 22);

    EXPECT_EQ(translate(motion(0, 30, 30)).kind, Kind::None) << "a mouse passing over is no finger";
    EXPECT_EQ(translate(motion(SDL_BUTTON_RMASK, 30, 30)).kind, Kind::None);
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 30)).kind, Kind::None);
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 30)).kind, Kind::None);
}

TEST_F(WindowInputTest, EachFingerIsATouchOfItsOwnInFramePixels)
{
    desktop::WindowReport first = input.translate(finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f), kDenseWindow);
    EXPECT_EQ(first.kind, Kind::TouchDown);
    EXPECT_EQ(first.touchId, 1) << "the mouse is touch 0";
    EXPECT_EQ(first.x, 320) << "a quarter of the way across 640 coordinates of two pixels";
    EXPECT_EQ(first.y, 360);
    const desktop::WindowReport second = translate(finger(SDL_FINGERDOWN, 200, 1, 0));
    EXPECT_EQ(second.kind, Kind::TouchDown);
    EXPECT_EQ(second.touchId, 2);
    // The far edge, 1, maps to the full width of 640 and not to 639.
    EXPECT_EQ(second.x, 640);
    EXPECT_EQ(second.y, 0);
    const desktop::WindowReport moved = translate(finger(SDL_FINGERMOTION, 100, 0.5f, 0.5f));
    EXPECT_EQ(moved.kind, Kind::TouchMove);
    EXPECT_EQ(moved.touchId, 1);
    EXPECT_EQ(moved.x, 320);
    const desktop::WindowReport lifted = translate(finger(SDL_FINGERUP, 100, 0.5f, 0.5f));
    EXPECT_EQ(lifted.kind, Kind::TouchUp);
    EXPECT_EQ(lifted.touchId, 1);
    // Finger 100 has lifted and given back number 1 while finger 200 still holds 2, so the new
    // finger 300 gets 1.
    EXPECT_EQ(translate(finger(SDL_FINGERDOWN, 300, 0.1f, 0.1f)).touchId, 1) << "the lowest number free";
    EXPECT_EQ(translate(finger(SDL_FINGERUP, 200, 1, 0)).touchId, 2);
    // 2.0 lies a whole window beyond the right edge and must come out as 640, not 1280.
    EXPECT_EQ(translate(finger(SDL_FINGERDOWN, 200, 2.0f, -1.0f)).x, 640) << "kept within the window";

    // Without a press the finger has no touch number, so there is nothing to report its move or
    // its release under.
    EXPECT_EQ(translate(finger(SDL_FINGERMOTION, 400, 0.5f, 0.5f)).kind, Kind::None) << "never down";
    EXPECT_EQ(translate(finger(SDL_FINGERUP, 400, 0.5f, 0.5f)).kind, Kind::None);
    // NaN compares false with both limits, so keeping a value in range does not catch it. The
    // press is dropped instead.
    EXPECT_EQ(translate(finger(SDL_FINGERDOWN, 500, std::nanf(""), 0.5f)).kind, Kind::None);
}

TEST_F(WindowInputTest, WhatTheSystemMakesUpFromAFingerOrTheMouseCountsOnce)
{
    // A finger's press and the left-button press made up from it.
    EXPECT_EQ(translate(finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f)).kind, Kind::TouchDown);
    SDL_Event madeUp = button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 180);
    // SDL puts this id on mouse events it makes from a finger. The id tells them apart, since
    // their position is as plausible as a real mouse's.
    madeUp.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_EQ(translate(madeUp).kind, Kind::None);
    SDL_Event madeUpMotion = motion(SDL_BUTTON_LMASK, 321, 181);
    madeUpMotion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_EQ(translate(madeUpMotion).kind, Kind::None);
    madeUp.button.type = SDL_MOUSEBUTTONUP;
    EXPECT_EQ(translate(madeUp).kind, Kind::None);
    // The ignored button release must not have ended the finger's own touch, which is still down
    // here.
    EXPECT_EQ(translate(finger(SDL_FINGERUP, 100, 0.5f, 0.5f)).kind, Kind::TouchUp);

    // The mouse's press and the finger made up from it.
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)).kind, Kind::TouchDown);
    // The other direction: a finger event made from the mouse carries SDL_MOUSE_TOUCHID as its
    // touch device.
    EXPECT_EQ(translate(finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)).kind, Kind::None);
    EXPECT_EQ(translate(finger(SDL_FINGERUP, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)).kind, Kind::None);
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10)).kind, Kind::TouchUp);
}

struct KeyCase {
    SDL_Keycode code;
    Uint8 repeat;
    Kind kind;
    int keyCode;
};

TEST_F(WindowInputTest, EscapeIsTheBackKeyAndTheMenuKeyTheMenuKeyOncePerPress)
{
    // 4 and 82 are Android's KEYCODE_BACK and KEYCODE_MENU. The repeated Escape gives nothing, so
    // holding the key counts as one press, and a report of no kind keeps keyCode at 0.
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
    // The type sits at the start of the members of the SDL_Event union, so setting it through
    // window sets it for the whole event.
    closed.window.type = SDL_WINDOWEVENT;
    closed.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(translate(closed).kind, Kind::Close);
    // Window events share one type, so the kind of window event has to be looked at as well: a
    // redraw must not end the game.
    closed.window.event = SDL_WINDOWEVENT_EXPOSED;
    EXPECT_EQ(translate(closed).kind, Kind::None);
}

TEST_F(WindowInputTest, APressOnAShownBoxClosesItAndNeitherItsDragNorItsReleaseReachTheGame)
{
    boxes.show("The connection is lost.", "Network", "OK");
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)).kind, Kind::None);
    EXPECT_FALSE(boxes.isShowing());
    // The box is already gone, so asking whether one is showing no longer helps. translate has to
    // remember that this press was taken until its release, or the game would get a drag and a
    // release without a press.
    EXPECT_EQ(translate(motion(SDL_BUTTON_LMASK, 6, 6)).kind, Kind::None);
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 6, 6)).kind, Kind::None);

    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 7)).kind, Kind::TouchDown)
        << "the next press is the game's again";
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 7)).kind, Kind::TouchUp);

    boxes.show("The table is closed.", "Table", "OK");
    EXPECT_EQ(translate(finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f)).kind, Kind::None)
        << "a finger closes it too";
    EXPECT_FALSE(boxes.isShowing());
    EXPECT_EQ(translate(finger(SDL_FINGERMOTION, 100, 0.6f, 0.5f)).kind, Kind::None);
    EXPECT_EQ(translate(finger(SDL_FINGERUP, 100, 0.6f, 0.5f)).kind, Kind::None);
    // The lift has ended the withheld press, so the same finger id starts a new touch that belongs
    // to the game.
    EXPECT_EQ(translate(finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f)).kind, Kind::TouchDown);
}

} // namespace
