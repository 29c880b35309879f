/*
 * Checks how a view maps frame pixels to design points and how the director runs a frame. The view
 * tests need no director: they set a frame and a design size and compare scale, visible area and
 * converted points. The director tests drive frame() by hand and read a log written by the scenes,
 * because the order of timer, scene switch and destruction is what matters. Scene changes are only
 * requests until the next frame, so a test must call frame() before it looks for their effect.
 */
#include "engine/director/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/View.h"
#include "engine/node/Scene.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Point;
using engine::Size;

// A screen with the results expected of it. The visible size is the frame divided by the scale,
// and the origin is half of the design area that is cut off on each axis.
struct NoBorderCase {
    const char* name;
    Size frame;
    Size design;
    double scale;
    Size visible;
    Point origin;
};

class NoBorderPolicy : public ::testing::TestWithParam<NoBorderCase> {};

// For the tablet the ratios are 1024/512 = 2 and 768/324 = 2.37, and the larger one applies to
// both axes. The visible width is then 1024/2.37 = 432 of 512 points, so (512 - 432)/2 = 40 points
// are cut off on the left.
TEST_P(NoBorderPolicy, CoversTheFrameWithTheLargerRatio)
{
    const NoBorderCase& c = GetParam();
    engine::View view(c.frame);
    view.setDesignResolutionSize(c.design.width, c.design.height, engine::ResolutionPolicy::NoBorder);
    // The expected scales are written with seven decimals, so the tolerance covers their rounding;
    // the sizes are exact and are held to a tighter one.
    EXPECT_NEAR(view.getScaleX(), c.scale, 5e-8);
    EXPECT_NEAR(view.getScaleY(), c.scale, 5e-8);
    EXPECT_NEAR(view.getVisibleSize().width, c.visible.width, 1e-9);
    EXPECT_NEAR(view.getVisibleSize().height, c.visible.height, 1e-9);
    EXPECT_NEAR(view.getVisibleOrigin().x, c.origin.x, 1e-9);
    EXPECT_NEAR(view.getVisibleOrigin().y, c.origin.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NoBorderPolicy,
    ::testing::Values(
        NoBorderCase{"tablet_1024x768", {1024, 768}, {512, 324}, 2.3703704, {432, 324}, {40, 0}},
        NoBorderCase{"phone_1280x720", {1280, 720}, {512, 288}, 2.5, {512, 288}, {0, 0}},
        NoBorderCase{"phone_480x320", {480, 320}, {512, 288}, 1.1111111, {432, 288}, {40, 0}},
        NoBorderCase{"phone_800x480", {800, 480}, {512, 288}, 1.6666667, {480, 288}, {16, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ViewInput, FramePixelsFromTheTopLeftBecomeDesignPoints)
{
    engine::View view({1024, 768});
    view.setDesignResolutionSize(512, 324, engine::ResolutionPolicy::NoBorder);
    const double scale = 768.0 / 324;
    // The y axis flips: the top pixel row is the design height, 324. x starts at 40 because that
    // much of the design lies outside the left edge of the frame.
    const Point topLeft = view.frameToDesign({0, 0});
    EXPECT_NEAR(topLeft.x, 40, 1e-9);
    EXPECT_NEAR(topLeft.y, 324, 1e-9);
    // The middle of the frame must give the middle of the design: 512/2.37 = 216, plus the 40 cut
    // off, is 256, and y is half of 324.
    const Point p = view.frameToDesign({512, 384});
    EXPECT_NEAR(p.x, 512 / scale + 40, 1e-9);
    EXPECT_NEAR(p.y, 162, 1e-9);
}

struct DesignPointCase {
    const char* name;
    engine::Size frame;
    engine::Size design;
    engine::ResolutionPolicy policy;
    Point designPoint;
};

class ViewDesignToFrame : public ::testing::TestWithParam<DesignPointCase> {};

// A host that taps a design point must report the pixel that comes back to it.
TEST_P(ViewDesignToFrame, GivesThePixelThatComesBackAsTheSamePoint)
{
    const DesignPointCase& c = GetParam();
    engine::View view(c.frame);
    view.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    const Point pixel = view.designToFrame(c.designPoint);
    const Point back = view.frameToDesign(pixel);
    EXPECT_NEAR(back.x, c.designPoint.x, 1e-9);
    EXPECT_NEAR(back.y, c.designPoint.y, 1e-9);
}

// The tablet point at x = 41 lies just inside the visible area, which starts at 40, so the round
// trip has to take the cut-off side into account.
INSTANTIATE_TEST_SUITE_P(
    Screens, ViewDesignToFrame,
    ::testing::Values(
        DesignPointCase{
            "phone_bottom_left", {1280, 720}, {512, 288}, engine::ResolutionPolicy::NoBorder, {0, 0}},
        DesignPointCase{
            "phone_button", {1280, 720}, {512, 288}, engine::ResolutionPolicy::NoBorder, {460.8, 15.5}},
        DesignPointCase{
            "tablet_cut_sides", {1024, 768}, {512, 324}, engine::ResolutionPolicy::NoBorder, {41, 300}},
        DesignPointCase{"show_all", {800, 800}, {512, 288}, engine::ResolutionPolicy::ShowAll, {100, 20}},
        DesignPointCase{"exact_fit", {640, 480}, {512, 288}, engine::ResolutionPolicy::ExactFit, {256, 144}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ViewInput, ADesignPointOnTheDesktopFrameIsTwoAndAHalfPixelsAPointFromTheTopLeft)
{
    engine::View view({1280, 720});
    view.setDesignResolutionSize(512, 288, engine::ResolutionPolicy::NoBorder);
    // The scale is 2.5 with nothing cut off. x becomes 460.8 * 2.5 = 1152. y lies 15.5 * 2.5 =
    // 38.75 pixels above the bottom edge, so it is subtracted from the frame height of 720.
    const Point pixel = view.designToFrame({460.8, 15.5});
    EXPECT_NEAR(pixel.x, 1152, 1e-9);
    EXPECT_NEAR(pixel.y, 720 - 38.75, 1e-9);
}

/// A scene that records its lifecycle and what the director reports meanwhile.
struct ProbeScene : engine::Scene {
    std::vector<std::string>* log = nullptr;
    std::string name;
    // Dereferences log unchecked, so a scene must have been given its log before it can be
    // destroyed; makeScene() sees to that.
    ~ProbeScene() override { log->push_back(name + ".destroyed"); }
    void onEnter() override
    {
        engine::Scene::onEnter();
        // The cast is unchecked and holds because the scenes these tests run all come from
        // makeScene(). Logging the running scene's name shows that the director has already
        // switched when onEnter() is called.
        auto* running = static_cast<ProbeScene*>(Director::getInstance()->getRunningScene());
        log->push_back(name + ".enter(running=" + (running ? running->name : "none") + ")");
    }
    void onExit() override
    {
        log->push_back(name + ".exit");
        engine::Scene::onExit();
    }
    void cleanup() override
    {
        log->push_back(name + ".cleanup");
        engine::Scene::cleanup();
    }
};

class DirectorFrames : public testing_support::EngineFixture {
protected:
    // The returned scene is owned by the pool alone. Hand it to the director before the next
    // frame, whose drain would otherwise destroy it.
    ProbeScene* makeScene(std::string name)
    {
        auto* scene = engine::makeAutoreleased<ProbeScene>();
        scene->init();
        scene->log = &log;
        scene->name = std::move(name);
        return scene;
    }
    std::vector<std::string> log;
};

TEST_F(DirectorFrames, ReplacementWaitsForTheFrameBoundaryAndOldLeavesFirst)
{
    Director* director = Director::getInstance();
    director->runWithScene(makeScene("a"));
    // runWithScene() only queues the scene; it becomes the running one inside the next frame.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frame();
    ASSERT_EQ(log, (std::vector<std::string>{"a.enter(running=a)"}));
    log.clear();

    director->replaceScene(makeScene("b"));
    EXPECT_EQ(static_cast<ProbeScene*>(director->getRunningScene())->name, "a")
        << "the handler still sees the old";
    frame();
    // The old scene is destroyed before the new one enters, so the two never overlap as running
    // scenes. The pool gave up its reference to "a" in the first frame, which leaves the switch to
    // drop the last one.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup", "a.destroyed", "b.enter(running=b)"}));
}

TEST_F(DirectorFrames, AFrameRunsTheUpdateThenTheSwitchThenTheDrain)
{
    Director* director = Director::getInstance();
    director->runWithScene(makeScene("a"));
    frame();
    log.clear();
    // Only its address matters: it identifies the owner of the timer.
    const int target = 0;
    director->getScheduler()->scheduleOnce(
        &target, "t",
        [&](double) {
            log.push_back("timer");
            // Asked for in the update phase and carried out in the same frame, which shows that
            // the switch comes after the timers. The new scene is pooled here too, so an empty
            // pool afterwards shows that the drain came last.
            director->replaceScene(makeScene("b"));
        },
        0);
    frame();
    EXPECT_EQ(
        log, (std::vector<std::string>{"timer", "a.exit", "a.cleanup", "a.destroyed", "b.enter(running=b)"}));
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
}

// A delta as the host reports it and the one the scheduler must hand on.
struct HostDeltaCase {
    const char* name;
    double reported;
    double applied;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const HostDeltaCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostFrameDelta : public DirectorFrames, public ::testing::WithParamInterface<HostDeltaCase> {};

// Runs an update callback and a scene switch in the same frame, so that an odd delta is shown to
// change only the time passed on, not the rest of the frame.
TEST_P(HostFrameDelta, MovesTheGameByAtMostTheMaximumAndStillSwitchesAndDrains)
{
    const HostDeltaCase& c = GetParam();
    Director* director = Director::getInstance();
    director->runWithScene(makeScene("a"));
    frame();
    log.clear();
    std::vector<double> deltas;
    const int target = 0;
    director->getScheduler()->scheduleUpdate(&target, 0, [&](double dt) { deltas.push_back(dt); });
    director->replaceScene(makeScene("b"));
    frame(c.reported);
    EXPECT_EQ(deltas, (std::vector<double>{c.applied}));
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup", "a.destroyed", "b.enter(running=b)"}));
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
}

// Finite values above the maximum are cut to it, while infinities and NaN become 0. The largest
// float belongs to the first group: it is huge but still finite.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostFrameDelta,
    ::testing::Values(HostDeltaCase{"a_frame", 1.0 / 60, 1.0 / 60},
                      HostDeltaCase{"the_maximum", engine::kMaxFrameDelta, engine::kMaxFrameDelta},
                      HostDeltaCase{"a_long_pause", 3600, engine::kMaxFrameDelta},
                      HostDeltaCase{"the_largest_float", 3.4028234663852886e38, engine::kMaxFrameDelta},
                      HostDeltaCase{"infinity", INFINITY, 0}, HostDeltaCase{"minus_infinity", -INFINITY, 0},
                      HostDeltaCase{"not_a_number", NAN, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DirectorFrames, PauseStopsTimeAndResumeStartsWithAZeroDelta)
{
    Director* director = Director::getInstance();
    std::vector<double> deltas;
    const int target = 0;
    director->getScheduler()->scheduleUpdate(&target, 0, [&](double dt) { deltas.push_back(dt); });
    frame(0.5);
    director->pause();
    frame(0.5);
    EXPECT_TRUE(director->isPaused());
    director->resume();
    // The reported 30 seconds are dropped and 0 is passed on, so the game doesn't jump by the
    // length of the pause. The frame run while paused made no call at all, which is why three
    // deltas are recorded for four frames.
    frame(30.0); // the host's first delta after a long pause
    frame(0.25);
    EXPECT_EQ(deltas, (std::vector<double>{0.5, 0.0, 0.25}));
}

TEST_F(DirectorFrames, StoppedFrameLoopDoesNothingAndRestartsWithAZeroDelta)
{
    Director* director = Director::getInstance();
    std::vector<double> deltas;
    const int target = 0;
    director->getScheduler()->scheduleUpdate(&target, 0, [&](double dt) { deltas.push_back(dt); });
    director->stopAnimation();
    frame(1.0);
    director->startAnimation();
    // The first frame after a restart passes 0 whatever the host reports, as after resume(); the
    // stopped frame left no entry.
    frame(5.0);
    frame(0.1);
    EXPECT_EQ(deltas, (std::vector<double>{0.0, 0.1}));
}

TEST_F(DirectorFrames, EndReleasesTheRunningSceneAndStopsTheLoop)
{
    Director* director = Director::getInstance();
    director->runWithScene(makeScene("a"));
    frame();
    director->end();
    // end() is a request as well: the scene leaves and the flag is set in the next frame, so the
    // caller can finish with the scene still running.
    EXPECT_FALSE(director->hasEnded());
    frame();
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter(running=a)", "a.exit", "a.cleanup", "a.destroyed"}));
}

TEST_F(DirectorFrames, ScenesCoverTheDesignArea)
{
    Director* director = Director::getInstance();
    director->getOpenGLView()->setDesignResolutionSize(512, 324, engine::ResolutionPolicy::NoBorder);
    // 768/432 is 1.7777778. The zero passed further down must leave this value in place.
    director->setContentScaleFactor(768.0 / 432);
    engine::Scene* scene = engine::Scene::create();
    EXPECT_EQ(scene->getContentSize(), (Size{512, 324}));
    EXPECT_NEAR(director->getContentScaleFactor(), 1.7777778, 1e-7);
    director->setContentScaleFactor(0);
    EXPECT_NEAR(director->getContentScaleFactor(), 1.7777778, 1e-7) << "a non-positive factor is ignored";
}

} // namespace
