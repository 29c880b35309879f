// Scroll views: the offset range, animated offsets on the frame clock, drags along the allowed axes,
// and which touches the view takes.
#include "engine/scroll/ScrollView.h"

#include "engine/input/TouchDispatcher.h"

#include "ScrollTestSupport.h"

#include <string>
#include <vector>

namespace {

using engine::Point;
using engine::ScrollView;
using engine::ScrollViewDirection;
using engine::Size;
using scroll_test::Finger;
using scroll_test::ScrollLog;
using Lines = std::vector<std::string>;

constexpr Size kScrollView{100, 100};
/// Where the view's lower-left corner is in the scene.
constexpr Point kCorner{50, 40};

// The fixture gives each test a scene and a log that serves as the view's delegate. The log's
// lines read "scroll (x,y)" and "end (x,y)", so a test can check the offsets and the order of the
// calls with one comparison.
class ScrollViewTest : public scroll_test::SceneTest {
protected:
    /// A view of 100 x 100 at kCorner in the running scene, over content of `content`.
    ScrollView* addView(ScrollViewDirection direction, Size content)
    {
        // The delegate is set before the view joins the scene, so a scroll call made while it is
        // being added would show in the log. Tests that expect an empty log straight after addView
        // rely on there being none.
        ScrollView* view = ScrollView::create(kScrollView);
        view->setDirection(direction);
        view->setContentSize(content);
        view->setPosition(kCorner);
        view->setDelegate(&log);
        scene()->addChild(view);
        return view;
    }
    /// A world point `local` away from the view's corner.
    static Point at(Point local) { return kCorner + local; }

    ScrollLog log;
};

// A requested offset, what the view makes of it, and the range it reports. Along an axis whose
// content is longer than the view, min is view length less content length: 100 - 400 = -300, with
// max 0.
struct OffsetCase {
    const char* name;
    ScrollViewDirection direction;
    Size content;
    Point requested;
    Point expected;
    Point min;
    Point max;
};

// Clamping follows the direction, but the reported range does not: with no direction the offset
// (12,-7) is kept although the range still reads (-200,-300) to (0,0). Content shorter than the
// view has a single resting place, so min and max are equal: 100 - 60 = 40 vertically, and 0
// horizontally.
TEST_F(ScrollViewTest, OffsetsAreClampedAlongTheScrollingAxesOnly)
{
    using D = ScrollViewDirection;
    const OffsetCase cases[] = {
        {"vertical, above the top", D::Vertical, {100, 400}, {0, 50}, {0, 0}, {0, -300}, {0, 0}},
        {"vertical, below the bottom", D::Vertical, {100, 400}, {0, -500}, {0, -300}, {0, -300}, {0, 0}},
        {"vertical, inside", D::Vertical, {100, 400}, {0, -120}, {0, -120}, {0, -300}, {0, 0}},
        {"vertical keeps the program's x", D::Vertical, {60, 400}, {20, -120}, {20, -120}, {0, -300}, {0, 0}},
        {"horizontal, before the start", D::Horizontal, {300, 100}, {20, 0}, {0, 0}, {-200, 0}, {0, 0}},
        {"horizontal, past the end", D::Horizontal, {300, 100}, {-250, 0}, {-200, 0}, {-200, 0}, {0, 0}},
        {"horizontal keeps the program's y",
         D::Horizontal,
         {300, 100},
         {-50, 33},
         {-50, 33},
         {-200, 0},
         {0, 0}},
        {"both axes", D::Both, {300, 400}, {-999, 10}, {-200, 0}, {-200, -300}, {0, 0}},
        {"short content rests at the top", D::Vertical, {100, 60}, {0, 0}, {0, 40}, {0, 40}, {0, 40}},
        {"narrow content rests at the left", D::Horizontal, {60, 100}, {-30, 0}, {0, 0}, {0, 0}, {0, 0}},
        {"no direction places freely", D::None, {300, 400}, {12, -7}, {12, -7}, {-200, -300}, {0, 0}},
    };
    for (const OffsetCase& c : cases) {
        ScrollView* view = addView(c.direction, c.content);
        view->setContentOffset(c.requested);
        EXPECT_EQ(view->getContentOffset(), c.expected) << c.name;
        // The offset is the container's position, so both must agree after clamping.
        EXPECT_EQ(view->getContainer()->getPosition(), c.expected) << c.name;
        EXPECT_EQ(view->getMinContainerOffset(), c.min) << c.name;
        EXPECT_EQ(view->getMaxContainerOffset(), c.max) << c.name;
        // The view leaves before the next case adds its own, so two views never lie on top of each
        // other in the scene.
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ABounceableViewTakesOffsetsPastItsRange)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    // Bouncing lifts the clamp for direct placement too: 50 stays 50, where the vertical case
    // above it in the table of offsets comes back as 0.
    view->setBounceable(true);
    view->setContentOffset({0, 50});
    EXPECT_EQ(view->getContentOffset(), (Point{0, 50}));
}

TEST_F(ScrollViewTest, EveryChangeOfTheOffsetIsHeardAndARepeatIsNot)
{
    // Two calls out of three are heard. The second asks for the offset already in place, and the
    // third is reported with its clamped value, since 0 differs from the -10 before it.
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    view->setContentOffset({0, -10});
    view->setContentOffset({0, -10});
    view->setContentOffset({0, 30}); // clamped to 0
    EXPECT_EQ(log.lines, (Lines{"scroll (0,-10)", "scroll (0,0)"}));
}

TEST_F(ScrollViewTest, AnOffsetOverADurationStepsWithTheFramesAndEndsOnce)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    // The distance is shared evenly among the frames: -60 over three frames is -20 a frame.
    view->setContentOffsetInDuration({0, -60}, 0.05); // three frames of 1/60 s
    EXPECT_TRUE(view->isAnimating());
    EXPECT_TRUE(log.lines.empty()) << "nothing moves before the next update";

