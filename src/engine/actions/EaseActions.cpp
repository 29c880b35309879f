// The easing curves and the wrapper that applies them.
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Drives an inner interval action along a reshaped progress: start, update and stop are forwarded
// to it, and ease() of the concrete class bends the t passed to update(). EaseAction::update()
// settles the ends itself, so it calls the curve formulas only for t strictly between 0 and 1. The
// create functions go through makeEase(), which turns a null inner action into a null result
// before a constructor can read its duration. Cloning clones the inner action too, because that
// action keeps the state of its own run.
template <class Ease, class... Args> Ease* makeEase(IntervalAction* inner, Args... args)
{
    return inner ? makeAutoreleased<Ease>(inner, args...) : nullptr;
}

} // namespace

// Reads the duration straight from inner, so inner must not be null here.
EaseAction::EaseAction(IntervalAction* inner) : IntervalAction(inner->getDuration()), inner_(inner) {}

void EaseAction::startWithTarget(Node* target)
{
    // Both clocks restart, but only the wrapper's is stepped; the inner action just receives
    // update() calls.
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::update(double t)
{
    // The initial 0 serves t <= 0 and also NaN, for which both comparisons are false. An outer
    // back curve passing -0.1 therefore gives 0 here.
    double eased = 0;
    if (t >= 1) {
        eased = 1;
    } else if (t > 0) {
        eased = ease(t);
    }
    inner_->update(eased);
}

void EaseAction::stop()
{
    // The inner action goes first so that it can undo temporary state, as Blink does with
    // visibility, before this run ends.
    inner_->stop();
    IntervalAction::stop();
}

EaseIn* EaseIn::create(IntervalAction* inner, double rate)
{
    return makeEase<EaseIn>(inner, rate);
}

EaseIn* EaseIn::clone() const
{
    return create(inner_->clone(), rate_);
}

double EaseIn::ease(double t) const
{
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(IntervalAction* inner, double rate)
{
    return makeEase<EaseOut>(inner, rate);
}

EaseOut* EaseOut::clone() const
{
    return create(inner_->clone(), rate_);
}

double EaseOut::ease(double t) const
{
    // The inverse of EaseIn at the same rate: with rate 2, t = 0.25 gives 0.5.
    return std::pow(t, 1 / rate_);
}

EaseInOut* EaseInOut::create(IntervalAction* inner, double rate)
{
    return makeEase<EaseInOut>(inner, rate);
}

EaseInOut* EaseInOut::clone() const
{
    return create(inner_->clone(), rate_);
}

double EaseInOut::ease(double t) const
{
    // With rate 2, t = 0.25 gives s = 0.5 and 0.125, and t = 0.75 gives s = 1.5 and 0.875. The
    // halves meet at 0.5.
    const double s = 2 * t;
    return s < 1 ? 0.5 * std::pow(s, rate_) : 1 - 0.5 * std::pow(2 - s, rate_);
}

EaseSineIn* EaseSineIn::create(IntervalAction* inner)
{
    return makeEase<EaseSineIn>(inner);
}

EaseSineIn* EaseSineIn::clone() const
{
    return create(inner_->clone());
}

double EaseSineIn::ease(double t) const
{
    return 1 - std::cos(t * std::numbers::pi / 2);
}

EaseSineOut* EaseSineOut::create(IntervalAction* inner)
{
    return makeEase<EaseSineOut>(inner);
}

EaseSineOut* EaseSineOut::clone() const
{
    return create(inner_->clone());
}

double EaseSineOut::ease(double t) const
{
    return std::sin(t * std::numbers::pi / 2);
}

EaseSineInOut* EaseSineInOut::create(IntervalAction* inner)
{
    return makeEase<EaseSineInOut>(inner);
}

EaseSineInOut* EaseSineInOut::clone() const
{
    return create(inner_->clone());
}

double EaseSineInOut::ease(double t) const
{
    return (1 - std::cos(t * std::numbers::pi)) / 2;
}

EaseBackIn* EaseBackIn::create(IntervalAction* inner)
{
    return makeEase<EaseBackIn>(inner);
}

EaseBackIn* EaseBackIn::clone() const
{
    return create(inner_->clone());
}

double EaseBackIn::ease(double t) const
{
    const double o = kBackOvershoot;
    // Negative until t = o / (o + 1), about 0.63, with the lowest point near t = 0.42.
    return t * t * ((o + 1) * t - o);
}

EaseBackOut* EaseBackOut::create(IntervalAction* inner)
{
    return makeEase<EaseBackOut>(inner);
}

EaseBackOut* EaseBackOut::clone() const
{
    return create(inner_->clone());
}

double EaseBackOut::ease(double t) const
{
    const double o = kBackOvershoot;
    // u runs from -1 to 0, which makes this the back-in curve turned around: 1 - backIn(1 - t).
    const double u = t - 1;
    return u * u * ((o + 1) * u + o) + 1;
}

EaseBackInOut* EaseBackInOut::create(IntervalAction* inner)
{
    return makeEase<EaseBackInOut>(inner);
}

EaseBackInOut* EaseBackInOut::clone() const
{
    return create(inner_->clone());
}

double EaseBackInOut::ease(double t) const
{
    // Each half is scaled down by 2, so the larger overshoot, about 2.595, keeps the dip near 10 %
    // of the whole move.
    const double p = kBackOvershoot * 1.525;
    const double s = 2 * t;
    if (s < 1) return s * s * ((p + 1) * s - p) / 2;
    const double u = s - 2;
    return u * u * ((p + 1) * u + p) / 2 + 1;
}

EaseExponentialIn* EaseExponentialIn::create(IntervalAction* inner)
{
    return makeEase<EaseExponentialIn>(inner);
}

EaseExponentialIn* EaseExponentialIn::clone() const
{
    return create(inner_->clone());
}

double EaseExponentialIn::ease(double t) const
{
    // Just above t = 0 this is about 0.001, not 0; update() supplies the exact start.
    return std::exp2(10 * (t - 1));
}

EaseExponentialOut* EaseExponentialOut::create(IntervalAction* inner)
{
    return makeEase<EaseExponentialOut>(inner);
}

EaseExponentialOut* EaseExponentialOut::clone() const
{
    return create(inner_->clone());
}

double EaseExponentialOut::ease(double t) const
{
    // Reaches only about 0.999 as t nears 1; the last bit comes from the exact 1 in update().
    return 1 - std::exp2(-10 * t);
}

} // namespace engine
