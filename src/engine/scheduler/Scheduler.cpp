#include "engine/scheduler/Scheduler.h"

#include "engine/scheduler/TickGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    TimerCallback callback;
    double interval = 0;
    double first = 0;
    unsigned repeat = 0;
    double elapsed = 0;
    std::uint64_t ticksDone = 0;
    std::uint64_t startSerial = 0;
    bool alive = true;
    bool firing = false;

    double tickTime(std::uint64_t k) const { return first + static_cast<double>(k) * interval; }
    bool exhausted() const { return repeat != kRepeatForever && ticksDone > repeat; }
};

struct Scheduler::Update {
    const void* target = nullptr;
    int priority = 0;
    std::uint64_t arrival = 0;
    TimerCallback callback;
    std::uint64_t startSerial = 0;
    bool alive = true;
    bool firing = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetState& Scheduler::stateFor(const void* target, bool paused)
{
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) it->second.paused = paused;
    return it->second;
}

void Scheduler::schedule(const void* target, const std::string& key, TimerCallback callback, double interval,
                         unsigned repeat, double delay, bool paused)
{
    TargetState& state = stateFor(target, paused);
    interval = std::max(0.0, interval);
    for (auto& timer : state.timers) {
        if (timer->alive && timer->key == key) {
            timer->interval = interval;
            timer->callback = std::move(callback);
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->first = delay > 0 ? delay : interval;
    timer->repeat = repeat;
    timer->startSerial = currentSerial_;
    state.timers.push_back(timer);
    timerOrder_.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, TimerCallback callback, double delay,
                             bool paused)
{
    TargetState& state = stateFor(target, paused);
    eraseTimer(state, key);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->first = std::max(0.0, delay);
    timer->repeat = 0;
    timer->startSerial = currentSerial_;
    state.timers.push_back(timer);
    timerOrder_.push_back(std::move(timer));
}

void Scheduler::eraseTimer(TargetState& state, const std::string& key)
{
    for (auto& timer : state.timers) {
        if (timer->alive && timer->key == key) {
            timer->alive = false;
            needsCompact_ = true;
        }
    }
    std::erase_if(state.timers, [](const auto& t) { return !t->alive; });
}

void Scheduler::unschedule(const void* target, const std::string& key)
{
    auto it = targets_.find(target);
    if (it != targets_.end()) eraseTimer(it->second, key);
    compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    return std::any_of(it->second.timers.begin(), it->second.timers.end(),
                       [&](const auto& t) { return t->alive && t->key == key; });
}

void Scheduler::scheduleUpdate(const void* target, int priority, TimerCallback callback, bool paused)
{
    TargetState& state = stateFor(target, paused);
    if (state.update) {
        state.update->callback = std::move(callback);
        return;
    }
    auto entry = std::make_shared<Update>();
    entry->target = target;
    entry->priority = priority;
    entry->arrival = nextArrival_++;
    entry->callback = std::move(callback);
    entry->startSerial = currentSerial_;
    state.update = entry;
    // Inserting here could shift the entries under a running loop; the next
    // update merges it in its place.
    pendingUpdates_.push_back(std::move(entry));
}

void Scheduler::mergePendingUpdates()
{
    for (auto& entry : pendingUpdates_) {
        if (!entry->alive) continue;
        auto pos = std::upper_bound(
            updateOrder_.begin(), updateOrder_.end(), entry, [](const auto& a, const auto& b) {
                return a->priority != b->priority ? a->priority < b->priority : a->arrival < b->arrival;
            });
        updateOrder_.insert(pos, std::move(entry));
    }
    pendingUpdates_.clear();
}

void Scheduler::unscheduleUpdate(const void* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update) return;
    it->second.update->alive = false;
    it->second.update.reset();
    needsCompact_ = true;
    compact();
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& timer : it->second.timers)
        timer->alive = false;
    if (it->second.update) it->second.update->alive = false;
    targets_.erase(it);
    needsCompact_ = true;
    compact();
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : timerOrder_)
        timer->alive = false;
    for (auto& entry : updateOrder_)
        entry->alive = false;
    for (auto& entry : pendingUpdates_)
        entry->alive = false;
    targets_.clear();
    needsCompact_ = true;
    compact();
}

void Scheduler::pauseTarget(const void* target)
{
    stateFor(target, true).paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    if (depth_ > 0) {
        it->second.resumedSerial = currentSerial_;
    } else if (it->second.timers.empty() && !it->second.update) {
        targets_.erase(it);
    }
}