    frames(2);
    EXPECT_EQ(log.lines, (Lines{"scroll (0,-20)", "scroll (0,-40)"}));
    EXPECT_TRUE(view->isAnimating());

    frame();
    // The last step reports its scroll first and the rest after it, both at the target.
    EXPECT_EQ(log.lines, (Lines{"scroll (0,-20)", "scroll (0,-40)", "scroll (0,-60)", "end (0,-60)"}));
    EXPECT_EQ(view->getContentOffset(), (Point{0, -60})) << "exactly at the target";
    EXPECT_FALSE(view->isAnimating());

    // Running on past the arrival shows that the finished animation is not stepped or reported
    // again.
    advance(1);
    EXPECT_EQ(log.count("end"), 1);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetTakesItsFixedDurationToTheClampedTarget)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    view->setContentOffset({0, -900}, true);
    // Adding 0.5 before the cast rounds to the nearest whole frame, so a product that falls just
    // under an integer does not lose a frame.
    const int steps = static_cast<int>(ScrollView::kAnimatedScrollDuration * 60 + 0.5);
    frames(steps - 1);
    EXPECT_EQ(log.count("end"), 0);
    // One scroll call comes from each frame, which also shows that the offset is still changing
    // one frame before the end.
    EXPECT_EQ(log.count("scroll"), steps - 1);
    frame();
    EXPECT_EQ(log.lines.back(), "end (0,-300)");
}

TEST_F(ScrollViewTest, APlacementStopsARunningAnimationWithoutARest)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    // At this pace the view moves -90 / 30 = -3 a frame and stands near -9 when the placement
    // arrives. Had the animation survived, the frames that follow would pull the offset away from
    // -200 and log an end.
    view->setContentOffsetInDuration({0, -90}, 0.5);
    frames(3);
    view->setContentOffset({0, -200});
    advance(1);
    EXPECT_EQ(view->getContentOffset(), (Point{0, -200}));
    EXPECT_EQ(log.count("end"), 0);
}

/// Removes the view from its parent (its only owner) when it has scrolled past `limit`.
class RemoveWhenPast : public engine::ScrollViewDelegate {
public:
    explicit RemoveWhenPast(double limit) : limit_(limit) {}
    void scrollViewDidScroll(ScrollView* view) override
    {
        ++scrolls;
        // The removal happens inside the view's own scroll call, while the view is still working
        // through its update. With the scene as sole owner this can drop the last reference, so
        // the view has to keep itself alive until the update returns.
        if (view->getContentOffset().y <= limit_) view->removeFromParent();
    }
    void scrollViewDidEndScroll(ScrollView* /*view*/) override { ++ends; }

    int scrolls = 0;
    int ends = 0;

private:
    double limit_;
};

// The steps land on -20, -40 and -60. A limit of -60 removes the view on the third scroll, one of
// -20 on the first, and in both runs no end call may follow the removal.
TEST_F(ScrollViewTest, AViewItsDelegateRemovesDuringAnAnimationGoesQuietly)
{
    // Once on the last step (the arrival follows in the same update), once midway.
    for (const double limit : {-60.0, -20.0}) {
        RemoveWhenPast remover(limit);
        ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
        view->setDelegate(&remover);
        view->setContentOffsetInDuration({0, -60}, 0.05);
        frame(); // the pool lets go of the view: the scene is its only owner
        advance(1);
        EXPECT_EQ(remover.ends, 0) << limit;
        EXPECT_EQ(remover.scrolls, limit == -60.0 ? 3 : 1) << limit;
    }
}

