// Actions that run over a duration: their base, the threshold rule they share, and the plain delay.
#pragma once

#include "engine/actions/Action.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

/// True when `elapsed` seconds reach `threshold` under the engine's one rule
/// for every timer and action: elapsed >= threshold - kTimeTolerance.
constexpr bool timeReached(double elapsed, double threshold)
{
    return elapsed >= threshold - kTimeTolerance;
}

/// The progress of an action of `duration` seconds after `elapsed` seconds:
/// exactly 1 once the duration is reached (so end states are exact, and a zero
/// duration never divides), otherwise elapsed / duration, never below 0.
constexpr double progressAt(double elapsed, double duration)
{
    if (timeReached(elapsed, duration)) return 1;
    if (elapsed <= 0) return 0;
    return elapsed / duration;
}

/// A duration as actions keep it: negative and NaN durations become 0.
constexpr double sanitizedDuration(double seconds)
{
    return seconds > 0 ? seconds : 0;
}

/// An action that runs for a fixed duration.
///
/// Each `step(dt)` adds dt to the elapsed total and calls `update(t)` with the
/// progress under the threshold rule. The first step counts its whole delta:
/// there is no warm-up step, so an action started between frames gets all of
/// the next frame and one started during an update (which the action manager
/// first steps on the next update) loses nothing. The step whose total reaches
/// the duration passes exactly 1 and completes the action; a zero duration
/// completes on the first step.
///
/// Composites (sequences, spawns, repeats, eases) run their children through
/// `startWithTarget`, `update(t)` and `stop` directly, computing each child's
/// time from their own elapsed total, so long chains do not drift.
///
/// Writing a custom interval action:
/// - pass the duration to the `IntervalAction` constructor and give the class a
///   static `create(...)` returning `makeAutoreleased<...>(...)`;
/// - `startWithTarget(target)`: call the base first, then read the target's
///   starting state (an action reads it when it starts, not when it is made,
///   so one description can follow another in a sequence);
/// - `update(t)`: apply the state for progress t, 0 at the start and 1 at the
///   end; an ease may pass values outside [0, 1];
/// - `stop()`: undo any temporary state, then call the base. It is called once
///   per start, when the action completes or is stopped early, with the target
///   still valid;
/// - `isDone()`: by default, the duration has been reached. Override it to end
///   early when the action runs on its own; composites run children by time;
/// - `clone()`: a fresh, unstarted copy of the description.
class IntervalAction : public FiniteTimeAction {
public:
    IntervalAction* clone() const override = 0;

    /// Starts the clock at 0.
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }

    /// Seconds counted since the action started (when the manager steps it).
    double getElapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(double duration);

private:
    double elapsed_ = 0;
    bool done_ = false;
};

/// Waits. In a sequence, it holds the following actions back by its duration.
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(double duration);
    explicit DelayTime(double duration) : IntervalAction(duration) {}

    DelayTime* clone() const override;
    void update(double) override {}
};

} // namespace engine