bool Scheduler::isTargetPaused(const void* target) const
{
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::update(double dt)
{
    // Negative, infinite and NaN deltas advance nothing, also once scaled.
    if (!(dt >= 0 && std::isfinite(dt))) return;
    dt *= timeScale_;
    if (!(dt >= 0 && std::isfinite(dt))) return;
    // A hand advance may run inside a callback of this very update (the replay
    // after the background runs from a timer): the nested update advances
    // everything but what is firing right now, and the lists are tidied only
    // when the outermost update ends.
    ++depth_;
    const std::uint64_t outerSerial = currentSerial_;
    const std::uint64_t serial = ++updateSerial_;
    currentSerial_ = serial;

    // Serials grow, so an entry whose serial is at least this update's was
    // scheduled (or resumed) during it, or during a hand advance nested in it:
    // it counts from the next update.
    auto startsLater = [serial](std::uint64_t since) { return since >= serial; };
    auto paused = [this, &startsLater](const void* target) {
        auto it = targets_.find(target);
        return it != targets_.end() && (it->second.paused || startsLater(it->second.resumedSerial));
    };

    // What was scheduled before this update runs in it, also when this is a
    // hand advance nested in the update that scheduled it.
    mergePendingUpdates();

    if (systemUpdate_) {
        TimerCallback system = systemUpdate_;
        system(dt);
    }

    for (std::size_t i = 0; i < updateOrder_.size(); ++i) {
        std::shared_ptr<Update> entry = updateOrder_[i];
        if (!entry->alive || entry->firing || startsLater(entry->startSerial) || paused(entry->target))
            continue;
        TimerCallback callback = entry->callback;
        entry->firing = true;
        callback(dt);
        entry->firing = false;
        // A nested hand advance merges its pending entries, which may land
        // ahead of this one: go on from wherever this entry is now.
        if (i >= updateOrder_.size() || updateOrder_[i] != entry)
            i = static_cast<std::size_t>(std::find(updateOrder_.begin(), updateOrder_.end(), entry) -
                                         updateOrder_.begin());
    }

    for (std::size_t i = 0; i < timerOrder_.size(); ++i) {
        std::shared_ptr<Timer> timer = timerOrder_[i];
        if (!timer->alive || timer->firing || startsLater(timer->startSerial) || paused(timer->target))
            continue;
        timer->elapsed += dt;
        unsigned fired = 0;
        while (timer->alive && !timer->exhausted() &&
               timer->elapsed >= timer->tickTime(timer->ticksDone) - kTimeTolerance) {
            if (fired == kMaxTicksPerUpdate) {
                dropBacklog(*timer);
                break;
            }
            ++timer->ticksDone;
            ++fired;
            const double tickDelta = timer->interval > 0 ? timer->interval : dt;
            TimerCallback callback = timer->callback;
            timer->firing = true;
            callback(tickDelta);
            timer->firing = false;
            if (timer->interval <= 0 && timer->alive) {
                // A zero interval means once per update, whatever the delta.
                timer->elapsed = timer->tickTime(timer->ticksDone);
                break;
            }
        }
        if (timer->alive && timer->exhausted()) {
            auto it = targets_.find(timer->target);
            if (it != targets_.end()) {
                timer->alive = false;
                std::erase(it->second.timers, timer);
            }
            needsCompact_ = true;
        }
    }

    currentSerial_ = outerSerial;
    --depth_;
    compact();
}

void Scheduler::dropBacklog(Timer& timer)
{
    // Only a positive interval reaches the cap: a zero interval ticks once per update.
    if (const auto reached = stepsReached(timer.elapsed - timer.first, timer.interval)) {
        // The next tick is the first one ahead of the total: the phase is kept.
        timer.ticksDone = std::max(timer.ticksDone, *reached + 1);
    } else if (timer.repeat != kRepeatForever) {
        timer.ticksDone = std::uint64_t{timer.repeat} + 1;
    } else {
        // Too far behind to count: the grid starts again at the last grid point.
        timer.elapsed = phaseWithinStep(timer.elapsed - timer.first, timer.interval);
        timer.first = 0;
        timer.ticksDone = 1;
    }
}

void Scheduler::compact()
{
    if (depth_ > 0 || !needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(timerOrder_, [](const auto& t) { return !t->alive; });
    std::erase_if(updateOrder_, [](const auto& u) { return !u->alive; });
    std::erase_if(pendingUpdates_, [](const auto& u) { return !u->alive; });
    for (auto it = targets_.begin(); it != targets_.end();) {
        TargetState& state = it->second;
        if (state.timers.empty() && !state.update && !state.paused) {
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