// The delta is how far the finger travels; expected is the offset afterwards, counted from a start
// of (-100,-100).
struct ScrollDragCase {
    const char* name;
    ScrollViewDirection direction;
    Point delta;
    Point expected;
};

// The content is larger than the view on both axes, so what holds an axis still is the direction
// alone. The offset moves with the finger: -100 - 40 = -140 vertically. The last case would reach
// 50 on both axes and is held at 0.
TEST_F(ScrollViewTest, ADragMovesTheContainerOnlyAlongTheAllowedAxes)
{
    using D = ScrollViewDirection;
    const ScrollDragCase cases[] = {
        {"vertical", D::Vertical, {-30, -40}, {-100, -140}},
        {"horizontal", D::Horizontal, {-30, -40}, {-130, -100}},
        {"both", D::Both, {-30, -40}, {-130, -140}},
        {"none", D::None, {-30, -40}, {-100, -100}},
        {"clamped at the start", D::Both, {150, 150}, {0, 0}},
    };
    for (const ScrollDragCase& c : cases) {
        ScrollView* view = addView(c.direction, {300, 400});
        view->setContentOffset({-100, -100});
        Finger finger(*view);
        // The touch is claimed even when the direction is None; the view follows the finger
        // without moving.
        EXPECT_TRUE(finger.drag(at({50, 50}), c.delta)) << c.name;
        EXPECT_EQ(view->getContentOffset(), c.expected) << c.name;
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AFingerWithinTheTapToleranceMovesNothingAndRestsNothing)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    Finger finger(*view);
    ASSERT_TRUE(finger.down(at({50, 50})));
    // The finger moves by exactly the tolerance, so the boundary itself still counts as a tap.
    // Since no scroll began, lifting the finger has no rest to report.
    finger.move(at({50, 50 - ScrollView::kTapMoveTolerance}));
    finger.up();
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ScrollViewTest, TheOffsetFollowsTheFingerFromWhereItBeganAndRestsWhenItLifts)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    view->setContentOffset({0, -150});
    // Placing the view at -150 was itself logged; clearing leaves just the drag's calls.
    log.lines.clear();
    Finger finger(*view);
    ASSERT_TRUE(finger.down(at({50, 50})));
    // The finger goes 10 up and then to 20 below its start, which gives -150 + 10 = -140 and -150
    // - 20 = -170.
    finger.move(at({50, 60}));
    finger.move(at({50, 30}));
    EXPECT_EQ(log.lines, (Lines{"scroll (0,-140)", "scroll (0,-170)"}));
    finger.up();
    EXPECT_EQ(log.lines.back(), "end (0,-170)");
    EXPECT_EQ(log.count("end"), 1);
}

TEST_F(ScrollViewTest, ABounceableDragPastTheRangeGlidesBackAndThenRests)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    view->setBounceable(true);
    Finger finger(*view);
    finger.drag(at({50, 50}), {0, 40});
    EXPECT_EQ(view->getContentOffset(), (Point{0, 40}));
    // Lifting the finger past the range starts the glide instead of reporting a rest; the one rest
    // belongs to the frame where the glide reaches 0.
    EXPECT_EQ(log.count("end"), 0);
    const int steps = static_cast<int>(ScrollView::kBounceBackDuration * 60 + 0.5);
    frames(steps - 1);
    EXPECT_EQ(log.count("end"), 0);
    frame();
    EXPECT_EQ(log.lines.back(), "end (0,0)");
}

// Touching the view halts the animation where it stands, about -12 after three frames of -4. The
// rest is held back while the finger is down and comes on lifting, even though the finger itself
// did not move.
TEST_F(ScrollViewTest, AFingerStopsAnAnimationAndTheViewRestsWhenItLifts)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    view->setContentOffsetInDuration({0, -120}, 0.5);
    frames(3);
    Finger finger(*view);
    ASSERT_TRUE(finger.down(at({50, 50})));
    EXPECT_FALSE(view->isAnimating());
    const Point held = view->getContentOffset();
    advance(1);
    EXPECT_EQ(view->getContentOffset(), held);
    EXPECT_EQ(log.count("end"), 0);
    finger.up();
    EXPECT_EQ(log.count("end"), 1);
}

struct TouchCase {
    const char* name;
    Point world;
    bool claimed;
};

