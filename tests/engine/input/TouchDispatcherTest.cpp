/*
 * Checks which delegates the TouchDispatcher calls for a touch, in what order, and how raw frame
 * pixels become design points. Began is offered by priority until a swallowing delegate claims it;
 * the claimers, and nobody else, then get the moved, ended or cancelled calls for that touch id.
 * The fixture's probes write to one shared log, and their hooks add, remove or re-register
 * delegates while a dispatch is running. Further tests follow the Touch object itself: its
 * identity, its locations and how long the dispatcher holds it. The last suite sends the corners
 * and the centre of several screens through the pixel entry points.
 */
#include "engine/input/TouchDispatcher.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

#include "engine/input/InputProbes.h"
#include "support/CaseNames.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Point;
using engine::Size;
using engine::Touch;
using engine::TouchDelegateEntry;
using engine::TouchDispatcher;
using input_test::Log;
using input_test::TouchProbe;

// Names for the two bool arguments of a registration, so that the tables below can be read without
// looking up the parameter order.
constexpr bool kSwallows = true;
constexpr bool kPasses = false;
constexpr bool kClaims = true;
constexpr bool kDeclines = false;

using test_support::PrintTo;

TouchDispatcher* dispatcher()
{
    return TouchDispatcher::getInstance();
}

class TouchDispatch : public testing_support::EngineFixture {
protected:
    /// A probe registered at once; it lives as long as the test.
    TouchProbe& probe(const char* name, int priority, bool swallows, bool claims)
    {
        // The deque keeps earlier probes in place as it grows, so the dispatcher's pointers and
        // the references held by the tests stay valid.
        TouchProbe& made = probes_.emplace_back(name, log, claims);
        dispatcher()->addTargetedDelegate(&made, priority, swallows);
        return made;
    }
    /// Began, moved and ended of touch 1 at one point.
    void stroke()
    {
        // The points differ only to look like a real stroke; the probes log the phase and the id,
        // not the location.
        dispatcher()->touchBegan(1, Point{10, 10});
        dispatcher()->touchMoved(1, Point{12, 10});
        dispatcher()->touchEnded(1, Point{14, 10});
    }

    // Declared before the probes, so it is destroyed after them: each probe keeps a reference to
    // it.
    Log log;

private:
    std::deque<TouchProbe> probes_;
};

// ---------------------------------------------------------------------------
// Who is asked, who claims, who hears the rest.

struct Registration {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct OrderCase {
    const char* name;
    std::vector<Registration> registrations; // in registration order
    Log expected;                            // one touch: began, moved, ended
};

class TouchOrder : public TouchDispatch, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TouchOrder, OneStrokeReachesTheRightDelegatesInOrder)
{
    // The order of this loop is part of the case, because it decides who is asked first at equal
    // priority.
    for (const Registration& r : GetParam().registrations)
        probe(r.name, r.priority, r.swallows, r.claims);
    stroke();
    EXPECT_EQ(log, GetParam().expected);
}

