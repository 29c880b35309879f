// Scaling, rotating and skewing over time.
#include "engine/actions/TransformActions.h"

#include "engine/node/Node.h"

#include <cmath>

namespace engine {

// Moves a node's scale, rotation or skew from a start read off the node to an end, both fixed in
// startWithTarget, which therefore has to run before update. Update writes a value computed from
// that start and t, so rounding does not pile up from step to step. ScaleBy and SkewBy reuse the
// code of their base classes and differ only in how the end is worked out. Each clone passes on
// the constructor's arguments, not the captured start, so a copy begins from the node it is
// started on.
ScaleTo* ScaleTo::create(double duration, double scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(double duration, double scaleX, double scaleY)
{
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo* ScaleTo::clone() const
{
    return create(getDuration(), valueX_, valueY_);
}

void ScaleTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // A virtual call decides what the value means: with a start of 2 and a value of 1.5, ScaleTo
    // ends at 1.5 and ScaleBy at 3.
    endX_ = endScale(startX_, valueX_);
    endY_ = endScale(startY_, valueY_);
}

void ScaleTo::update(double t)
{
    if (!target_) return;
    // std::lerp returns its second argument exactly at t = 1, so the scale finishes on the end
    // values without a rounding error.
    const double x = std::lerp(startX_, endX_, t);
    const double y = std::lerp(startY_, endY_, t);
    // A uniform scale goes through setScale, which some nodes override.
    if (x == y) {
        target_->setScale(x);
    } else {
        target_->setScale(x, y);
    }
}

ScaleBy* ScaleBy::create(double duration, double factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(double duration, double factorX, double factorY)
{
    return makeAutoreleased<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const
{
    return create(getDuration(), valueX_, valueY_);
}

RotateTo* RotateTo::create(double duration, double degrees)
{
    return makeAutoreleased<RotateTo>(duration, degrees);
}

RotateTo* RotateTo::clone() const
{
    return create(getDuration(), end_);
}

double RotateTo::shortestTurn(double degrees)
{
    // std::fmod keeps the sign and leaves a value between -360 and 360, so one correction is
    // enough: 210 becomes -150 and -340 becomes 20. Exactly -180 becomes 180, while 180 stays.
    double turn = std::fmod(degrees, 360.0);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}

void RotateTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    turn_ = shortestTurn(end_ - start_);
}

void RotateTo::update(double t)
{
    if (!target_) return;
    // The turn may end a whole circle away from the requested angle (350 to
    // 10 turns through 370); the last update lands on the angle itself.
    target_->setRotation(t == 1 ? end_ : start_ + turn_ * t);
}

RotateBy* RotateBy::create(double duration, double degrees)
{
    return makeAutoreleased<RotateBy>(duration, degrees);
}

RotateBy* RotateBy::clone() const
{
    return create(getDuration(), turn_);
}

void RotateBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // The turn is not shortened here: 720 degrees makes two full circles.
    end_ = start_ + turn_;
}

void RotateBy::update(double t)
{
    if (target_) target_->setRotation(std::lerp(start_, end_, t));
}

SkewTo* SkewTo::create(double duration, double skewX, double skewY)
{
    return makeAutoreleased<SkewTo>(duration, skewX, skewY);
}

SkewTo* SkewTo::clone() const
{
    return create(getDuration(), valueX_, valueY_);
}

void SkewTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
    // Resolved by the subclass: from 10 with a value of 15, SkewTo ends at 15 and SkewBy at 25.
    endX_ = endAngle(startX_, valueX_);
    endY_ = endAngle(startY_, valueY_);
}

void SkewTo::update(double t)
{
    if (!target_) return;
    target_->setSkewX(std::lerp(startX_, endX_, t));
    target_->setSkewY(std::lerp(startY_, endY_, t));
}

SkewBy* SkewBy::create(double duration, double deltaX, double deltaY)
{
    return makeAutoreleased<SkewBy>(duration, deltaX, deltaY);
}

SkewBy* SkewBy::clone() const
{
    return create(getDuration(), valueX_, valueY_);
}

} // namespace engine
