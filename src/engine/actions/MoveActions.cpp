// Moves, jumps, Bézier curves, cardinal splines and placing.
#include "engine/actions/MoveActions.h"

#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// std::lerp gives exactly `b` at t = 1, so every move ends on its end point,
// and it extrapolates for the overshooting eases.
Point lerp(Point a, Point b, double t)
{
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}

Point cubicBezier(const Point (&p)[4], double t)
{
    // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At t = 1, u is 0 and
    // only p[3] counts, so the curve ends on its end point.
    const double u = 1 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

// One segment of the cardinal spline from p1 to p2, at `u` in [0, 1].
Point cardinalSegment(Point p0, Point p1, Point p2, Point p3, double s, double u)
{
    const double u2 = u * u;
    const double u3 = u2 * u;
    // Cubic Hermite weights: h00 and h01 blend the two end points, h10 and h11 their tangents. At
    // u = 0 only h00 is 1 and the others are 0, and at u = 1 only h01 is, so the curve passes
    // through p1 and p2.
    const double h00 = 2 * u3 - 3 * u2 + 1;
    const double h10 = u3 - 2 * u2 + u;
    const double h01 = -2 * u3 + 3 * u2;
    const double h11 = u3 - u2;
    // Each tangent follows the line between the neighbours of its point. The next segment computes
    // its m1 from the same points as m2 here, so direction and speed carry over at the joint.
    const Point m1 = (p2 - p0) * s;
    const Point m2 = (p3 - p1) * s;
    return p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11;
}

} // namespace

MoveBy* MoveBy::create(double duration, Point delta)
{
    return makeAutoreleased<MoveBy>(duration, delta);
}

MoveBy* MoveBy::clone() const
{
    return create(getDuration(), delta_);
}

void MoveBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
    // Fixed once per start. Updates then write absolute positions between start_ and end_, so a
    // position set by other code during the move is overwritten.
    end_ = start_ + delta_;
}

