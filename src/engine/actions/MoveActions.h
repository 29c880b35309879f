// Actions that move a node: straight, in jumps, along Bézier curves and splines, or at once.
#pragma once

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalAction.h"
#include "engine/base/Geometry.h"

#include <utility>
#include <vector>

namespace engine {

/// Moves the node by `delta` over the duration, from where it is when the
/// action starts. The position is set, not added to, so of two moves running
/// on one node the one started later wins.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(double duration, Point delta);
    MoveBy(double duration, Point delta) : IntervalAction(duration), delta_(delta) {}

    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Point delta_;
    Point start_;
    Point end_;
};

/// Moves the node to `position` over the duration; it ends exactly there.
class MoveTo : public IntervalAction {
public:
    static MoveTo* create(double duration, Point position);
    MoveTo(double duration, Point position) : IntervalAction(duration), end_(position) {}

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Point end_;
    Point start_;
};

/// Moves the node by `delta` in `jumps` equal parabolic hops of `height`:
/// at progress t the node is at start + delta x t, lifted by
/// 4 x height x h x (1 - h) where h = fract(t x jumps) is the progress within
/// the current hop, so each hop peaks at `height` halfway through. A zero delta
/// jumps in place.
class JumpBy : public IntervalAction {
public:
    static JumpBy* create(double duration, Point delta, double height, int jumps);
    JumpBy(double duration, Point delta, double height, int jumps);

    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    /// Where the node lands, for a node starting at `start`.
    virtual Point landingFrom(Point start) const { return start + delta_; }
    double height_;
    int jumps_;

private:
    Point delta_;
    Point start_;
    Point end_;
};

/// Like JumpBy, landing exactly on `position`.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(double duration, Point position, double height, int jumps);
    JumpTo(double duration, Point position, double height, int jumps)
        : JumpBy(duration, Point{}, height, jumps), position_(position)
    {
    }

    JumpTo* clone() const override;

protected:
    Point landingFrom(Point /*start*/) const override { return position_; }

private:
    Point position_;
};

/// The points of a cubic Bézier curve after its start point.
struct BezierConfig {
    Point control1;
    Point control2;
    Point end;
};

/// Moves the node along the cubic Bézier curve from its position through the
/// control points to the end, all given relative to the start:
/// B(t) = (1-t)^3 P0 + 3 (1-t)^2 t P1 + 3 (1-t) t^2 P2 + t^3 P3.
class BezierBy : public IntervalAction {
public:
    static BezierBy* create(double duration, const BezierConfig& config);
    BezierBy(double duration, const BezierConfig& config) : IntervalAction(duration), config_(config) {}

    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    /// The curve's four points in the parent's space, for a node starting at `start`.
    virtual void placeCurve(Point start);
    BezierConfig config_;
    Point curve_[4];
};

/// Like BezierBy with the control points and the end in the parent's space;
/// the curve still starts where the node is.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(double duration, const BezierConfig& config);
    BezierTo(double duration, const BezierConfig& config) : BezierBy(duration, config) {}

    BezierTo* clone() const override;

protected:
    void placeCurve(Point start) override;
};

/// Moves the node along a cardinal spline through `points` (in the parent's
/// space), spending equal time on each of the n - 1 segments, so it passes
/// point k at progress k / (n - 1). Within a segment from P1 to P2 (neighbours
/// P0 and P3, the end points standing in for missing neighbours) the curve is
/// the cubic Hermite curve with tangents m1 = s (P2 - P0) and m2 = s (P3 - P1),
/// s = (1 - tension) / 2: tension 1 gives straight lines, 0 the widest curves.
class CardinalSplineTo : public IntervalAction {
public:
    /// Null without points.
    static CardinalSplineTo* create(double duration, std::vector<Point> points, double tension);
    CardinalSplineTo(double duration, std::vector<Point> points, double tension);

    CardinalSplineTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

    const std::vector<Point>& getPoints() const { return points_; }
    double getTension() const { return tension_; }

protected:
    /// The path in the parent's space for a node starting at `start`.
    virtual Point placePoint(Point point, Point /*start*/) const { return point; }
    std::vector<Point> points_;
    double tension_;

private:
    std::vector<Point> path_;
};

/// Like CardinalSplineTo with the points relative to the node's start position.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(double duration, std::vector<Point> points, double tension);
    CardinalSplineBy(double duration, std::vector<Point> points, double tension)
        : CardinalSplineTo(duration, std::move(points), tension)
    {
    }

    CardinalSplineBy* clone() const override;

protected:
    Point placePoint(Point point, Point start) const override { return start + point; }
};

/// A cardinal spline through absolute points with tension 0.5 (each tangent a
/// quarter of the chord between the point's neighbours): the engine's
/// Catmull-Rom curve.
class CatmullRomTo : public CardinalSplineTo {
public:
    static constexpr double kTension = 0.5;
    static CatmullRomTo* create(double duration, std::vector<Point> points);
    CatmullRomTo(double duration, std::vector<Point> points)
        : CardinalSplineTo(duration, std::move(points), kTension)
    {
    }

    CatmullRomTo* clone() const override;
};

/// CatmullRomTo with the points relative to the node's start position.
class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(double duration, std::vector<Point> points);
    CatmullRomBy(double duration, std::vector<Point> points)
        : CardinalSplineBy(duration, std::move(points), CatmullRomTo::kTension)
    {
    }

    CatmullRomBy* clone() const override;
};

/// Puts the node at `position` at once.
class Place : public InstantAction {
public:
    static Place* create(Point position);
    explicit Place(Point position) : position_(position) {}

    Place* clone() const override;
    void update(double t) override;

private:
    Point position_;
};

} // namespace engine
