// Sequences, spawns, repeats and endless repeats.
#include "engine/actions/CompositeActions.h"

#include "engine/scheduler/TickGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The constructors read each child's duration without a check, so `create` refuses null children
// here first. An empty list is refused as well.
bool usable(const std::vector<FiniteTimeAction*>& actions)
{
    return !actions.empty() && std::find(actions.begin(), actions.end(), nullptr) == actions.end();
}

} // namespace

// ---------------------------------------------------------------------------
// Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return usable(actions) ? makeAutoreleased<Sequence>(actions) : nullptr;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : IntervalAction(0)
{
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        starts_.push_back(total);
        total += action->getDuration();
    }
    duration_ = total;
}

// Clones each child as well, so the copy shares no running state with this sequence; its own
// progress is not carried over.
Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_)
        copies.push_back(action->clone());
    return create(copies);
}

FiniteTimeAction* Sequence::getAction(std::size_t index) const
{
    return index < actions_.size() ? actions_[index].get() : nullptr;
}

void Sequence::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Rewinding here lets the same sequence run again, as it must when it is the inner action of a
    // repeat.
    current_ = 0;
    currentStarted_ = false;
    stopPending_ = false;
}

// Ends as many children as the time has passed, then advances the one it falls in. With children
// of 0.2, 0 and 0.3 s, t = 0.5 gives time 0.25: the first two are finished in this call and the
// third gets 0.05 of its 0.3 s.
void Sequence::update(double t)
{
    // At the end the exact total is used and `ends` is forced below, so rounding cannot leave the
    // last child unfinished.
    const double time = t >= 1 ? duration_ : t * duration_;
    updating_ = true;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        const double local = time - starts_[current_];
        const bool ends = t >= 1 || timeReached(local, action->getDuration());
        // Once a stop is pending, a child that would not end in this update is neither started nor
        // advanced.
        if (!ends && stopPending_) break;
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (!ends) {
            action->update(progressAt(local, action->getDuration()));
            break;
        }
        action->update(1);
        // The update may have stopped the sequence, and the action with it.
        if (currentStarted_) {
            // Cleared before the call, so a `stop` of the sequence from inside it does not stop
            // this child again.
            currentStarted_ = false;
            action->stop();
        }
        ++current_;
    }
    updating_ = false;
    // Carries out the postponed stop; `updating_` is already false, so this call reaches the base
    // class.
    if (stopPending_) stop();
}

void Sequence::stop()
{
    if (currentStarted_ && current_ < actions_.size()) {
        // During an update this is the action that stopped the sequence; a
        // composite among them finishes its own update before it stops.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    if (updating_) {
        // The target must stay set for the calls that follow in this update.
        stopPending_ = true;
        return;
    }
    stopPending_ = false;
    IntervalAction::stop();
}

// ---------------------------------------------------------------------------
// Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return usable(actions) ? makeAutoreleased<Spawn>(actions) : nullptr;
}

// The longest child sets the duration: 0.2 and 0.5 s side by side take 0.5 s.
Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : IntervalAction(0)
{
    double longest = 0;
    for (FiniteTimeAction* action : actions) {
        tracks_.push_back(Track{action, false});
        longest = std::max(longest, action->getDuration());
    }
    duration_ = longest;
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Track& track : tracks_)
        copies.push_back(track.action->clone());
    return create(copies);
}

FiniteTimeAction* Spawn::getAction(std::size_t index) const
{
    return index < tracks_.size() ? tracks_[index].action.get() : nullptr;
}

void Spawn::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    stopPending_ = false;
    for (Track& track : tracks_) {
        track.action->startWithTarget(target);
        track.running = true;
    }
}

// All tracks read the same time. With children of 0.2 and 0.5 s, t = 0.6 gives 0.3: the first gets
// its final update and stops, the second gets 0.3 of 0.5 s, and later updates skip the first.
void Spawn::update(double t)
{
    const double time = t >= 1 ? duration_ : t * duration_;
    updating_ = true;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Track& track = tracks_[i];
        if (!track.running) continue;
        FiniteTimeAction* action = track.action.get();
        const bool ends = t >= 1 || timeReached(time, action->getDuration());
        if (!ends && stopPending_) continue;
        // Tells `stop` which child is on the stack if the call comes from within its update.
        updatingTrack_ = i;
        if (!ends) {
            action->update(progressAt(time, action->getDuration()));
            continue;
        }
        action->update(1);
        // The final update may have stopped the spawn, which already stopped this track.
        if (track.running) {
            track.running = false;
            action->stop();
        }
    }
    updatingTrack_ = kNoTrack;
    updating_ = false;
    if (stopPending_) stop();
}

void Spawn::stop()
{
    if (updating_) {
        // Only the track that stopped the spawn is stopped now; the others
        // that end in this update still get there.
        if (updatingTrack_ != kNoTrack && tracks_[updatingTrack_].running) {
            tracks_[updatingTrack_].running = false;
            tracks_[updatingTrack_].action->stop();
        }
        stopPending_ = true;
        return;
    }
    for (Track& track : tracks_) {
        if (track.running) {
            track.running = false;
            track.action->stop();
        }
    }
    stopPending_ = false;
    IntervalAction::stop();
}