void MoveBy::update(double t)
{
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveTo* MoveTo::create(double duration, Point position)
{
    return makeAutoreleased<MoveTo>(duration, position);
}

MoveTo* MoveTo::clone() const
{
    return create(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(double t)
{
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

// A negative jump count becomes 0, which leaves a plain straight move.
JumpBy::JumpBy(double duration, Point delta, double height, int jumps)
    : IntervalAction(duration), height_(height), jumps_(std::max(jumps, 0)), delta_(delta)
{
}

JumpBy* JumpBy::create(double duration, Point delta, double height, int jumps)
{
    return makeAutoreleased<JumpBy>(duration, delta, height, jumps);
}

JumpBy* JumpBy::clone() const
{
    return create(getDuration(), delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
    end_ = landingFrom(start_);
}

void JumpBy::update(double t)
{
    if (!target_) return;
    const double hops = t * jumps_;
    // How far the current hop has come, from 0 up to but not including 1; floor keeps this true
    // for the negative t of a back curve.
    const double h = hops - std::floor(hops);
    const Point ground = lerp(start_, end_, t);
    // 4h(1 - h) is 0 at take-off and landing and 1 halfway, so height_ is the peak above the
    // ground line. With height 40 and 2 jumps, t = 0.125 gives h = 0.25 and a lift of 30. At t = 1
    // h is 0, so the node lands on end_.
    target_->setPosition(ground.x, ground.y + 4 * height_ * h * (1 - h));
}

JumpTo* JumpTo::create(double duration, Point position, double height, int jumps)
{
    return makeAutoreleased<JumpTo>(duration, position, height, jumps);
}

JumpTo* JumpTo::clone() const
{
    return create(getDuration(), position_, height_, jumps_);
}

BezierBy* BezierBy::create(double duration, const BezierConfig& config)
{
    return makeAutoreleased<BezierBy>(duration, config);
}

BezierBy* BezierBy::clone() const
{
    return create(getDuration(), config_);
}

void BezierBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    placeCurve(target->getPosition());
}

void BezierBy::placeCurve(Point start)
{
    // The control points and the end are offsets from the start here, whereas BezierTo takes them
    // as positions.
    curve_[0] = start;
    curve_[1] = start + config_.control1;
    curve_[2] = start + config_.control2;
    curve_[3] = start + config_.end;
}

void BezierBy::update(double t)
{
    if (target_) target_->setPosition(cubicBezier(curve_, t));
}

BezierTo* BezierTo::create(double duration, const BezierConfig& config)
{
    return makeAutoreleased<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const
{
    return create(getDuration(), config_);
}

void BezierTo::placeCurve(Point start)
{
    // Only the first point depends on the node, so the curve ends at the same place wherever it
    // starts.
    curve_[0] = start;
    curve_[1] = config_.control1;
    curve_[2] = config_.control2;
    curve_[3] = config_.end;
}

CardinalSplineTo::CardinalSplineTo(double duration, std::vector<Point> points, double tension)
    : IntervalAction(duration), points_(std::move(points)), tension_(tension)
{
}

CardinalSplineTo* CardinalSplineTo::create(double duration, std::vector<Point> points, double tension)
{
    if (points.empty()) return nullptr;
    return makeAutoreleased<CardinalSplineTo>(duration, std::move(points), tension);
}

CardinalSplineTo* CardinalSplineTo::clone() const
{
    // Copies the points as given, not path_, so the clone places its own path when it starts.
    return create(getDuration(), points_, tension_);
}

void CardinalSplineTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    const Point start = target->getPosition();
    // Rebuilt on each start, so a second run does not append to the old path; points_ stays
    // unchanged for later runs and clones.
    path_.clear();
    path_.reserve(points_.size());
    for (const Point& point : points_)
        path_.push_back(placePoint(point, start));
}

void CardinalSplineTo::update(double t)
{
    if (!target_ || path_.empty()) return;
    // n points make n - 1 segments. The empty check above must come first, or this unsigned
    // subtraction would wrap.
    const std::size_t segments = path_.size() - 1;
    // NaN progress (an ease with a NaN rate) holds the start, as fades do.
    if (segments == 0 || !(t > 0)) {
        // A single point has no segment to follow, so the node is put on it at the first update.
        target_->setPosition(path_.front());
        return;
    }
    // Progress past 1 holds the last point, so an overshooting ease does not carry the node beyond
    // the path.
    if (t >= 1) {
        target_->setPosition(path_.back());
        return;
    }
    // The segments share the time equally, whatever their length. With 5 points, t = 0.6 gives
    // along = 2.4, so k = 2 and u = 0.4: the node is between path_[2] and path_[3].
    const double along = t * static_cast<double>(segments);
    // Capped at the last segment, so k + 1 is a valid index.
    const std::size_t k = std::min(static_cast<std::size_t>(along), segments - 1);
    const double u = along - static_cast<double>(k);
    // Past the end, the last point stands in for the missing neighbour, as path_[0] does before
    // the first segment.
    auto at = [&](std::size_t i) { return path_[std::min(i, segments)]; };
    const Point before = k == 0 ? path_[0] : path_[k - 1];
    // Tension 0 gives the tangent scale 0.5 of a Catmull-Rom spline; tension 1 gives 0 and
    // straight lines between the points.
    target_->setPosition(cardinalSegment(before, at(k), at(k + 1), at(k + 2), (1 - tension_) / 2, u));
}

CardinalSplineBy* CardinalSplineBy::create(double duration, std::vector<Point> points, double tension)
{
    if (points.empty()) return nullptr;
    return makeAutoreleased<CardinalSplineBy>(duration, std::move(points), tension);
}

CardinalSplineBy* CardinalSplineBy::clone() const
{
    return create(getDuration(), points_, tension_);
}

CatmullRomTo* CatmullRomTo::create(double duration, std::vector<Point> points)
{
    if (points.empty()) return nullptr;
    return makeAutoreleased<CatmullRomTo>(duration, std::move(points));
}

CatmullRomTo* CatmullRomTo::clone() const
{
    return create(getDuration(), points_);
}

CatmullRomBy* CatmullRomBy::create(double duration, std::vector<Point> points)
{
    if (points.empty()) return nullptr;
    return makeAutoreleased<CatmullRomBy>(duration, std::move(points));
}

CatmullRomBy* CatmullRomBy::clone() const
{
    return create(getDuration(), points_);
}

Place* Place::create(Point position)
{
    return makeAutoreleased<Place>(position);
}

Place* Place::clone() const
{
    return create(position_);
}

void Place::update(double)
{
    // Writes the same position on each call, so repeated updates change nothing further.
    if (target_) target_->setPosition(position_);
}

} // namespace engine
