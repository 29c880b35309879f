// Actions made of actions: one after another, side by side, repeated.
#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

// Composites hold their children (retained) and run them with
// `startWithTarget`, `update(t)` and `stop`. Each child's time is computed
// from the composite's own elapsed total, never by passing leftovers along,
// so a long chain of short actions lands on the frame its total says.
//
// Stopping a composite during its own update (a remove-self with cleanup, or
// a call that stops the node's actions) finishes what completes in that
// update: the child that stopped it, and every child that follows and ends in
// the same update (the calls after a remove-self), still run to their end.
// Nothing else advances, no new child or cycle starts, and then the
// composite stops.

/// Runs its actions one after another: the duration is the sum of theirs.
/// Each action starts when the one before it ends, in the same update, and
/// gets the rest of that update's time; instant actions and zero-length ones
/// run in the update that reaches them, so a call after a 0.2 s delay fires on
/// the twelfth frame of 1/60 s.
class Sequence : public IntervalAction {
public:
    /// Null when the list is empty or holds a null action.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <std::derived_from<FiniteTimeAction>... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

    std::size_t getActionCount() const { return actions_.size(); }
    FiniteTimeAction* getAction(std::size_t index) const;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    /// When each action starts, in the sequence's time.
    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    bool updating_ = false;
    bool stopPending_ = false;
};

/// Runs its actions side by side, all started together: the duration is the
/// longest of theirs. A shorter action ends when its own time is reached and
/// then holds its end state.
class Spawn : public IntervalAction {
public:
    /// Null when the list is empty or holds a null action.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <std::derived_from<FiniteTimeAction>... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

    std::size_t getActionCount() const { return tracks_.size(); }
    FiniteTimeAction* getAction(std::size_t index) const;

private:
    struct Track {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };
    static constexpr std::size_t kNoTrack = static_cast<std::size_t>(-1);

    std::vector<Track> tracks_;
    std::size_t updatingTrack_ = kNoTrack;
    bool updating_ = false;
    bool stopPending_ = false;
};

/// Runs its action `times` times: the duration is times x the action's. The
/// action is restarted for each cycle (a MoveBy moves on from where the last
/// cycle left the node) and cycle k starts at exactly k x its duration, so no
/// time is lost or gained between cycles. Zero times completes at once and
/// runs nothing.
class Repeat : public IntervalAction {
public:
    /// Null for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned cycle_ = 0;
    bool innerStarted_ = false;
    bool updating_ = false;
    bool stopPending_ = false;
};

/// Runs its action again and again until stopped; it never completes. It is an
/// Action, not a FiniteTimeAction, so it cannot be put in a sequence or a
/// spawn, which it would never let finish.
///
/// Cycles follow the same grid as Repeat. One update runs at most
/// kMaxTicksPerUpdate cycles (the rest are dropped with the phase kept), and
/// an action of zero length (kTimeTolerance or less) runs once per update, as a
/// zero-interval timer ticks once per update, so no update can hang.
class RepeatForever : public Action {
public:
    /// Null for a null action.
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action);

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    /// Cycles completed since the action started.
    std::uint64_t getCycles() const { return cycles_; }

private:
    void finishCycle();

    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0;
    std::uint64_t cycles_ = 0;
    bool innerStarted_ = false;
    bool updating_ = false;
    bool stopPending_ = false;
};

} // namespace engine
