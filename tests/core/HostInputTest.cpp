/*
 * Feeds raw touches and key codes to the app's entry points and checks what the engine's
 * dispatchers deliver. A listener in the fixture is registered with both dispatchers and records
 * each event, so one list shows kind, touch id, position and order. Input sent before the library
 * has started has to vanish; afterwards pixels counted from the top left arrive as design points
 * counted from the bottom left.
 */
#include "core/HostInput.h"

#include "engine/input/TouchDispatcher.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using engine::Point;
using engine::Touch;

struct Event {
    std::string what;
    int id;
    Point at;
};

/// Hears every touch ahead of the game's own delegates without taking it
/// from them, and every key.
class Listener : public engine::TouchDelegate, public engine::KeypadDelegate {
public:
    bool ccTouchBegan(Touch* touch) override { return record("began", touch); }
    void ccTouchMoved(Touch* touch) override { record("moved", touch); }
    void ccTouchEnded(Touch* touch) override { record("ended", touch); }
    void ccTouchCancelled(Touch* touch) override { record("cancelled", touch); }
    void keyBackClicked() override { events.push_back({"back", 0, {}}); }
    void keyMenuClicked() override { events.push_back({"menu", 0, {}}); }

    std::vector<Event> events;

private:
    bool record(const char* what, const Touch* touch)
    {
        events.push_back({what, touch->getId(), touch->getLocation()});
        // True claims the touch, so that its later moves and its end are delivered too.
        return true;
    }
};

class HostInput : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::TouchDispatcher::getInstance()->addTargetedDelegate(&listener, INT_MIN, false);
        engine::KeypadDispatcher::getInstance()->addDelegate(&listener);
    }
    void TearDown() override
    {
        // The dispatchers were handed the address of a fixture member, so both must forget it
        // before the listener is destroyed.
        engine::TouchDispatcher::getInstance()->removeDelegate(&listener);
        engine::KeypadDispatcher::getInstance()->removeDelegate(&listener);
        GameFixture::TearDown();
    }

    Listener listener;
};

TEST_F(HostInput, NothingArrivesBeforeStartUp)
{
    app::touchDown(1, 10, 10);
    app::touchMove(1, 20, 20);
    app::touchUp(1, 20, 20);
    app::touchCancel(1, 20, 20);
    app::keyPressed(4);
    app::keyPressed(82);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(HostInput, TouchesArriveInDesignPointsAndKeysByTheirCodes)
{
    startLibrary(1280, 720); // design 512 x 288 at a scale of 2.5, all of it visible
    app::touchDown(3, 0, 0);
    app::touchMove(3, 640, 360);
    app::touchUp(3, 1280, 720);
    app::touchDown(4, 1280, 0);
    // x is 1270.5 / 2.5 = 508.2, and y is flipped: 288 - 10 / 2.5 = 284.
    app::touchCancel(4, 1270.5f, 10);
    // Code 24 has no row in the expected list: it must produce no event, while 4 gives "back" and
    // 82 gives "menu".
    app::keyPressed(24);
    app::keyPressed(4);
    app::keyPressed(82);

    const std::vector<Event> expected{
        {"began", 3, {0, 288}},   {"moved", 3, {256, 144}},       {"ended", 3, {512, 0}},
        {"began", 4, {512, 288}}, {"cancelled", 4, {508.2, 284}}, {"back", 0, {}},
        {"menu", 0, {}}};
    // Fatal on a mismatch, because the loop below indexes both lists.
    ASSERT_EQ(listener.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listener.events[i].what, expected[i].what) << i;
        EXPECT_EQ(listener.events[i].id, expected[i].id) << i;
        EXPECT_NEAR(listener.events[i].at.x, expected[i].at.x, 1e-9) << i;
        EXPECT_NEAR(listener.events[i].at.y, expected[i].at.y, 1e-9) << i;
    }
}

} // namespace