// ---------------------------------------------------------------------------
// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return action ? makeAutoreleased<Repeat>(action, times) : nullptr;
}

// Reads the action's duration at once, so it needs a non-null action, which `create` ensures.
// Three cycles of 0.5 s last 1.5 s.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : IntervalAction(action->getDuration() * times), inner_(action), times_(times)
{
}

Repeat* Repeat::clone() const
{
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    cycle_ = 0;
    stopPending_ = false;
    // With zero times the inner action is never started, so neither `update` nor `stop` touches
    // it.
    innerStarted_ = times_ > 0;
    if (innerStarted_) inner_->startWithTarget(target);
}

// With three cycles of 0.5 s, t = 0.8 gives time 1.2: cycles 0 and 1 finish in this call and cycle
// 2 gets 0.2 of its 0.5 s.
void Repeat::update(double t)
{
    const double cycleLength = inner_->getDuration();
    const double time = t >= 1 ? duration_ : t * duration_;
    updating_ = true;
    while (cycle_ < times_ && innerStarted_) {
        // Measured from the total and the cycle number, so rounding errors do not add up from
        // cycle to cycle.
        const double local = time - cycle_ * cycleLength;
        const bool ends = t >= 1 || timeReached(local, cycleLength);
        if (!ends) {
            if (!stopPending_) inner_->update(progressAt(local, cycleLength));
            break;
        }
        inner_->update(1);
        if (innerStarted_) {
            innerStarted_ = false;
            inner_->stop();
        }
        ++cycle_;
        // After a stop no new cycle starts, and `innerStarted_` staying false ends the loop.
        if (cycle_ < times_ && !stopPending_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
    }
    updating_ = false;
    if (stopPending_) stop();
}

// The inner action stops at once even during an update; only the repeat's own stop waits, because
// the update still needs the target.
void Repeat::stop()
{
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    if (updating_) {
        stopPending_ = true;
        return;
    }
    stopPending_ = false;
    IntervalAction::stop();
}

// ---------------------------------------------------------------------------
// RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return action ? makeAutoreleased<RepeatForever>(action) : nullptr;
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {}

RepeatForever* RepeatForever::clone() const
{
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    cycles_ = 0;
    stopPending_ = false;
    inner_->startWithTarget(target);
    innerStarted_ = true;
}

// Brings the inner action to its end state, stops it and starts it afresh. If a stop arrived
// meanwhile it is not restarted, and `innerStarted_` stays false, which ends the loop in `step`.
void RepeatForever::finishCycle()
{
    inner_->update(1);
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ++cycles_;
    if (!stopPending_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
}

void RepeatForever::step(double dt)
{
    if (!innerStarted_) return;
    // A negative or NaN `dt` adds nothing, so the elapsed total never runs backwards.
    if (dt > 0) elapsed_ += dt;
    const double cycleLength = inner_->getDuration();
    updating_ = true;
    // So short a cycle runs once per step and stays clear of the division by the cycle length
    // below.
    if (cycleLength <= kTimeTolerance) {
        finishCycle();
    } else {
        for (unsigned loops = 0; innerStarted_; ++loops) {
            // With a 0.5 s cycle and 1.2 s elapsed from cycle 0, local time is 1.2, then 0.7,
            // finishing two cycles, then 0.2, which only advances the third.
            const double local = elapsed_ - static_cast<double>(cycles_) * cycleLength;
            if (loops == kMaxTicksPerUpdate) {
                // Drop the backlog but stay on the grid: the cycle now running
                // is the one the elapsed total falls in (or, when that is too
                // far to count, the grid starts again at its last point).
                if (const auto reached = stepsReached(elapsed_, cycleLength)) {
                    // Taking the larger value keeps the cycle count from going back if the
                    // division lands just short of a cycle already finished.
                    cycles_ = std::max(cycles_, *reached);
                } else {
                    elapsed_ = phaseWithinStep(elapsed_, cycleLength);
                    cycles_ = 0;
                }
                const double phase = elapsed_ - static_cast<double>(cycles_) * cycleLength;
                // Rounding can put the phase slightly outside the cycle, so the fraction is held
                // between 0 and 1.
                inner_->update(std::clamp(phase / cycleLength, 0.0, 1.0));
                break;
            }
            if (!timeReached(local, cycleLength)) {
                if (!stopPending_) inner_->update(progressAt(local, cycleLength));
                break;
            }
            finishCycle();
        }
    }
    updating_ = false;
    if (stopPending_) stop();
}

// Since `isDone` is always false, this is how the action ends. During a step the base stop is
// postponed until the step has finished with the target.
void RepeatForever::stop()
{
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    if (updating_) {
        stopPending_ = true;
        return;
    }
    stopPending_ = false;
    Action::stop();
}

} // namespace engine