// Lower numbers are asked first, and among equals the latest registration. For example, A and B at
// 0 and C at -1 give C, B, A, and the claimers hear moved and ended in that same order. INT_MIN
// against INT_MAX would expose a comparison by subtraction, which overflows. Swallowing needs a
// claim: a swallower that declines lets the touch pass.
INSTANTIATE_TEST_SUITE_P(
    Rules, TouchOrder,
    ::testing::Values(
        OrderCase{
            "lower_priority_is_asked_first",
            {{"A", 5, kSwallows, kDeclines}, {"B", -5, kSwallows, kDeclines}, {"C", 0, kSwallows, kDeclines}},
            {"B began 1", "C began 1", "A began 1"}},
        OrderCase{
            "equal_priority_asks_the_later_registration_first",
            {{"A", 0, kSwallows, kDeclines}, {"B", 0, kSwallows, kDeclines}, {"C", 0, kSwallows, kDeclines}},
            {"C began 1", "B began 1", "A began 1"}},
        OrderCase{"extreme_priorities_sort_too",
                  {{"A", INT_MAX, kSwallows, kDeclines}, {"B", INT_MIN, kSwallows, kDeclines}},
                  {"B began 1", "A began 1"}},
        OrderCase{
            "a_decline_falls_through_in_the_same_dispatch",
            {{"A", -1, kSwallows, kDeclines}, {"B", 0, kSwallows, kClaims}, {"C", 1, kSwallows, kClaims}},
            {"A began 1", "B began 1", "B moved 1", "B ended 1"}},
        OrderCase{"a_swallowing_claim_stops_the_lower_ones",
                  {{"A", 0, kSwallows, kClaims}, {"B", 1, kSwallows, kClaims}},
                  {"A began 1", "A moved 1", "A ended 1"}},
        OrderCase{"a_claim_that_does_not_swallow_goes_on_to_the_lower_ones",
                  {{"A", 0, kPasses, kClaims}, {"B", 1, kSwallows, kClaims}, {"C", 2, kSwallows, kClaims}},
                  {"A began 1", "B began 1", "A moved 1", "B moved 1", "A ended 1", "B ended 1"}},
        OrderCase{"moved_and_ended_go_only_to_the_claimers",
                  {{"A", 0, kPasses, kDeclines}, {"B", 1, kPasses, kClaims}, {"C", 2, kPasses, kDeclines}},
                  {"A began 1", "B began 1", "C began 1", "B moved 1", "B ended 1"}},
        OrderCase{"claimers_hear_the_rest_in_the_order_of_began",
                  {{"A", 0, kPasses, kClaims}, {"B", 0, kPasses, kClaims}, {"C", -1, kPasses, kClaims}},
                  {"C began 1", "B began 1", "A began 1", "C moved 1", "B moved 1", "A moved 1", "C ended 1",
                   "B ended 1", "A ended 1"}},
        OrderCase{"a_swallower_that_declines_lets_the_touch_through",
                  {{"A", 0, kSwallows, kDeclines}, {"B", 1, kPasses, kClaims}},
                  {"A began 1", "B began 1", "B moved 1", "B ended 1"}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------------------
// Removal during a dispatch: the delegate is not called again, also not for
// the rest of the touches it claimed.

enum class Phase { Began, Ended };

// One removal made from inside a callback. The names are resolved to probes in the test body,
// because the probes do not exist yet when the table is built.
struct RemovalCase {
    const char* name;
    bool aSwallows; // A at priority 0; B at 1 never swallows; both claim
    const char* remover;
    Phase when;          // in the remover's handling of touch 1
    const char* removed; // "A", "B" or "*" (every delegate)
    Log expected;
};

class RemovalDuringDispatch : public TouchDispatch, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringDispatch, TheRemovedDelegateHearsNothingMore)
{
    const RemovalCase& c = GetParam();
    TouchProbe& a = probe("A", 0, c.aSwallows, kClaims);
    TouchProbe& b = probe("B", 1, kPasses, kClaims);
    TouchProbe& remover = std::string(c.remover) == "A" ? a : b;
    auto remove = [&](Touch* touch) {
        // The hook also runs for touches 2 and 3; without this check the removal would be repeated
        // for them.
        if (touch->getId() != 1) return;
        const std::string which = c.removed;
        if (which == "*") {
            dispatcher()->removeAllDelegates();
        } else {
            dispatcher()->removeDelegate(which == "A" ? &a : &b);
        }
    };
    (c.when == Phase::Began ? remover.onBegan : remover.onEnded) = remove;

    // Touches 1 and 2 overlap, so a removal in the ended of touch 1 also has to drop the
    // delegate's claim on touch 2. Touch 3 begins after everything and shows who is still
    // registered.
    dispatcher()->touchBegan(1, Point{1, 1});
    dispatcher()->touchBegan(2, Point{2, 2});
    dispatcher()->touchEnded(1, Point{1, 1});
    dispatcher()->touchMoved(2, Point{3, 3});
    dispatcher()->touchEnded(2, Point{3, 3});
    dispatcher()->touchBegan(3, Point{4, 4});
    dispatcher()->touchEnded(3, Point{4, 4});
    EXPECT_EQ(log, c.expected);
}

// In the first case A leaves in its own ended 1: B still hears ended 1, and A's claim on touch 2
// is dropped, so only B gets moved 2. In the swallower case A claims touch 1 and is gone at once;
// B is still not asked for that touch, and its end reaches nobody. In the last case B is not even
// asked, because the removal comes before its turn.
INSTANTIATE_TEST_SUITE_P(
    Rules, RemovalDuringDispatch,
    ::testing::Values(RemovalCase{"itself_in_its_ended",
                                  kPasses,
                                  "A",
                                  Phase::Ended,
                                  "A",
                                  {"A began 1", "B began 1", "A began 2", "B began 2", "A ended 1",
                                   "B ended 1", "B moved 2", "B ended 2", "B began 3", "B ended 3"}},
                      RemovalCase{"another_claimer_in_the_same_ended",
                                  kPasses,
                                  "A",
                                  Phase::Ended,
                                  "B",
                                  {"A began 1", "B began 1", "A began 2", "B began 2", "A ended 1",
                                   "A moved 2", "A ended 2", "A began 3", "A ended 3"}},
                      RemovalCase{"a_lower_delegate_in_began",
                                  kPasses,
                                  "A",
                                  Phase::Began,
                                  "B",
                                  {"A began 1", "A began 2", "A ended 1", "A moved 2", "A ended 2",
                                   "A began 3", "A ended 3"}},
                      RemovalCase{
                          "a_swallower_in_its_own_began_still_eats_that_touch",
                          kSwallows,
                          "A",
                          Phase::Began,
                          "A",
                          {"A began 1", "B began 2", "B moved 2", "B ended 2", "B began 3", "B ended 3"}},
                      RemovalCase{"everyone_in_began", kPasses, "A", Phase::Began, "*", {"A began 1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TouchDispatch, ADelegateAddedDuringADispatchIsAskedFromTheNextTouchOn)
{
    TouchProbe& a = probe("A", 0, kPasses, kClaims);
    TouchProbe later("L", log);  // would be asked after A
    TouchProbe sooner("S", log); // would have been asked before A
    // Both additions happen while touch 1 is being offered. Priority 5 lies after A in the order,
    // so a dispatch that walked the live list would reach it in the same round.
    a.onBegan = [&](Touch* touch) {
        if (touch->getId() != 1) return;
        dispatcher()->addTargetedDelegate(&later, 5, kPasses);
        dispatcher()->addTargetedDelegate(&sooner, -5, kPasses);
        EXPECT_TRUE(dispatcher()->isRegistered(&later)) << "registered, only not yet asked";
    };
    stroke();
    EXPECT_EQ(log, (Log{"A began 1", "A moved 1", "A ended 1"}));

    log.clear();
    // The next touch asks all three by priority: -5, 0, 5.
    dispatcher()->touchBegan(2, Point{});
    EXPECT_EQ(log, (Log{"S began 2", "A began 2", "L began 2"}));
    // The two local probes are destroyed before the fixture is, so they must be unregistered here.
    dispatcher()->removeAllDelegates();
}

TEST_F(TouchDispatch, ReRegistrationTakesTheNewValuesAsTheLatestRegistration)
{
    TouchProbe& a = probe("A", 0, kSwallows, kClaims);
    probe("B", 1, kSwallows, kClaims);
    dispatcher()->touchBegan(1, Point{});
    EXPECT_EQ(log, (Log{"A began 1"}));

    // Only the swallow flag changes, from true to false, so touch 2 goes on to B after A has
    // claimed it.
    dispatcher()->addTargetedDelegate(&a, 0, kPasses);
    EXPECT_EQ(dispatcher()->getEntry(&a), (TouchDelegateEntry{0, kPasses}));
    dispatcher()->touchBegan(2, Point{});
    // Priority 2 puts A behind B, which sits at 1 and swallows, so A is not asked about touch 3.
    // It still gets the end of touch 1, claimed under its first registration.
    dispatcher()->addTargetedDelegate(&a, 2, kPasses);
    dispatcher()->touchBegan(3, Point{});
    dispatcher()->touchEnded(1, Point{});
    EXPECT_EQ(log, (Log{"A began 1", "A began 2", "B began 2", "B began 3", "A ended 1"}))
        << "a re-registered delegate keeps the touch it claimed";

    // Starts the second half without A and B, so the log holds nothing but X and Y.
    dispatcher()->removeAllDelegates();
    log.clear();
    TouchProbe& x = probe("X", 7, kPasses, kDeclines);
    probe("Y", 7, kPasses, kDeclines);
    // X registered first, so Y is asked before it at 7. Repeating the same values must not make X
    // the latest; changing the swallow flag does, and X then comes before Y.
    dispatcher()->addTargetedDelegate(&x, 7, kPasses); // the same values: keeps its place
    dispatcher()->touchBegan(4, Point{});
    dispatcher()->addTargetedDelegate(&x, 7, kSwallows); // new values: the latest at 7
    dispatcher()->touchBegan(5, Point{});
    EXPECT_EQ(log, (Log{"Y began 4", "X began 4", "X began 5", "Y began 5"}));
}

TEST_F(TouchDispatch, ReRegistrationDuringADispatchWaitsForItsEnd)
{
    TouchProbe& a = probe("A", 0, kSwallows, kClaims);
    probe("B", 1, kSwallows, kClaims);
    a.onBegan = [&](Touch*) {
        // The query shows the new values at once, but the running dispatch goes on with the old
        // ones: A's claim still swallows touch 1 and B is not asked.
        dispatcher()->addTargetedDelegate(&a, 0, kPasses);
        EXPECT_EQ(dispatcher()->getEntry(&a), (TouchDelegateEntry{0, kPasses}));
    };
    dispatcher()->touchBegan(1, Point{});
    EXPECT_EQ(log, (Log{"A began 1"})) << "this touch is still swallowed";
    a.onBegan = nullptr;
    dispatcher()->touchBegan(2, Point{});
    // Reaches A alone, since B did not get a chance to claim touch 1.
    dispatcher()->touchEnded(1, Point{});
    EXPECT_EQ(log, (Log{"A began 1", "A began 2", "B began 2", "A ended 1"}));
}

TEST_F(TouchDispatch, RemovingAndAddingAgainDuringADispatchStartsAFreshRegistration)
{
    TouchProbe& a = probe("A", 0, kPasses, kClaims);
    a.onBegan = [&](Touch* touch) {
        if (touch->getId() != 1) return;
        // Unlike a plain second registration, a removal also ends the claims. A is back before its
        // callback returns, yet it does not hear the end of touch 1; as a new registration it is
        // asked about touch 2.
        dispatcher()->removeDelegate(&a);
        dispatcher()->addTargetedDelegate(&a, 0, kPasses);
    };
    dispatcher()->touchBegan(1, Point{});
    dispatcher()->touchEnded(1, Point{});
    dispatcher()->touchBegan(2, Point{});
    EXPECT_TRUE(dispatcher()->isRegistered(&a));
    EXPECT_EQ(log, (Log{"A began 1", "A began 2"})) << "the old registration's claim is gone";
}

// ---------------------------------------------------------------------------
// Touch identity.

TEST_F(TouchDispatch, EventsForAnIdThatNeverBeganOrWasNotClaimedAreIgnored)
{
    TouchProbe& a = probe("A", 0, kSwallows, kClaims);
    // Claims by position, so that one delegate can accept some touches and decline others.
    a.claims = [](const Touch* touch) { return touch->getLocation().x > 0; };
    dispatcher()->touchMoved(7, Point{1, 1});
    dispatcher()->touchEnded(7, Point{1, 1});
    dispatcher()->touchCancelled(7, Point{1, 1});
    dispatcher()->touchBegan(2, Point{-1, 0}); // declined
    // The touch is now at an x the delegate would accept, but a claim is decided at began and not
    // asked for again.
    dispatcher()->touchMoved(2, Point{5, 0});
    dispatcher()->touchEnded(2, Point{5, 0});
    EXPECT_EQ(log, (Log{"A began 2"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatch, TwoSimultaneousTouchesAreFollowedByTheirIds)
{
    TouchProbe& left = probe("L", 0, kSwallows, kClaims);
    TouchProbe& right = probe("R", 1, kSwallows, kClaims);
    // L is asked first and declines touch 2 at x 200, which then falls through to R. That is why
    // the log shows both L and R beginning touch 2.
    left.claims = [](const Touch* touch) { return touch->getLocation().x < 100; };
    // Pointers kept for comparing identity only; they are not followed after the touch has ended.
    std::vector<const Touch*> seenByRight;
    right.onMoved = right.onCancelled = [&](Touch* touch) { seenByRight.push_back(touch); };
    const Touch* rightTouch = nullptr;
    right.onBegan = [&](Touch* touch) { rightTouch = touch; };

    dispatcher()->touchBegan(1, Point{10, 10});
    dispatcher()->touchBegan(2, Point{200, 10});
    dispatcher()->touchMoved(2, Point{210, 10});
    dispatcher()->touchMoved(1, Point{20, 10});
    dispatcher()->touchEnded(1, Point{30, 10});
    dispatcher()->touchMoved(2, Point{220, 10});
    // Touch 1 has ended and touch 2 is still down: an end frees its own id and leaves the other
    // touch alone.
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 1u);
    dispatcher()->touchCancelled(2, Point{230, 10});

    EXPECT_EQ(log, (Log{"L began 1", "L began 2", "R began 2", "R moved 2", "L moved 1", "L ended 1",
                        "R moved 2", "R cancelled 2"}));
    // Three entries, two moves and one cancel, and each has to be the object that R saw at began.
    EXPECT_EQ(seenByRight, (std::vector<const Touch*>(3, rightTouch))) << "one object follows the finger";
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatch, ATouchIsKeptWhileDownAndTracksItsLocations)
{
    TouchProbe& a = probe("A", 0, kSwallows, kClaims);
    // A reference of the test's own, so the touch can still be read after the dispatcher has let
    // go of it.
    engine::RefPtr<Touch> kept;
    a.onBegan = [&](Touch* touch) { kept = touch; };
    dispatcher()->touchBegan(4, Point{10, 20});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->refCount(), 2u) << "the dispatcher holds the touch while it is down";
    dispatcher()->touchMoved(4, Point{15, 25});
    // The second move tells the previous location from the start: previous becomes 15, 25 while
    // the start stays at 10, 20.
    dispatcher()->touchMoved(4, Point{18, 30});
    EXPECT_EQ(kept->getLocation(), (Point{18, 30}));
    EXPECT_EQ(kept->getPreviousLocation(), (Point{15, 25}));
    EXPECT_EQ(kept->getStartLocation(), (Point{10, 20}));
    dispatcher()->touchEnded(4, Point{19, 31});
    EXPECT_EQ(kept->getLocation(), (Point{19, 31})) << "ended carries where the finger left";
    EXPECT_EQ(kept->refCount(), 1u) << "and lets go of it after the end";
}

TEST_F(TouchDispatch, ABeganForAnIdStillDownCancelsTheOldTouchFirst)
{
    TouchProbe& a = probe("A", 0, kSwallows, kClaims);
    // Holding references keeps the first touch alive, so the second one cannot be created at the
    // same address and the check for a new object means something.
    std::vector<engine::RefPtr<Touch>> seen;
    a.onBegan = a.onCancelled = a.onEnded = [&](Touch* touch) { seen.emplace_back(touch); };
    dispatcher()->touchBegan(1, Point{10, 10});
    dispatcher()->touchBegan(1, Point{50, 50});
    dispatcher()->touchEnded(1, Point{60, 60});
    // The id is no longer down, so this second end is ignored and seen stays at four entries:
    // began, cancelled, began, ended.
    dispatcher()->touchEnded(1, Point{60, 60});
    EXPECT_EQ(log, (Log{"A began 1", "A cancelled 1", "A began 1", "A ended 1"}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], seen[0]) << "the old touch is cancelled";
    EXPECT_EQ(seen[1]->getLocation(), (Point{10, 10})) << "where it was last seen";
    EXPECT_NE(seen[2], seen[0]) << "the new touch is a new object";
    EXPECT_EQ(seen[3], seen[2]);
}

TEST_F(TouchDispatch, SwitchingDispatchOffCancelsTouchesInProgressAndDeliversNothing)
{
    probe("A", 0, kSwallows, kClaims);
    dispatcher()->touchBegan(1, Point{});
    // Touch 1 is cancelled at this call, not at its next event, so its claimer is not left waiting
    // for an end.
    dispatcher()->setDispatchEvents(false);
    dispatcher()->touchMoved(1, Point{});
    dispatcher()->touchEnded(1, Point{});
    dispatcher()->touchBegan(2, Point{});
    dispatcher()->touchEnded(2, Point{});
    dispatcher()->setDispatchEvents(true);
    // Switching on again does not bring the cancelled touch back: its late end is dropped, and
    // only a new began is delivered.
    dispatcher()->touchEnded(1, Point{});
    dispatcher()->touchBegan(3, Point{});
    EXPECT_EQ(log, (Log{"A began 1", "A cancelled 1", "A began 3"}));
}

// ---------------------------------------------------------------------------
// Frame pixels to design points on the four screens.

struct ScreenCase {
    const char* name;
    // In pixels, with y counted down from the top edge; the design points below count y up from
    // the bottom.
    Size frame;
    Size design;
    Point topLeft;     // of the visible area, in design points
    Point bottomRight; // likewise
};

class TouchPixels : public TouchDispatch, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Runs each case on its own frame size instead of the one the fixture would use.
    Size frameSize() const override { return GetParam().frame; }
};

TEST_P(TouchPixels, FramePixelsArriveAsDesignPointsOfTheVisibleArea)
{
    const ScreenCase& c = GetParam();
    // NoBorder scales by the larger of the two frame-to-design ratios: the design fills the frame,
    // and what sticks out on the other axis is cut off equally on both sides.
    engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
        c.design.width, c.design.height, engine::ResolutionPolicy::NoBorder);
    TouchProbe& a = probe("A", 0, kSwallows, kClaims);
    std::vector<Point> at;
    // One hook for all four phases, so each pixel entry point used below adds one location, in the
    // order of the calls.
    a.onBegan = a.onMoved = a.onEnded =
        a.onCancelled = [&](Touch* touch) { at.push_back(touch->getLocation()); };

    const double w = c.frame.width, h = c.frame.height;
    dispatcher()->touchDownPixels(1, Point{0, 0});
    dispatcher()->touchMovePixels(1, Point{w / 2, h / 2});
    dispatcher()->touchUpPixels(1, Point{w, h});
    dispatcher()->touchDownPixels(2, Point{w, 0});
    dispatcher()->touchCancelPixels(2, Point{0, h});

    // In the order of the five events: top left, centre, bottom right, top right, bottom left. The
    // centre is the middle of the whole design because the cut is the same on both sides.
    const std::vector<Point> expected{c.topLeft, Point{c.design.width / 2, c.design.height / 2},
                                      c.bottomRight, Point{c.bottomRight.x, c.topLeft.y},
                                      Point{c.topLeft.x, c.bottomRight.y}};
    // Stops the test if an event was lost or doubled, since the loop below indexes both lists
    // together.
    ASSERT_EQ(at.size(), expected.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        // A tolerance is needed because the scale is often not exact in binary, such as 320 / 288.
        EXPECT_NEAR(at[i].x, expected[i].x, 1e-9) << "event " << i;
        EXPECT_NEAR(at[i].y, expected[i].y, 1e-9) << "event " << i;
    }
}

// For 480x320 the ratios are 480 / 512 = 0.9375 and 320 / 288 = 1.111. The larger one wins, so 480
// / 1.111 = 432 of the 512 points are visible, and (512 - 432) / 2 = 40 are cut on each side: x
// runs from 40 to 472. For 1280x720 both ratios are 2.5 and nothing is cut.
INSTANTIATE_TEST_SUITE_P(
    Screens, TouchPixels,
    ::testing::Values(ScreenCase{"tablet_1024x768", {1024, 768}, {512, 324}, {40, 324}, {472, 0}},
                      ScreenCase{"phone_1280x720", {1280, 720}, {512, 288}, {0, 288}, {512, 0}},
                      ScreenCase{"phone_480x320", {480, 320}, {512, 288}, {40, 288}, {472, 0}},
                      ScreenCase{"phone_800x480", {800, 480}, {512, 288}, {16, 288}, {496, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