TEST_F(ScrollViewTest, OnlyTouchesBeginningInsideTheViewRectangleAreClaimed)
{
    // The view sits in a scaled parent: the rectangle is tested in world space.
    engine::Node* parent = engine::Node::create();
    // The parent's scale reaches both the view's position and its size: the corner is at 200 + 2 x
    // 10 = 220 and 100 + 2 x 10 = 120, and each side is 200 long.
    parent->setPosition({200, 100});
    parent->setScale(2);
    scene()->addChild(parent);
    ScrollView* view = ScrollView::create(kScrollView);
    view->setPosition({10, 10});
    parent->addChild(view);
    // The view covers world x 220..420 and y 120..320.
    const TouchCase cases[] = {
        {"inside", {300, 200}, true},
        {"lower-left corner", {220, 120}, true},
        {"upper-right corner", {420, 320}, true},
        {"left of it", {219, 200}, false},
        {"above it", {300, 321}, false},
        {"where it would be unscaled", {215, 115}, false},
    };
    // Both corner cases show that the edges belong to the rectangle. The point (215,115) lies in
    // the unscaled rectangle, 210 to 310 by 110 to 210, but outside the scaled one.
    for (const TouchCase& c : cases) {
        Finger finger(*view);
        EXPECT_EQ(finger.down(c.world), c.claimed) << c.name;
        // The view follows one finger at a time, so a claimed touch is given up before the next
        // case puts its own finger down.
        if (c.claimed) finger.cancel();
    }
}

TEST_F(ScrollViewTest, AFingerMovingWhileTheViewIsScaledTo0MovesNothing)
{
    engine::Node* parent = engine::Node::create();
    scene()->addChild(parent);
    ScrollView* view = ScrollView::create(kScrollView);
    view->setContentSize({300, 300});
    parent->addChild(view);
    Finger finger(*view);
    ASSERT_TRUE(finger.down({50, 50}));
    const Point before = view->getContentOffset();
    // At scale 0 the whole view collapses to a point, so a world position can no longer be turned
    // back into a local one. The move must be ignored; dividing by the scale would put the
    // container at an unusable offset.
    parent->setScale(0); // a pop-out starts under the finger
    finger.move({10, 80});
    EXPECT_EQ(view->getContentOffset(), before) << "the finger has no place in a flat view";
    finger.up();
}

// The first decline comes from the parent alone, as the view's own flag is still true; the second
// comes from the view alone. The final claim shows that declined touches leave no state behind.
TEST_F(ScrollViewTest, AnInvisibleViewOrAncestorDeclines)
{
    engine::Node* parent = engine::Node::create();
    scene()->addChild(parent);
    ScrollView* view = ScrollView::create(kScrollView);
    parent->addChild(view);
    Finger finger(*view);
    parent->setVisible(false);
    EXPECT_FALSE(finger.down({50, 50}));
    parent->setVisible(true);
    view->setVisible(false);
    EXPECT_FALSE(finger.down({50, 50}));
    view->setVisible(true);
    EXPECT_TRUE(finger.down({50, 50}));
}

// The second argument of Finger tells the two touches apart. The refusal lasts only as long as the
// first touch, so the same second finger is taken once the first has lifted.
TEST_F(ScrollViewTest, ASecondFingerIsDeclinedWhileOneIsFollowed)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    Finger first(*view, 1);
    Finger second(*view, 2);
    ASSERT_TRUE(first.down(at({50, 50})));
    EXPECT_FALSE(second.down(at({60, 60})));
    first.up();
    EXPECT_TRUE(second.down(at({60, 60})));
}

// The entry pairs the priority with the swallowing flag. Adding the view to the running scene
// registers it, and a new priority changes the entry while it stays registered. The touch calls
// then go through the dispatcher and not straight to the view: from 50 to 30 is an offset of -20.
TEST_F(ScrollViewTest, ARunningViewIsRegisteredWithoutSwallowingAndDragsThroughTheDispatcher)
{
    ScrollView* view = addView(ScrollViewDirection::Vertical, {100, 400});
    engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstance();
    EXPECT_EQ(dispatcher->getEntry(view), (engine::TouchDelegateEntry{0, false}));
    view->setTouchPriority(-5);
    EXPECT_EQ(dispatcher->getEntry(view), (engine::TouchDelegateEntry{-5, false}));

    dispatcher->touchBegan(7, at({50, 50}));
    dispatcher->touchMoved(7, at({50, 30}));
    dispatcher->touchEnded(7, at({50, 30}));
    EXPECT_EQ(view->getContentOffset(), (Point{0, -20}));
    EXPECT_EQ(log.lines.back(), "end (0,-20)");

    view->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher->isRegistered(view));
    // Touch is switched on again first, so that the last check sees leaving the scene, and not the
    // disabled flag, take the entry away.
    view->setTouchEnabled(true);
    view->removeFromParent();
    EXPECT_FALSE(dispatcher->isRegistered(view)) << "unregistered when it stops running";
}

} // namespace
