// The navigation stack: where containers go, who hears what and when, and
// which requests a running slide drops.
#include "support/GameFixture.h"

#include "core/NavigationTestScreens.h"

#include "core/LayerPushScene.h"
#include "core/NavigationStack.h"
#include "core/ScreenFactory.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/node/Scene.h"
#include "engine/render/ClippingNode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Node;
using engine::Point;
using engine::Size;
using navigation_test::Log;
using navigation_test::RecordingScreen;

// A slide of 0.3 s ends on the 18th frame of 1/60 s.
constexpr int kStackSlideFrames = 18;

/// The smallest scene with a stack: a logging root and a screen table.
class StackScene : public engine::Scene, public LayerPushScene {
public:
    static StackScene* create(Log* log)
    {
        auto* scene = engine::makeAutoreleased<StackScene>();
        // The root is set before the scene is handed out because onEnter() passes it to the stack.
        scene->root_ = RecordingScreen::create("root", log);
        return scene->init() ? scene : nullptr;
    }

    void onEnter() override
    {
        // Container 0 is created here, before the base class handles entry. This logs nothing for
        // the root, so tests start from an empty log after runScene().
        stack.createRoot(root_.get());
        engine::Scene::onEnter();
    }
    void pushToLayerByFlag(PushLayer code, bool force, bool animated) override
    {
        // The stack gets a way to create the screen instead of a finished one, because the code
        // may also be a pop, which needs no screen.
        stack.pushByCode(code, force, animated,
                         [this](PushLayer screen) { return screens.createScreen(screen); });
    }
    void pushToLayerByLayer(engine::Layer* layer, bool force, bool animated) override
    {
        stack.pushLayer(layer, force, animated);
    }
    RecordingScreen* getRoot() const { return root_.get(); }

    // The stack is given the scene itself, and the containers it makes become the scene's
    // children.
    NavigationStack stack{this};
    ScreenFactory screens;

private:
    engine::RefPtr<RecordingScreen> root_;
};

class NavigationStackTest : public testing_support::GameFixture {
protected:
    // The frame lets the scene enter, so container 0 exists when this returns. The director keeps
    // the scene, and the returned pointer is only borrowed.
    StackScene* runScene()
    {
        StackScene* scene = StackScene::create(&log);
        Director::getInstance()->runWithScene(scene);
        frame();
        return scene;
    }
    RecordingScreen* screen(const std::string& name) { return RecordingScreen::create(name, &log); }
    /// Pushes a screen and lets its slide finish.
    RecordingScreen* pushAndSettle(StackScene* scene, const std::string& name)
    {
        RecordingScreen* layer = screen(name);
        // The push is not forced, so it would be dropped if another slide were still running. Call
        // this only on a stack that is ready.
        scene->pushToLayerByLayer(layer, false, true);
        frames(kStackSlideFrames);
        return layer;
    }

    Log log;
};

// ---- Where the containers are ----

struct Screen {
    const char* name;
    Size frame;
    bool designResolution;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

class NavigationStackPlacement : public NavigationStackTest, public testing::WithParamInterface<Screen> {
protected:
    // Hands the parameter's frame to the fixture, so each case runs the same tests on another
    // screen shape.
    Size frameSize() const override { return GetParam().frame; }
    void SetUp() override
    {
        // The base set-up goes first because the lines below work on the director's view.
        NavigationStackTest::SetUp();
        if (GetParam().designResolution) {
            // NoBorder scales by the larger of the two ratios and crops the rest. For 1024x768
            // these are 2.37 and 2.67, so the visible area is 384x288 at origin (24, 0). For
            // 1280x720 it is 432x243 at (0, 22.5). The origin is thus off zero on either axis.
            Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
                432, 288, engine::ResolutionPolicy::NoBorder);
        }
        // Read only after the design resolution is set, since that changes both values.
        visible = Director::getInstance()->getVisibleSize();
        origin = Director::getInstance()->getVisibleOrigin();
    }

    Size visible;
    Point origin;
};

/// A clipping container of the visible size whose stencil covers all of it.
void expectClipsTheVisibleArea(const Node* node, Size visible)
{
    // The cast gives null for a null node as well as for another node type, and the assertion
    // catches both. It leaves only this helper, so the calling test goes on.
    auto* container = dynamic_cast<const engine::ClippingNode*>(node);
    ASSERT_NE(container, nullptr);
    EXPECT_DOUBLE_EQ(container->getContentSize().width, visible.width);
    EXPECT_DOUBLE_EQ(container->getContentSize().height, visible.height);
    // With the anchor at the lower left corner, a container's position is that corner, which lets
    // the tests compare it directly with the visible origin.
    EXPECT_DOUBLE_EQ(container->getAnchorPoint().x, 0);
    EXPECT_DOUBLE_EQ(container->getAnchorPoint().y, 0);
    ASSERT_TRUE(container->hasClippingRect());
    // The rectangle is in the container's own coordinates, so it starts at 0, 0 even where the
    // container itself sits at a shifted origin such as (24, 0).
    EXPECT_EQ(container->getClippingRect(), (engine::Rect{0, 0, visible.width, visible.height}));
    // An inverted stencil would show what lies outside the rectangle instead of what lies inside.
    EXPECT_FALSE(container->isInverted());
}

