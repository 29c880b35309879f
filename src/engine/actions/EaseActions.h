// Easing: wrappers that run an interval action along a curve of its progress.
#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Runs an interval action with its progress t mapped through `ease(t)`; the
/// duration is the inner action's. The progress is read clamped to [0, 1],
/// and the ends are passed as exactly 0 and 1, so the inner action ends on its
/// end state even where a curve's formula only comes close (1 - cos(pi / 2)).
/// In between, a curve may leave [0, 1] (the back curves overshoot).
class EaseAction : public IntervalAction {
public:
    EaseAction* clone() const override = 0;

    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

    /// The eased progress for t strictly between 0 and 1.
    virtual double ease(double t) const = 0;
    IntervalAction* getInnerAction() const { return inner_.get(); }

protected:
    explicit EaseAction(IntervalAction* inner);
    RefPtr<IntervalAction> inner_;
};

/// An ease with a rate: the curve's exponent.
class EaseRateAction : public EaseAction {
public:
    EaseRateAction* clone() const override = 0;
    double getRate() const { return rate_; }
    void setRate(double rate) { rate_ = rate; }

protected:
    EaseRateAction(IntervalAction* inner, double rate) : EaseAction(inner), rate_(rate) {}
    double rate_;
};

/// Slow start: t^rate.
class EaseIn : public EaseRateAction {
public:
    /// Null for a null action.
    static EaseIn* create(IntervalAction* inner, double rate);
    EaseIn(IntervalAction* inner, double rate) : EaseRateAction(inner, rate) {}
    EaseIn* clone() const override;
    double ease(double t) const override;
};

/// Slow end: t^(1 / rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(IntervalAction* inner, double rate);
    EaseOut(IntervalAction* inner, double rate) : EaseRateAction(inner, rate) {}
    EaseOut* clone() const override;
    double ease(double t) const override;
};

/// Slow start and end: 0.5 (2t)^rate for t < 0.5, else 1 - 0.5 (2 - 2t)^rate.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(IntervalAction* inner, double rate);
    EaseInOut(IntervalAction* inner, double rate) : EaseRateAction(inner, rate) {}
    EaseInOut* clone() const override;
    double ease(double t) const override;
};

/// A quarter sine wave from rest: 1 - cos(t pi / 2).
class EaseSineIn : public EaseAction {
public:
    static EaseSineIn* create(IntervalAction* inner);
    explicit EaseSineIn(IntervalAction* inner) : EaseAction(inner) {}
    EaseSineIn* clone() const override;
    double ease(double t) const override;
};

/// A quarter sine wave coming to rest: sin(t pi / 2).
class EaseSineOut : public EaseAction {
public:
    static EaseSineOut* create(IntervalAction* inner);
    explicit EaseSineOut(IntervalAction* inner) : EaseAction(inner) {}
    EaseSineOut* clone() const override;
    double ease(double t) const override;
};

/// Half a cosine wave, at rest at both ends: (1 - cos(t pi)) / 2.
class EaseSineInOut : public EaseAction {
public:
    static EaseSineInOut* create(IntervalAction* inner);
    explicit EaseSineInOut(IntervalAction* inner) : EaseAction(inner) {}
    EaseSineInOut* clone() const override;
    double ease(double t) const override;
};

/// The overshoot of the back curves: the back-in curve dips about 10 % below 0.
inline constexpr double kBackOvershoot = 1.70158;

/// Pulls back before going: t^2 ((o + 1) t - o), o = kBackOvershoot.
class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(IntervalAction* inner);
    explicit EaseBackIn(IntervalAction* inner) : EaseAction(inner) {}
    EaseBackIn* clone() const override;
    double ease(double t) const override;
};

/// Overshoots and settles back: u^2 ((o + 1) u + o) + 1 with u = t - 1.
class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(IntervalAction* inner);
    explicit EaseBackOut(IntervalAction* inner) : EaseAction(inner) {}
    EaseBackOut* clone() const override;
    double ease(double t) const override;
};

/// Back-in over the first half and back-out over the second, with the larger
/// overshoot p = 1.525 o: with s = 2t, s^2 ((p + 1) s - p) / 2 for s < 1,
/// else with u = s - 2, (u^2 ((p + 1) u + p)) / 2 + 1.
class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(IntervalAction* inner);
    explicit EaseBackInOut(IntervalAction* inner) : EaseAction(inner) {}
    EaseBackInOut* clone() const override;
    double ease(double t) const override;
};

/// Almost still, then fast: 2^(10 (t - 1)).
class EaseExponentialIn : public EaseAction {
public:
    static EaseExponentialIn* create(IntervalAction* inner);
    explicit EaseExponentialIn(IntervalAction* inner) : EaseAction(inner) {}
    EaseExponentialIn* clone() const override;
    double ease(double t) const override;
};

/// Fast, then almost still: 1 - 2^(-10 t).
class EaseExponentialOut : public EaseAction {
public:
    static EaseExponentialOut* create(IntervalAction* inner);
    explicit EaseExponentialOut(IntervalAction* inner) : EaseAction(inner) {}
    EaseExponentialOut* clone() const override;
    double ease(double t) const override;
};

} // namespace engine
