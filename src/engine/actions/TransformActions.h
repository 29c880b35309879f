// Actions that scale, rotate and skew a node.
#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

/// Scales the node to the given X and Y scales over the duration, from its
/// scales when the action starts; it ends exactly on them.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(double duration, double scale);
    static ScaleTo* create(double duration, double scaleX, double scaleY);
    ScaleTo(double duration, double scaleX, double scaleY)
        : IntervalAction(duration), valueX_(scaleX), valueY_(scaleY)
    {
    }

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    /// The end scale on one axis for a node starting at `start`.
    virtual double endScale(double /*start*/, double value) const { return value; }
    /// The scales given to `create` (factors for ScaleBy).
    double valueX_;
    double valueY_;

private:
    double startX_ = 1;
    double startY_ = 1;
    double endX_ = 1;
    double endY_ = 1;
};

/// Multiplies the node's X and Y scales by the factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, double factor);
    static ScaleBy* create(double duration, double factorX, double factorY);
    ScaleBy(double duration, double factorX, double factorY) : ScaleTo(duration, factorX, factorY) {}

    ScaleBy* clone() const override;

protected:
    double endScale(double start, double factor) const override { return start * factor; }
};

/// Rotates the node to `degrees` (clockwise) the short way round: the turn is
/// the difference normalised to (-180, 180], so half a turn goes clockwise.
/// The rotation ends exactly on `degrees`.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(double duration, double degrees);
    RotateTo(double duration, double degrees) : IntervalAction(duration), end_(degrees) {}

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

    /// `degrees` normalised to (-180, 180].
    static double shortestTurn(double degrees);

private:
    double end_;
    double start_ = 0;
    double turn_ = 0;
};

/// Rotates the node by `degrees` (clockwise) over the duration.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(double duration, double degrees);
    RotateBy(double duration, double degrees) : IntervalAction(duration), turn_(degrees) {}

    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    double turn_;
    double start_ = 0;
    double end_ = 0;
};

/// Skews the node to the given X and Y skew angles (degrees) over the
/// duration, from its angles when the action starts.
class SkewTo : public IntervalAction {
public:
    static SkewTo* create(double duration, double skewX, double skewY);
    SkewTo(double duration, double skewX, double skewY)
        : IntervalAction(duration), valueX_(skewX), valueY_(skewY)
    {
    }

    SkewTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    /// The end angle on one axis for a node starting at `start`.
    virtual double endAngle(double /*start*/, double value) const { return value; }
    /// The angles given to `create` (deltas for SkewBy).
    double valueX_;
    double valueY_;

private:
    double startX_ = 0;
    double startY_ = 0;
    double endX_ = 0;
    double endY_ = 0;
};

/// Adds the angles to the node's X and Y skews over the duration.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(double duration, double deltaX, double deltaY);
    SkewBy(double duration, double deltaX, double deltaY) : SkewTo(duration, deltaX, deltaY) {}

    SkewBy* clone() const override;

protected:
    double endAngle(double start, double delta) const override { return start + delta; }
};

} // namespace engine
