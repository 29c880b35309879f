// The values interval actions and eases produce along the way, checked against their formulas.
#include "ActionTestSupport.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace actions_test {
namespace {

using namespace engine;

// Compares the values that actions and eases produce with results worked out by hand or from a
// formula. In the curve and spline tables a row holds a way to make the action and the expected
// numbers; a loop builds a fresh node per row, runs numbered frames and reads the node at chosen
// points. Values on the way allow a tiny tolerance, while the end values of those tables must
// match exactly. The ease tests skip the frames: they start an ease on a probe by hand, pass
// progress straight to update() and read what the probe received.
class ActionCurves : public ActionTest {};

using Reading = std::vector<double>;

// This reader and the ones after it turn different properties into the same list of doubles, so
// one table and one comparison serve position, scale, skew, rotation and opacity alike.
Reading position(const Node* n)
{
    return {n->getPositionX(), n->getPositionY()};
}

Reading scales(const Node* n)
{
    return {n->getScaleX(), n->getScaleY()};
}

Reading skews(const Node* n)
{
    return {n->getSkewX(), n->getSkewY()};
}

Reading rotation(const Node* n)
{
    return {n->getRotation()};
}

Reading opacity(const Node* n)
{
    return {static_cast<double>(n->getOpacity())};
}

// prepare runs before the action starts, because relative moves, fades and turns count from the
// state the node has then. make builds the action only when its row is reached, so that the frames
// of an earlier row cannot drain the pool and release it.
struct CurveCase {
    std::string name;
    std::function<void(Node*)> prepare;
    /// An action of 1 s.
    std::function<FiniteTimeAction*()> make;
    std::function<Reading(const Node*)> read;
    Reading atHalf;
    Reading atEnd;
};

// A size mismatch ends the helper before the loop can index past the shorter list. A tolerance of
// 0 demands equal values.
void expectReading(const Reading& actual, const Reading& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i;
}

TEST_F(ActionCurves, HalfwayAndFinalValuesFollowEachActionsFormula)
{
    auto at = [](Point p) { return [p](Node* n) { n->setPosition(p); }; };
    auto turned = [](double degrees) { return [degrees](Node* n) { n->setRotation(degrees); }; };
    auto faded = [](std::uint8_t value) { return [value](Node* n) { n->setOpacity(value); }; };
    // The cubic through (0,0), (0,100), (100,100), (100,0) is at
    // 1/8 P0 + 3/8 P1 + 3/8 P2 + 1/8 P3 = (50, 75) halfway.
    const BezierConfig arch{{0, 100}, {100, 100}, {100, 0}};

    // The rotation rows show two rules. The turn goes the shorter way, so 0 to 270 is run as -90
    // and stands at -45 halfway; a tie of 180 goes clockwise. The last update then writes the
    // angle as it was asked for: 350 to 10 passes 360 halfway but ends at 10, not 370.
    const std::vector<CurveCase> cases = {
        {"move to",
         at({10, 20}),
         [] {
             return MoveTo::create(1, {110, 220});
         },
         position,
         {60, 120},
         {110, 220}},
        {"move by",
         at({10, 20}),
         [] {
             return MoveBy::create(1, {100, -40});
         },
         position,
         {60, 0},
         {110, -20}},
        {"one jump peaks halfway",
         at({0, 0}),
         [] {
             return JumpBy::create(1, {100, 0}, 50, 1);
         },
         position,
         {50, 50},
         {100, 0}},
        {"two jumps touch down halfway",
         at({0, 0}),
         [] {
             return JumpBy::create(1, {100, 0}, 50, 2);
         },
         position,
         {50, 0},
         {100, 0}},
        {"jump in place",
         at({30, 30}),
         [] {
             return JumpBy::create(1, {0, 0}, 40, 1);
         },
         position,
         {30, 70},
         {30, 30}},
        {"jump to lands on the point",
         at({0, 0}),
         [] {
             // Halfway along the line to (100, 20) is (50, 10), and the peak of 30 lies on top of
             // it: 10 + 30 = 40.
             return JumpTo::create(1, {100, 20}, 30, 1);
         },
         position,
         {50, 40},
         {100, 20}},
        {"bezier by, relative to the start",
         at({10, 10}),
         [arch] { return BezierBy::create(1, arch); },
         position,
         {60, 85},
         {110, 10}},
        // 1/8 (20,0) + 3/8 (0,100) + 3/8 (100,100) + 1/8 (100,0).
        {"bezier to, from where the node is",
         at({20, 0}),
         [arch] { return BezierTo::create(1, arch); },
         position,
         {52.5, 75},
         {100, 0}},
        {"rotate to the short way over 0",
         turned(350),
         [] { return RotateTo::create(1, 10); },
         rotation,
         {360},
         {10}},
        {"rotate to the short way back over 0",
         turned(10),
         [] { return RotateTo::create(1, 350); },
         rotation,
         {0},
         {350}},
        {"rotate half a turn goes clockwise",
         turned(0),
         [] { return RotateTo::create(1, 180); },
         rotation,
         {90},
         {180}},
        {"rotate to -180 is also half a turn clockwise",
         turned(0),
         [] { return RotateTo::create(1, -180); },
         rotation,
         {90},
         {-180}},
        {"rotate three quarters goes a quarter back",
         turned(0),
         [] { return RotateTo::create(1, 270); },
         rotation,
         {-45},
         {270}},
        {"rotate to a whole turn away stays put",
         turned(90),
         [] { return RotateTo::create(1, 450); },
         rotation,
         {90},
         {450}},
        {"rotate by a whole turn",
         turned(30),
         [] { return RotateBy::create(1, 360); },
         rotation,
         {210},
         {390}},
        {"skew to", [](Node*) {}, [] { return SkewTo::create(1, 20, -10); }, skews, {10, -5}, {20, -10}},
        {"skew by",
         [](Node* n) { n->setSkewX(5), n->setSkewY(5); },
         [] { return SkewBy::create(1, 10, 10); },
         skews,
         {10, 10},
         {15, 15}},
        {"scale to, uniform", [](Node*) {}, [] { return ScaleTo::create(1, 3); }, scales, {2, 2}, {3, 3}},
        {"scale to, per axis",
         [](Node*) {},
         [] { return ScaleTo::create(1, 2, 0.5); },
         scales,
         {1.5, 0.75},
         {2, 0.5}},
        {"scale by",
         [](Node* n) { n->setScale(2, 1); },
         [] { return ScaleBy::create(1, 2, 3); },
         scales,
         {3, 2},
         {4, 3}},
        {"fade to, from the start opacity",
         faded(200),
         [] { return FadeTo::create(1, 100); },
         opacity,
         {150},
         {100}},
        {"fade in, from the start opacity",
         faded(55),
         [] { return FadeIn::create(1); },
         opacity,
         {155},
         {255}},
        {"fade out, from the start opacity",
         faded(100),
         [] { return FadeOut::create(1); },
         opacity,
         {50},
         {0}},
        {"eased move",
         at({0, 0}),
         [] {
             // Rate 2 squares the progress: at half time 0.5 * 0.5 = 0.25 of the 100 points are
             // done.
             return EaseIn::create(MoveBy::create(1, {100, 0}), 2);
         },
         position,
         {25, 0},
         {100, 0}},
        {"repeated move",
         at({0, 0}),
         [] {
             // Four cycles of 0.25 s fill the 1 s that the table expects; halfway two are done, 2
             // * 10 = 20.
             return Repeat::create(MoveBy::create(0.25, {10, 0}), 4);
         },
         position,
         {20, 0},
         {40, 0}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        c.prepare(node);
        node->runAction(c.make());
        run(30);
        expectReading(c.read(node), c.atHalf, 1e-9);
        run(30);
        // The end must be the target itself, without rounding left over from 60 added frame steps.
        expectReading(c.read(node), c.atEnd, 0);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionCurves, BezierFollowsTheCubicOffTheMiddleToo)
{
    // Halfway the two inner weights are equal (3/8 each); a quarter of the way
    // they are 27/64 and 9/64, so swapped control points show.
    // B(1/4) = 27/64 P0 + 27/64 P1 + 9/64 P2 + 1/64 P3.
    Node* node = addNode({0, 0});
    node->runAction(BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    run(15);
    // With the control points swapped x would be (27 * 100 + 1 * 100) / 64 = 43.75 instead of (9 *
    // 100 + 1 * 100) / 64 = 15.625. Both control points have y = 100, so y cannot tell them apart.
    EXPECT_NEAR(node->getPositionX(), 15.625, 1e-9);
    EXPECT_NEAR(node->getPositionY(), 56.25, 1e-9);
    run(30);
    // At three quarters the weights are mirrored, 1/64, 9/64, 27/64 and 27/64, so x is 54/64 of
    // 100 and y is 36/64 of 100.
    EXPECT_NEAR(node->getPositionX(), 84.375, 1e-9);
    EXPECT_NEAR(node->getPositionY(), 56.25, 1e-9);
}

struct SplineCase {
    std::string name;
    std::function<FiniteTimeAction*(std::vector<Point>)> make;
    /// Where the node starts.
    Point start;
    /// Where the path's points end up: the start for the "by" forms, 0 for "to".
    Point offset;
    /// Halfway along the middle segment; see the test for the formula.
    Point middle;
};

TEST_F(ActionCurves, SplinesPassTheirPointsAtEqualTimesAndBendByTheTension)
{
    // Three segments of 1 s each. Halfway along the middle segment, from P1 to
    // P2 with neighbours P0 and P3, the Hermite form gives
    // (P1 + P2) / 2 + s / 8 ((P2 - P0) - (P3 - P1)), s = (1 - tension) / 2,
    // which for these points is (100 + 25 s, 50).
    const std::vector<Point> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Tension 0 gives s = 0.5 and x = 112.5; tension 1 gives s = 0 and the plain middle, 100. The
    // catmull-rom value of 106.25 matches s = 0.25, which is a tension of 0.5. The "by" rows add
    // the start, for instance (106.25 + 10, 50 + 20) = (116.25, 70).
    const std::vector<SplineCase> cases = {
        {"catmull-rom to", [](auto p) { return CatmullRomTo::create(3, p); }, {7, 7}, {0, 0}, {106.25, 50}},
        {"cardinal spline, tension 0",
         [](auto p) { return CardinalSplineTo::create(3, p, 0); },
         {0, 0},
         {0, 0},
         {112.5, 50}},
        {"cardinal spline, tension 1 runs straight",
         [](auto p) { return CardinalSplineTo::create(3, p, 1); },
         {0, 0},
         {0, 0},
         {100, 50}},
        {"catmull-rom by, from the start",
         [](auto p) { return CatmullRomBy::create(3, p); },
         {10, 20},
         {10, 20},
         {116.25, 70}},
        {"cardinal spline by",
         [](auto p) { return CardinalSplineBy::create(3, p, 0); },
         {-5, 5},
         {-5, 5},
         {107.5, 55}},
    };
    auto expectAt = [](const Node* node, Point expected, double tolerance) {
        EXPECT_NEAR(node->getPositionX(), expected.x, tolerance);
        EXPECT_NEAR(node->getPositionY(), expected.y, tolerance);
    };
    for (const SplineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode(c.start);
        // The first row's node starts at (7, 7), off the path, and the expected points ignore
        // that: a "to" spline takes its positions from the list alone.
        node->runAction(c.make(square));
        run(60);
        expectAt(node, square[1] + c.offset, 1e-9);
        run(30);
        expectAt(node, c.middle, 1e-9);
        run(30);
        expectAt(node, square[2] + c.offset, 1e-9);
        run(60);
        expectAt(node, square[3] + c.offset, 0);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionCurves, ASplineOfOnePointStaysOnItAndNoPointsMakesNoAction)
{
    Node* node = addNode({5, 5});
    node->runAction(CatmullRomTo::create(1, {{40, 40}}));
    // Half the time has passed, yet the node is already on the point: with a single point there is
    // no segment to travel along from (5, 5).
    run(30);
    EXPECT_EQ(node->getPosition(), (Point{40, 40}));
    EXPECT_EQ(CatmullRomTo::create(1, {}), nullptr);
    EXPECT_EQ(CardinalSplineBy::create(1, {}, 0), nullptr);
}

TEST_F(ActionCurves, ASplineHandedProgressThatIsNotANumberHoldsItsStart)
{
    Node* node = addNode({5, 5});
    // An ease with a rate that is not a number passes NaN until the end.
    node->runAction(EaseIn::create(CatmullRomTo::create(1, {{0, 0}, {40, 0}, {40, 40}}), std::nan("")));
    run(30);
    // The node has left (5, 5) for the first point of the path, so the start held here is the
    // spline's, not the node's. At the end the progress is exactly 1 again and the last point is
    // reached.
    EXPECT_EQ(node->getPosition(), (Point{0, 0}));
    run(30);
    EXPECT_EQ(node->getPosition(), (Point{40, 40}));
}

/// Records the progress its ease hands it.
class ProgressProbe : public IntervalAction {
public:
    ProgressProbe() : IntervalAction(1) {}
    ProgressProbe* clone() const override { return makeAutoreleased<ProgressProbe>(); }
    void update(double t) override { last = t; }
    // Starts at a value that neither end of an ease gives, so a missing update shows.
    double last = -1;
};

struct EaseCase {
    std::string name;
    std::function<EaseAction*(IntervalAction*)> make;
    std::function<double(double)> formula;
};

TEST_F(ActionCurves, EachEaseMapsProgressThroughItsFormula)
{
    const double pi = std::numbers::pi;
    const double o = 1.70158;
    const std::vector<EaseCase> cases = {
        {"ease in, rate 2", [](auto a) { return EaseIn::create(a, 2); }, [](double t) { return t * t; }},
        {"ease in, rate 3", [](auto a) { return EaseIn::create(a, 3); }, [](double t) { return t * t * t; }},
        {"ease out, rate 2", [](auto a) { return EaseOut::create(a, 2); },
         [](double t) { return std::sqrt(t); }},
        {"ease out, rate 3", [](auto a) { return EaseOut::create(a, 3); },
         [](double t) { return std::cbrt(t); }},
        {"ease in-out, rate 2", [](auto a) { return EaseInOut::create(a, 2); },
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
        {"ease in-out, rate 3", [](auto a) { return EaseInOut::create(a, 3); },
         [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t); }},
        {"sine in", [](auto a) { return EaseSineIn::create(a); },
         [pi](double t) { return 1 - std::cos(t * pi / 2); }},
        {"sine out", [](auto a) { return EaseSineOut::create(a); },
         [pi](double t) { return std::sin(t * pi / 2); }},
        {"sine in-out", [](auto a) { return EaseSineInOut::create(a); },
         [pi](double t) { return -0.5 * (std::cos(pi * t) - 1); }},
        {"back in", [](auto a) { return EaseBackIn::create(a); },
         [o](double t) { return t * t * ((o + 1) * t - o); }},
        {"back out", [](auto a) { return EaseBackOut::create(a); },
         [o](double t) { return (t - 1) * (t - 1) * ((o + 1) * (t - 1) + o) + 1; }},
        {"back in-out", [](auto a) { return EaseBackInOut::create(a); },
         [o](double t) {
             const double p = o * 1.525;
             // The two halves meet at t = 0.5 whatever p is: the first tends to 0.5 * ((p + 1) -
             // p) = 0.5 and the second gives 0.5 * (-1) + 1 = 0.5.
             return t < 0.5 ? 2 * t * t * ((p + 1) * 2 * t - p)
                            : 2 * (t - 1) * (t - 1) * ((p + 1) * (2 * t - 2) + p) + 1;
         }},
        {"exponential in", [](auto a) { return EaseExponentialIn::create(a); },
         [](double t) { return std::pow(2.0, 10 * (t - 1)); }},
        {"exponential out", [](auto a) { return EaseExponentialOut::create(a); },
         [](double t) { return 1 - std::pow(2.0, -10 * t); }},
    };
    Node* node = addNode();
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs inside this loop, so the pool does not drain and the probe and its ease
        // stay alive without a RefPtr.
        auto* probe = makeAutoreleased<ProgressProbe>();
        EaseAction* ease = c.make(probe);
        ASSERT_NE(ease, nullptr);
        EXPECT_DOUBLE_EQ(ease->getDuration(), 1);
        ease->startWithTarget(node);
        for (double t : {0.25, 0.5, 0.75}) {
            ease->update(t);
            EXPECT_NEAR(probe->last, c.formula(t), 1e-12) << "t = " << t;
        }
        // The two ends are checked apart from the formula, because the exponential curves miss
        // them: 2^-10 is about 0.001 at t = 0, and 1 - 2^-10 is about 0.999 at t = 1. The ease has
        // to hand on exactly 0 and 1, or an action would stop short of its target.
        ease->update(0);
        EXPECT_EQ(probe->last, 0);
        ease->update(1);
        EXPECT_EQ(probe->last, 1) << "the end is exact";
        ease->stop();
    }
}

TEST_F(ActionCurves, EasesHaveTheirKnownShapes)
{
    // Literal values, so a formula typed wrongly in both places still shows.
    Node* node = addNode();
    struct Point2 {
        std::function<EaseAction*(IntervalAction*)> make;
        double t;
        double expected;
    };
    // Worked by hand, back in at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, below the
    // start, and back out mirrors it as 1 + 0.0876975. Exponential in is 2^-5 = 1/32.
    const std::vector<Point2> points = {
        {[](auto a) { return EaseIn::create(a, 2); }, 0.25, 0.0625},
        {[](auto a) { return EaseOut::create(a, 2); }, 0.25, 0.5},
        {[](auto a) { return EaseInOut::create(a, 2); }, 0.25, 0.125},
        {[](auto a) { return EaseInOut::create(a, 2); }, 0.5, 0.5},
        {[](auto a) { return EaseSineOut::create(a); }, 0.5, std::sqrt(0.5)},
        {[](auto a) { return EaseBackIn::create(a); }, 0.5, -0.0876975},
        {[](auto a) { return EaseBackOut::create(a); }, 0.5, 1.0876975},
        {[](auto a) { return EaseExponentialIn::create(a); }, 0.5, 1.0 / 32},
    };
    for (const Point2& p : points) {
        auto* probe = makeAutoreleased<ProgressProbe>();
        EaseAction* ease = p.make(probe);
        ease->startWithTarget(node);
        ease->update(p.t);
        EXPECT_NEAR(probe->last, p.expected, 1e-12) << "t = " << p.t;
        ease->stop();
    }
}

// Null passes through these ease factories, with a rate or without, so a failed inner create shows
// up as null outside rather than as an ease around nothing.
TEST_F(ActionCurves, EaseOfANullActionIsNull)
{
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
}

} // namespace
} // namespace actions_test