void expectAt(const Node* container, Point position)
{
    ASSERT_NE(container, nullptr);
    EXPECT_DOUBLE_EQ(container->getPosition().x, position.x);
    EXPECT_DOUBLE_EQ(container->getPosition().y, position.y);
}

TEST_P(NavigationStackPlacement, RootCoversTheVisibleArea)
{
    StackScene* scene = runScene();
    ASSERT_EQ(scene->stack.size(), 1u);
    Node* root = scene->stack.getContainer(0);
    EXPECT_EQ(root->getParent(), scene);
    EXPECT_EQ(scene->getRoot()->getParent(), root);
    expectAt(root, origin);
    expectClipsTheVisibleArea(root, visible);
}

TEST_P(NavigationStackPlacement, PushSlidesInFromTheRightAndPopSlidesBackOut)
{
    StackScene* scene = runScene();
    Node* root = scene->stack.getContainer(0);
    scene->pushToLayerByLayer(screen("A"), false, true);
    ASSERT_EQ(scene->stack.size(), 2u);
    Node* top = scene->stack.getContainer(1);
    EXPECT_EQ(top->getParent(), scene);
    // Checked before any frame runs: the new container starts one visible width to the right, just
    // out of view. With width 384 and origin 24 that is x = 408.
    expectAt(top, Point{origin.x + visible.width, origin.y});
    expectClipsTheVisibleArea(top, visible);

    frames(kStackSlideFrames / 2);
    // Halfway through, only the open range is checked, so the test does not depend on how the
    // slide is eased.
    EXPECT_GT(top->getPositionX(), origin.x);
    EXPECT_LT(top->getPositionX(), origin.x + visible.width);

    // Steps the rest of the slide, 18 - 9 = 9 frames. Written as a difference, the two parts add
    // up to the whole even for an odd frame count.
    frames(kStackSlideFrames - kStackSlideFrames / 2);
    expectAt(top, origin);
    // The old container travels the same distance to the left, for example to x = 24 - 384 = -360,
    // and a pop has to bring it back from there.
    expectAt(root, Point{origin.x - visible.width, origin.y});

    // The stack and the scene both let go of the container when the pop ends. This reference keeps
    // it alive for the position and parent checks below.
    engine::RefPtr<Node> leaving(top);
    scene->pushToLayerByFlag(PushLayer::Pop, false, true);
    frames(kStackSlideFrames);
    expectAt(root, origin);
    expectAt(leaving.get(), Point{origin.x + visible.width, origin.y});
    EXPECT_EQ(leaving->getParent(), nullptr) << "the popped container leaves the scene";
    EXPECT_EQ(scene->stack.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, NavigationStackPlacement,
                         testing::Values(Screen{"design_wide_frame", {1024, 768}, true},
                                         Screen{"design_tall_frame", {1280, 720}, true},
                                         Screen{"frame_only", {960, 640}, false}),
                         [](const testing::TestParamInfo<Screen>& test) {
                             return std::string(test.param.name);
                         });

// ---- Visibility ----

TEST_F(NavigationStackTest, TheContainerUnderTheTopIsHiddenAfterAPushAndShownWhenThePopStarts)
{
    StackScene* scene = runScene();
    Node* root = scene->stack.getContainer(0);
    scene->pushToLayerByLayer(screen("A"), false, true);
    // Stops one frame short of the end, so the next single frame() is the one on which the old
    // container must vanish.
    frames(kStackSlideFrames - 1);
    EXPECT_TRUE(root->isVisible()) << "still sliding out";
    frame();
    EXPECT_FALSE(root->isVisible());

    pushAndSettle(scene, "B");
    EXPECT_FALSE(root->isVisible());
    // After two pushes only the container at index 2 may be visible. The one at index 1 was on top
    // until B's slide ended.
    EXPECT_FALSE(scene->stack.getContainer(1)->isVisible());
    EXPECT_TRUE(scene->stack.getContainer(2)->isVisible());

    scene->pushToLayerByFlag(PushLayer::Pop, false, true);
    // No frame has run since the pop was requested, so the container must be shown within the call
    // itself, or the slide would begin with an empty area.
    EXPECT_TRUE(scene->stack.getContainer(1)->isVisible()) << "shown before it slides back";
    // A single pop uncovers only the container directly beneath the top, so the root two levels
    // down stays hidden.
    EXPECT_FALSE(root->isVisible());
    frames(kStackSlideFrames);
    EXPECT_TRUE(scene->stack.getContainer(1)->isVisible());
}

// ---- Callbacks and their timing ----

struct Timing {
    const char* name;
    bool animated;
    // Counted from the request: on this frame, and not on an earlier one, the closing callbacks
    // must arrive.
    int framesToEnd;
};

void PrintTo(const Timing& timing, std::ostream* out)
{
    *out << timing.name;
}

class NavigationStackTiming : public NavigationStackTest, public testing::WithParamInterface<Timing> {};

TEST_P(NavigationStackTiming, PushTellsBothScreensAtTheStartAndWhenTheSlideEnds)
{
    StackScene* scene = runScene();
    scene->pushToLayerByLayer(screen("A"), false, GetParam().animated);
    // The order matters too: the screen that leaves is told before the one that arrives, and at
    // the end again in that order.
    EXPECT_EQ(log, (Log{"root:viewWillDisappear", "A:viewWillAppear"}))
        << "the end never comes inside the call";
    EXPECT_FALSE(scene->stack.isReady());

    // For the instant case this is 0 frames, so the checks below simply repeat the state right
    // after the call. For the animated case it is 17, the last frame before the end.
    frames(GetParam().framesToEnd - 1);
    EXPECT_EQ(log.size(), 2u) << "not before the slide's time";
    EXPECT_FALSE(scene->stack.isReady());

    frame();
    EXPECT_EQ(
        log, (Log{"root:viewWillDisappear", "A:viewWillAppear", "root:viewDidDisappear", "A:viewDidAppear"}));
    // The stack becomes ready on the same frame as the closing callbacks, so a request made from
    // then on is served without force.
    EXPECT_TRUE(scene->stack.isReady());
}

TEST_P(NavigationStackTiming, PopTellsBothScreensAtTheStartAndRemovesTheTopWhenTheSlideEnds)
{
    StackScene* scene = runScene();
    pushAndSettle(scene, "A");
    // Held because the pop releases the container, whose parent and running actions are examined
    // afterwards.
    engine::RefPtr<Node> top(scene->stack.getTop());
    // Removes the four entries written by the push, leaving only those of the pop.
    log.clear();

    scene->pushToLayerByFlag(PushLayer::Pop, false, GetParam().animated);
    EXPECT_EQ(log, (Log{"A:viewWillDisappear", "root:viewWillAppear"}));
    // The count is available as soon as the pop starts, while the container itself is still in the
    // stack.
    EXPECT_EQ(scene->stack.getPopCount(), 1);

    frames(GetParam().framesToEnd - 1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(scene->stack.size(), 2u) << "the top stays until its slide ends";
    EXPECT_EQ(top->getParent(), scene);

    frame();
    EXPECT_EQ(
        log, (Log{"A:viewWillDisappear", "root:viewWillAppear", "A:viewDidDisappear", "root:viewDidAppear"}));
    EXPECT_EQ(scene->stack.size(), 1u);
    EXPECT_EQ(top->getParent(), nullptr);
    // A container that merely left its parent could keep actions running on it. None may remain
    // here, even though the test still holds a reference.
    EXPECT_EQ(top->numberOfRunningActions(), 0u) << "removed with cleanup";
    EXPECT_TRUE(scene->stack.isReady());
}

// An instant change is not immediate: it ends on the next frame, so callers get the closing
// callbacks after their call has returned in both cases.
INSTANTIATE_TEST_SUITE_P(Slides, NavigationStackTiming,
                         testing::Values(Timing{"animated", true, kStackSlideFrames},
                                         Timing{"instant", false, 1}),
                         [](const testing::TestParamInfo<Timing>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(NavigationStackTest, PopTwoFromTheThirdScreenReturnsToTheRootAndSkipsTheMiddleScreen)
{
    StackScene* scene = runScene();
    pushAndSettle(scene, "A");
    pushAndSettle(scene, "B");
    ASSERT_EQ(scene->stack.size(), 3u);
    // Both containers are held, since the pop removes both and their parents are checked at the
    // end.
    engine::RefPtr<Node> middle(scene->stack.getContainer(1));
    engine::RefPtr<Node> top(scene->stack.getContainer(2));
    log.clear();

    scene->pushToLayerByFlag(PushLayer::PopTwo, false, true);
    // With three containers and a count of 2, the one to return to is 3 - 1 - 2 = index 0, which
    // is why the root is shown at once.
    EXPECT_EQ(scene->stack.getPopCount(), 2);
    EXPECT_TRUE(scene->stack.getContainer(0)->isVisible());
    frames(kStackSlideFrames);

    EXPECT_EQ(log,
              (Log{"B:viewWillDisappear", "root:viewWillAppear", "B:viewDidDisappear", "root:viewDidAppear"}))
        << "the middle screen hears nothing";
    EXPECT_EQ(scene->stack.size(), 1u);
    EXPECT_EQ(middle->getParent(), nullptr);
    EXPECT_EQ(top->getParent(), nullptr);
    expectAt(scene->stack.getContainer(0), Director::getInstance()->getVisibleOrigin());
    EXPECT_TRUE(scene->stack.isReady());
}

TEST_F(NavigationStackTest, PopTwoWithOneScreenAboveTheRootMovesNothingAndStaysReady)
{
    StackScene* scene = runScene();
    pushAndSettle(scene, "A");
    log.clear();
    // A copy of the position taken before the request, so any movement of the top shows up in the
    // later comparison.
    const Point topAt = scene->stack.getTop()->getPosition();

    // Two containers are too few for this code: removing two would take the root as well. The
    // request is ignored whole and not reduced to a single pop.
    scene->pushToLayerByFlag(PushLayer::PopTwo, false, true);
    frames(kStackSlideFrames);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene->stack.size(), 2u);
    expectAt(scene->stack.getTop(), topAt);
    EXPECT_TRUE(scene->stack.isReady());

    // Not stuck: the next requests are served.
    scene->pushToLayerByFlag(PushLayer::Pop, false, true);
    frames(kStackSlideFrames);
    EXPECT_EQ(scene->stack.size(), 1u);
}

// ---- Requests while a slide runs, and requests that open nothing ----

struct Request {
    const char* name;
    bool force;
    bool byCode;
    // Whether the request gets through in the middle of a slide. In the table it equals force, and
    // byCode makes no difference.
    bool accepted;
};

void PrintTo(const Request& request, std::ostream* out)
{
    *out << request.name;
}

class NavigationStackDuringSlide : public NavigationStackTest, public testing::WithParamInterface<Request> {};

TEST_P(NavigationStackDuringSlide, APushWithoutForceIsDropped)
{
    StackScene* scene = runScene();
    // A dropped push leaves the screen without a parent, so this reference is what keeps it alive
    // through the frames until the end of the test.
    engine::RefPtr<RecordingScreen> kept(screen("late"));
    RecordingScreen* late = kept.get();
    // The creator returns the same object that the other route pushes, so one parent check serves
    // both.
    scene->screens.registerScreen(PushLayer::Achieve, [late] { return late; });
    scene->pushToLayerByLayer(screen("A"), false, true);
    // Frame 9 of 18, so A's slide is still running when the next request comes.
    frames(kStackSlideFrames / 2);

    if (GetParam().byCode) {
        scene->pushToLayerByFlag(PushLayer::Achieve, GetParam().force, true);
    } else {
        scene->pushToLayerByLayer(late, GetParam().force, true);
    }
    // A forced push is on the stack before any frame runs: root, A and the late screen make 3.
    // Otherwise root and A make 2.
    EXPECT_EQ(scene->stack.size(), GetParam().accepted ? 3u : 2u);
    EXPECT_EQ(late->getParent() != nullptr, GetParam().accepted);
    // Two full slides' time, enough for the rest of A's slide and a whole one after it. A request
    // kept for later would have shown up as a third container by then.
    frames(2 * kStackSlideFrames);
    EXPECT_TRUE(scene->stack.isReady()) << "a dropped request is not queued and leaves nothing stuck";
    EXPECT_EQ(scene->stack.size(), GetParam().accepted ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, NavigationStackDuringSlide,
    testing::Values(Request{"layer", false, false, false}, Request{"layer_forced", true, false, true},
                    Request{"code", false, true, false}, Request{"code_forced", true, true, true}),
    [](const testing::TestParamInfo<Request>& test) { return std::string(test.param.name); });

TEST_F(NavigationStackTest, APopWithoutForceDuringASlideIsDropped)
{
    StackScene* scene = runScene();
    pushAndSettle(scene, "A");
    scene->pushToLayerByLayer(screen("B"), false, true);
    frames(kStackSlideFrames / 2);
    // Served, this pop would leave fewer than three containers. The count of 3 after B's slide is
    // over shows that it was neither run nor postponed.
    scene->pushToLayerByFlag(PushLayer::Pop, false, true);
    frames(kStackSlideFrames);
    EXPECT_EQ(scene->stack.size(), 3u);
    EXPECT_TRUE(scene->stack.isReady());
}

TEST_F(NavigationStackTest, ANullScreenOpensNothingAndLeavesTheStackReady)
{
    StackScene* scene = runScene();
    // A null layer must not mark the stack as busy, because no slide would follow to make it ready
    // again.
    scene->pushToLayerByLayer(nullptr, false, true);
    EXPECT_TRUE(scene->stack.isReady());
    EXPECT_EQ(scene->stack.size(), 1u);

    // The code is registered here, but its creator yields nothing. This differs from a code
    // without an entry, and must be just as harmless.
    scene->screens.registerScreen(PushLayer::Setting, [] { return nullptr; });
    scene->pushToLayerByFlag(PushLayer::Setting, false, true);
    EXPECT_TRUE(scene->stack.isReady()) << "a screen that cannot be built";

    // An ordinary push without force then succeeds, which it could not if either null request had
    // left the stack busy.
    pushAndSettle(scene, "A");
    EXPECT_EQ(scene->stack.size(), 2u);
}

TEST_F(NavigationStackTest, ARegisteredScreenIsPushedByItsCodeAndToldItAppears)
{
    StackScene* scene = runScene();
    RecordingScreen* settings = nullptr;
    // The assignment's value is also the lambda's return value, so the test keeps a pointer to the
    // very screen the stack receives.
    scene->screens.registerScreen(PushLayer::Setting, [&] { return settings = screen("settings"); });

    scene->pushToLayerByFlag(PushLayer::Setting, false, true);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(scene->stack.size(), 2u);
    // The screen is placed inside the new top container and not directly in the scene.
    EXPECT_EQ(settings->getParent(), scene->stack.getTop());
    frames(kStackSlideFrames);
    EXPECT_EQ(log, (Log{"root:viewWillDisappear", "settings:viewWillAppear", "root:viewDidDisappear",
                        "settings:viewDidAppear"}));
}

class NavigationStackUnservedCode : public NavigationStackTest, public testing::WithParamInterface<int> {};

TEST_P(NavigationStackUnservedCode, OpensNothingAndStaysReady)
{
    StackScene* scene = runScene();
    // The cast lets plain integers stand in for codes, so the cases can include numbers that
    // nobody registered.
    scene->pushToLayerByFlag(static_cast<PushLayer>(GetParam()), false, true);
    frames(kStackSlideFrames);
    EXPECT_EQ(scene->stack.size(), 1u);
    EXPECT_TRUE(scene->stack.isReady());
    // The root must not even be told it will disappear, so the request has to be turned down
    // before the first callbacks.
    EXPECT_TRUE(log.empty());
    // Checked after a whole slide's time, when any movement started by mistake would have carried
    // the root away from the visible origin.
    expectAt(scene->stack.getContainer(0), Director::getInstance()->getVisibleOrigin());
}

// Pops on the root alone fall through like the codes nobody registered.
INSTANTIATE_TEST_SUITE_P(Codes, NavigationStackUnservedCode,
                         testing::Values(0, 10, 1, 2, 3, 7, 50, 51, 52, 53, 54, 99),
                         [](const testing::TestParamInfo<int>& test) {
                             return "code_" + std::to_string(test.param);
                         });

// ---- The screen table ----

TEST(ScreenFactoryTest, TheLastRegistrationWinsAndAnEmptyCreatorUnregisters)
{
    ScreenFactory factory;
    // Records which creator ran last: 1 for the first, 2 for the second, 0 for neither.
    int made = 0;
    factory.registerScreen(PushLayer::Verify, [&]() -> engine::Layer* {
        made = 1;
        return nullptr;
    });
    factory.registerScreen(PushLayer::Verify, [&]() -> engine::Layer* {
        made = 2;
        return nullptr;
    });
    // The returned null is of no interest here. Only the mark left by the creator tells which
    // registration was used.
    factory.createScreen(PushLayer::Verify);
    EXPECT_EQ(made, 2);
    // A null argument becomes an empty creator. It removes the entry instead of being stored, so
    // nothing tries to call it later.
    factory.registerScreen(PushLayer::Verify, nullptr);
    EXPECT_FALSE(factory.hasScreen(PushLayer::Verify));
    // Reset because the mark still holds 2, and without this the last check could not tell an old
    // call from a new one.
    made = 0;
    EXPECT_EQ(factory.createScreen(PushLayer::Verify), nullptr);
    EXPECT_EQ(made, 0);
}

} // namespace
