// Timers and per-frame updates for nodes and plain objects, advanced by one delta.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// A threshold counts as reached when the elapsed total is at least the
/// threshold minus this tolerance, so sums of 1/60 s frames land on the frame
/// a person would expect (twelve frames reach 0.2 s).
inline constexpr double kTimeTolerance = 1e-6;
/// A timer fires at most this many times in one update; the rest of a long
/// jump is dropped with the phase kept, so one update can never hang.
inline constexpr unsigned kMaxTicksPerUpdate = 10000;
/// Repeat count of a timer that repeats until it is unscheduled.
inline constexpr unsigned kRepeatForever = ~0u;

using TimerCallback = std::function<void(double dt)>;

/// Runs, on every `update(dt)`: the per-frame updates in priority order (lower
/// first, then in registration order), then the timers in the order they were
/// scheduled. Targets are identified by address and never retained; a target
/// unschedules itself before it goes away (nodes do so in their destructor).
///
/// Timing rules: every timer keeps its elapsed total since it was scheduled.
/// Its ticks fall at first, first + interval, first + 2 x interval, ...,
/// where first is the delay when one is given and the interval otherwise.
/// A tick fires on the first update whose total reaches it (see
/// kTimeTolerance), several times in one update when the update spans several
/// ticks. Anything scheduled during an update starts counting on the next one,
/// so a zero delay fires on the next update, never at once. A negative,
/// infinite or NaN delta advances nothing; a huge one is bounded by
/// kMaxTicksPerUpdate.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules `callback` under `key` for `target`. When the key is already
    /// scheduled for the target, the running timer is kept and takes the new
    /// interval. `repeat` counts the ticks after the first (0 = one tick).
    /// `paused` is the target's state when it has nothing scheduled yet.
    void schedule(const void* target, const std::string& key, TimerCallback callback, double interval,
                  unsigned repeat = kRepeatForever, double delay = 0, bool paused = false);
    /// One tick after `delay` seconds (the next update for a zero delay).
    void scheduleOnce(const void* target, const std::string& key, TimerCallback callback, double delay,
                      bool paused = false);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    /// Calls `callback` once per update with the update's delta, from the
    /// next update on (a hand advance nested in the current one included).
    void scheduleUpdate(const void* target, int priority, TimerCallback callback, bool paused = false);
    void unscheduleUpdate(const void* target);

    /// Removes the target's timers and per-frame update; its paused state is forgotten.
    void unscheduleAllForTarget(const void* target);
    /// Removes every target's timers and updates; the system update stays.
    void unscheduleAll();

    /// The engine's own per-update work (the action manager), run first in
    /// every update, ahead of every per-frame update, and never unscheduled.
    void setSystemUpdate(TimerCallback callback) { systemUpdate_ = std::move(callback); }

    void pauseTarget(const void* target);
    /// A target resumed during an update starts counting on the next one.
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Advances every unpaused target by `dt` seconds.
    void update(double dt);

    /// Multiplies every delta (1 by default).
    void setTimeScale(double scale) { timeScale_ = scale; }
    double getTimeScale() const { return timeScale_; }

private:
    struct Timer;
    struct Update;
    struct TargetState {
        bool paused = false;
        std::uint64_t resumedSerial = 0;
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<Update> update;
    };

    TargetState& stateFor(const void* target, bool paused);
    void eraseTimer(TargetState& state, const std::string& key);
    void compact();
    void mergePendingUpdates();
    void dropBacklog(Timer& timer);

    std::unordered_map<const void*, TargetState> targets_;
    std::vector<std::shared_ptr<Timer>> timerOrder_;
    /// Sorted by (priority, arrival); changes only where an update begins.
    std::vector<std::shared_ptr<Update>> updateOrder_;
    /// Per-frame updates scheduled since the last update began, in arrival order.
    std::vector<std::shared_ptr<Update>> pendingUpdates_;
    std::uint64_t updateSerial_ = 0;
    std::uint64_t nextArrival_ = 0;
    /// How many updates are running (a hand advance nests inside one).
    int depth_ = 0;
    /// The serial of the innermost running update; 0 between updates.
    std::uint64_t currentSerial_ = 0;
    bool needsCompact_ = false;
    double timeScale_ = 1;
    TimerCallback systemUpdate_;
};

} // namespace engine
