// The interval action clock and the plain delay.
#include "engine/actions/IntervalAction.h"

namespace engine {

// Keeps the clock of a timed action: steps add to one elapsed total, from which both completion
// and progress are derived.
IntervalAction::IntervalAction(double duration)
{
    duration_ = sanitizedDuration(duration);
}

void IntervalAction::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void IntervalAction::step(double dt)
{
    // A negative or NaN delta adds nothing, yet update() still runs with the unchanged progress.
    if (dt > 0) elapsed_ += dt;
    done_ = timeReached(elapsed_, duration_);
    update(progressAt(elapsed_, duration_));
}

DelayTime* DelayTime::create(double duration)
{
    return makeAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const
{
    return create(getDuration());
}

} // namespace engine
