/*
 * Drives the scheduler with hand-made time steps and checks which callbacks ran, how often and in
 * what order. A test registers lambdas under a target address and a key, calls update() with
 * seconds, then compares a counter or a log the lambdas wrote to. The lambdas capture test locals
 * by reference, so those must live until the last update, and the const ints serve as nothing but
 * distinct addresses. The tests go from plain timing and catch-up through order and pausing to
 * changes made inside a running update and update() called from a callback.
 */
#include "engine/scheduler/Scheduler.h"
#include "engine/director/Director.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <utility>

#include <string>
#include <vector>

namespace {

using engine::kRepeatForever;
using engine::Scheduler;

// 1/60 has no exact binary form, so a sum of frames can land a hair beside a round time. The
// expected frame numbers need a scheduler that tolerates this.
constexpr double kFrame = 1.0 / 60;

/// Runs `frames` updates of 1/60 s and returns the frame numbers (1-based) on
/// which `fired` grew, once per tick.
template <class Advance> std::vector<int> tickFrames(int frames, const int& fired, Advance&& advance)
{
    std::vector<int> ticks;
    for (int frame = 1; frame <= frames; ++frame) {
        // `fired` is a reference to the counter the callback raises, so it changes under
        // advance(); the old value has to be copied first.
        const int before = fired;
        advance();
        // Two ticks in one frame enter that frame's number twice, and a frame without ticks enters
        // nothing.
        for (int i = before; i < fired; ++i)
            ticks.push_back(frame);
    }
    return ticks;
}

TEST(SchedulerTiming, AnEightyMillisecondTimerReachesTick150AtTwelveSeconds)
{
    Scheduler scheduler;
    int ticks = 0;
    // Zero means not reached yet, which works because frames count from 1.
    int tick150Frame = 0;
    const int target = 0;
    scheduler.schedule(
        &target, "countdown", [&](double) { ++ticks; }, 0.08);
    // The bound of 800 ends the loop if the tick never comes. 150 ticks of 0.08 s make 12.0 s,
    // which is 720 frames, so it leaves some slack.
    for (int frame = 1; frame <= 800 && tick150Frame == 0; ++frame) {
        scheduler.update(kFrame);
        if (ticks == 150) tick150Frame = frame;
    }
    EXPECT_EQ(tick150Frame, 720) << "12.0 s of 1/60 s frames";
}

struct TickCase {
    const char* name;
    double interval;
    // Counts the firings after the first: 2 gives three ticks and 0 gives one.
    unsigned repeat;
    // A non-zero delay replaces the first interval instead of adding to it: 0.05 s with an
    // interval of 0.1 s ticks on frame 3 (0.05 s), then frame 9 (0.15 s). With 0, the first tick
    // comes after one whole interval.
    double delay;
    std::vector<int> expectedFrames; // within the first 30 frames
};

class SchedulerTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(SchedulerTicks, FireOnTheFirstFrameThatReachesTheirTime)
{
    const TickCase& c = GetParam();
    Scheduler scheduler;
    int fired = 0;
    const int target = 0;
    scheduler.schedule(
        &target, "t", [&](double) { ++fired; }, c.interval, c.repeat, c.delay);
    EXPECT_EQ(tickFrames(30, fired, [&] { scheduler.update(kFrame); }), c.expectedFrames);
}

// In the last case ticks fall due at 0.01, 0.02, 0.03 and 0.04 s, while frames end near 0.017,
// 0.033 and 0.05 s. Frame 1 takes one tick, frame 2 takes two and frame 3 the last. An interval of
// 0 means one tick per update.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTicks,
    ::testing::Values(TickCase{"every_0_2_s", 0.2, kRepeatForever, 0, {12, 24}},
                      TickCase{"every_0_1_s_twice_more", 0.1, 2, 0, {6, 12, 18}},
                      TickCase{"delay_0_05_then_every_0_1", 0.1, kRepeatForever, 0.05, {3, 9, 15, 21, 27}},
                      TickCase{"every_frame", 0, 3, 0, {1, 2, 3, 4}},
                      TickCase{"interval_shorter_than_a_frame", 0.01, 3, 0, {1, 2, 2, 3}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SchedulerTiming, OneLongUpdateCatchesUpEveryTickWithItsInterval)
{
    Scheduler scheduler;
    std::vector<double> deltas;
    const int target = 0;
    scheduler.schedule(
        &target, "t", [&](double dt) { deltas.push_back(dt); }, 0.1);
    // 1.05 s holds ten intervals of 0.1 s and leaves 0.05 s. Each callback is handed its interval,
    // not the length of the update, so code that sums the deltas still gets the right time.
    scheduler.update(1.05);
    ASSERT_EQ(deltas.size(), 10u);
    EXPECT_DOUBLE_EQ(deltas.front(), 0.1);
    scheduler.update(0.05);
    EXPECT_EQ(deltas.size(), 11u) << "the remainder carries over";
}

TEST(SchedulerTiming, CatchUpIsBoundedPerUpdateAndKeepsThePhase)
{
    Scheduler scheduler;
    int fired = 0;
    const int target = 0;
    scheduler.schedule(
        &target, "t", [&](double) { ++fired; }, 0.001);
    // The half millisecond beyond the last due tick is the phase that must survive the cap. Adding
    // 0.0004 s makes 0.0009 s, short of a tick; another 0.0002 s makes 0.0011 s, and one fires.
    scheduler.update(100.0005); // 100,000 ticks due
    EXPECT_EQ(fired, static_cast<int>(engine::kMaxTicksPerUpdate));
    scheduler.update(0.0004);
    EXPECT_EQ(fired, static_cast<int>(engine::kMaxTicksPerUpdate)) << "dropped ticks are not replayed";
    scheduler.update(0.0002);
    EXPECT_EQ(fired, static_cast<int>(engine::kMaxTicksPerUpdate) + 1)
        << "the next tick stays on the 1 ms grid";
}

/// Hand advances too long to count ticks in (the replay advances by real gaps,
/// and a wall clock can jump by years); each must end after the per-update cap.
struct LongAdvanceCase {
    const char* name;
    double interval;
    unsigned repeat;
    // One update() call per entry, in order.
    std::vector<double> advances;
    int ticksOneIntervalLater = 1; // an interval below the tolerance is due again at once
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// case; without it, it would dump the bytes of the struct.
void PrintTo(const LongAdvanceCase& c, std::ostream* out)
{
    *out << c.name;
}

class LongHandAdvance : public ::testing::TestWithParam<LongAdvanceCase> {};

TEST_P(LongHandAdvance, FiresAtMostTheCapPerUpdateAndTheTimerGoesOn)
{
    const LongAdvanceCase& c = GetParam();
    Scheduler scheduler;
    int fired = 0;
    const int target = 0;
    scheduler.schedule(
        &target, "t", [&](double) { ++fired; }, c.interval, c.repeat);
    const int cap = static_cast<int>(engine::kMaxTicksPerUpdate);
    for (std::size_t i = 0; i < c.advances.size(); ++i) {
        scheduler.update(c.advances[i]);
        // After i + 1 updates the count is that many caps, but no more than repeat + 1. The sum is
        // done in long long, because adding 1 to the largest unsigned value would wrap to zero.
        EXPECT_EQ(fired, std::min<long long>(cap * static_cast<long long>(i + 1), c.repeat + 1LL));
    }
    // A counted timer whose ticks have all fallen due is finished, whether or not the cap let each
    // of them fire, so there is nothing left to tick on.
    if (c.repeat != kRepeatForever) {
        EXPECT_FALSE(scheduler.isScheduled(&target, "t")) << "every tick was due";
        return;
    }
    const int before = fired;
    // One more interval brings one tick after the long jump, so the backlog must be gone and the
    // timer's state still usable. The tiny interval is the exception and fills the cap again.
    scheduler.update(c.interval);
    EXPECT_EQ(fired, before + c.ticksOneIntervalLater) << "ticking on";
}

// These advances defeat simple arithmetic: 1e300 s at 0.08 s is about 1e301 ticks, more than an
// integer type can hold, and two steps of 1e308 already add up to infinity in a double. Looping
// over the due ticks would not end in useful time either.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongHandAdvance,
    ::testing::Values(
        LongAdvanceCase{"centuries_of_millisecond_ticks", 0.001, kRepeatForever, {1e10}},
        LongAdvanceCase{"more_ticks_than_a_double_counts", 0.08, kRepeatForever, {1e300}},
        LongAdvanceCase{"a_total_that_overflows", 1.0, kRepeatForever, {1e308, 1e308, 1e308}},
        LongAdvanceCase{"a_counted_timer_far_behind", 0.001, 20000, {1e300}},
        LongAdvanceCase{
            "a_tiny_interval", 1e-300, kRepeatForever, {1.0}, static_cast<int>(engine::kMaxTicksPerUpdate)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SchedulerTiming, UnschedulingInsideTheCallbackStopsTheCatchUp)
{
    Scheduler scheduler;
    int fired = 0;
    const int target = 0;
    scheduler.schedule(
        &target, "t",
        [&](double) {
            ++fired;
            // The timer is removed from within its own call. 1.0 s holds ten ticks, so the
            // catch-up must look again after each one and drop the other nine.
            scheduler.unschedule(&target, "t");
        },
        0.1);
    scheduler.update(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduler.isScheduled(&target, "t"));
}

TEST(SchedulerTiming, ZeroDelayFiresOnTheNextUpdateNeverAtOnce)
{
    Scheduler scheduler;
    std::vector<std::string> log;
    const int a = 0, b = 0;
    scheduler.scheduleOnce(
        &a, "once", [&](double) { log.push_back("a"); }, 0);
    // Checked before any update: scheduling with no delay must not call back from inside
    // scheduleOnce().
    EXPECT_TRUE(log.empty());
    // Interval 0 with repeat 0 fires once, on the next update. It runs after "once" because it was
    // scheduled later, and what it adds must wait for another update.
    scheduler.schedule(
        &b, "spawner",
        [&](double) {
            log.push_back("b");
            scheduler.scheduleOnce(
                &a, "later", [&](double) { log.push_back("a-later"); }, 0);
        },
        0, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"})) << "what is scheduled during an update waits";
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a-later"}));
    scheduler.update(kFrame);
    EXPECT_EQ(log.size(), 3u) << "one-shot timers fire once";
}

TEST(SchedulerTiming, ReschedulingKeepsTheRunningTimerAndTakesTheNewInterval)
{
    Scheduler scheduler;
    int fired = 0;
    const int target = 0;
    auto callback = [&](double) { ++fired; };
    scheduler.schedule(&target, "t", callback, 1.0);
    scheduler.update(0.9);
    // The same target and key again, so this changes the running timer: its 0.9 s stay and 0.1 s
    // more completes the second. A restart would leave `fired` at 0.
    scheduler.schedule(&target, "t", callback, 1.0);
    scheduler.update(0.1);
    EXPECT_EQ(fired, 1) << "the elapsed time was kept";
    // The timer has just ticked, so the new interval counts from zero and 0.5 s is enough.
    scheduler.schedule(&target, "t", callback, 0.5);
    scheduler.update(0.5);
    EXPECT_EQ(fired, 2);
}

TEST(SchedulerTiming, NegativeInfiniteOrNanDeltaAdvancesNothing)
{
    Scheduler scheduler;
    int fired = 0;
    const int target = 0;
    scheduler.schedule(
        &target, "t", [&](double) { ++fired; }, 0.1);
    // A per-frame update runs whatever the step, so it would reveal a bad delta that the 0.1 s
    // timer might miss.
    scheduler.scheduleUpdate(&target, 0, [&](double) { ++fired; });
    scheduler.update(-5);
    scheduler.update(std::nan(""));
    scheduler.update(INFINITY);
    scheduler.setTimeScale(10);
    // The delta itself is finite, but ten times it exceeds the largest double and becomes
    // infinity, so the check has to come after scaling.
    scheduler.update(1e308); // out of range once scaled
    scheduler.setTimeScale(1);
    EXPECT_EQ(fired, 0);
    scheduler.update(0.1);
    // One from the timer and one from the per-frame update. The rejected deltas left no trace in
    // the timer's elapsed time.
    EXPECT_EQ(fired, 2);
}

TEST(SchedulerOrder, PerFrameUpdatesRunByPriorityThenTimers)
{
    Scheduler scheduler;
    std::vector<std::string> log;
    const int a = 0, b = 0, c = 0, d = 0;
    // Scheduled first and still expected last: timers run after the per-frame updates whatever the
    // order of the calls. Among updates the lower priority goes first, and equal ones (b5, d5)
    // keep the order in which they were scheduled.
    scheduler.schedule(
        &a, "timer", [&](double) { log.push_back("timer"); }, 0);
    scheduler.scheduleUpdate(&b, 5, [&](double) { log.push_back("b5"); });
    scheduler.scheduleUpdate(&c, -1, [&](double) { log.push_back("c-1"); });
    scheduler.scheduleUpdate(&d, 5, [&](double) { log.push_back("d5"); });
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"c-1", "b5", "d5", "timer"}));
}

TEST(SchedulerTargets, PausedTargetsKeepTheirTimeAndPlainObjectsRunUnpaused)
{
    Scheduler scheduler;
    int fired = 0;
    const int plain = 0, paused = 0;
    scheduler.schedule(
        &plain, "t", [&](double) { ++fired; }, 0.1);
    // Adding 100 instead of 1 lets one counter show who fired: 102 is two ticks of `plain` and one
    // of `paused`. The last argument starts the target paused.
    scheduler.schedule(
        &paused, "t", [&](double) { fired += 100; }, 0.1, kRepeatForever, 0, true);
    scheduler.update(0.1);
    EXPECT_EQ(fired, 1);
    scheduler.resumeTarget(&paused);
    scheduler.update(0.05);
    EXPECT_EQ(fired, 1) << "time spent paused does not count";
    scheduler.update(0.05);
    // Both timers reach 0.1 s here. `paused` has counted just the two steps since it was resumed.
    EXPECT_EQ(fired, 102);
    scheduler.pauseTarget(&plain);
    scheduler.update(0.1);
    // The roles are swapped: `plain` is held back and `paused` adds its 100.
    EXPECT_EQ(fired, 202);
    scheduler.unscheduleAllForTarget(&paused);
    scheduler.update(0.1);
    EXPECT_EQ(fired, 202);
}

TEST(SchedulerTargets, UnschedulingAnotherTargetDuringAnUpdateSkipsIt)
{
    Scheduler scheduler;
    std::vector<std::string> log;
    const int a = 0, b = 0;
    scheduler.schedule(
        &a, "t",
        [&](double) {
            log.push_back("a");
            // Removes b's timer, which is still to run in this pass, and b's per-frame update,
            // which has already run. So "b" never appears and "b-update" appears once. The second
            // update repeats the call with nothing left to remove.
            scheduler.unscheduleAllForTarget(&b);
        },
        0);
    scheduler.schedule(
        &b, "t", [&](double) { log.push_back("b"); }, 0);
    scheduler.scheduleUpdate(&b, 0, [&](double) { log.push_back("b-update"); });
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"b-update", "a", "a"}));
}

class HandAdvance : public testing_support::EngineFixture {};

TEST_F(HandAdvance, RunsTimersWhileTheDirectorIsPaused)
{
    engine::Director* director = engine::Director::getInstance();
    int fired = 0;
    const int target = 0;
    director->getScheduler()->schedule(
        &target, "t", [&](double) { ++fired; }, 0.5);
    director->pause();
    // These frames go through the director, which is paused, so its scheduler gets no time from
    // them.
    advance(2.0);
    EXPECT_EQ(fired, 0) << "frames do not advance a paused director";
    // Calling the scheduler directly bypasses the director's pause. Five steps of 0.2 s make 1.0
    // s, two ticks of 0.5 s.
    for (int i = 0; i < 5; ++i)
        director->getScheduler()->update(0.2);
    EXPECT_EQ(fired, 2);
}

} // namespace

namespace {

TEST(SchedulerNesting, AHandAdvanceInsideATimerAdvancesTheOthersButNotItself)
{
    engine::Scheduler scheduler;
    const int countdown = 0, replay = 0, later = 0;
    int ticks = 0;
    int replays = 0;
    int laterTicks = 0;
    scheduler.schedule(
        &countdown, "countdown", [&](double) { ++ticks; }, 0.5);
    scheduler.scheduleOnce(
        &replay, "replay",
        [&](double) {
            ++replays;
            // Scheduled during the outer update, advanced by the nested ones.
            scheduler.schedule(
                &later, "later", [&](double) { ++laterTicks; }, 0.1);
            // The nested time is 5 × 0.24 = 1.2 s. With the 1.0 s of frames before it, the
            // countdown has 2.2 s and ticks at 0.5, 1.0, 1.5 and 2.0; "later" gets 1.2 s and ticks
            // twelve times.
            for (int i = 0; i < 5; ++i)
                scheduler.update(0.24);
        },
        1.0);
    for (int frame = 0; frame < 60; ++frame)
        scheduler.update(1.0 / 60);
    EXPECT_EQ(replays, 1) << "the firing timer is not fired again by its own nested updates";
    EXPECT_EQ(ticks, 4) << "1.0 s of frames and 1.2 s of hand advance";
    EXPECT_EQ(laterTicks, 12);
}

} // namespace

namespace {

using engine::Scheduler;

/// Three per-frame updates at priorities 0, 10 and 20; while the middle one
/// runs, it schedules or unschedules one more.
struct UpdateChangeCase {
    const char* name;
    int priority;     // of the update the middle one schedules
    bool unschedule;  // the middle one unschedules the target named below instead
    const char* gone; // "a", "b" or "c" when unscheduling
    std::vector<std::string> firstUpdate;
    std::vector<std::string> secondUpdate;
};

void PrintTo(const UpdateChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Checks that the list of per-frame updates can change while it is being walked: no entry is
// skipped or run twice, and a new one waits for the next update.
class UpdateChangedDuringTheLoop : public ::testing::TestWithParam<UpdateChangeCase> {};

TEST_P(UpdateChangedDuringTheLoop, RunsEveryOtherEntryOnceAndTheNewOneFromTheNextUpdate)
{
    const UpdateChangeCase& c = GetParam();
    Scheduler scheduler;
    std::vector<std::string> log;
    const int a = 0, b = 0, cc = 0, added = 0;
    // Lets the case table name a target by a string, since the addresses exist only inside the
    // test body.
    const std::map<std::string, const void*> targets = {{"a", &a}, {"b", &b}, {"c", &cc}};
    bool changed = false;
    scheduler.scheduleUpdate(&a, 0, [&](double) { log.push_back("a"); });
    scheduler.scheduleUpdate(&b, 10, [&](double) {
        log.push_back("b");
        // The middle entry runs in both updates but makes its change once: exchange() returns the
        // old value and leaves true behind.
        if (std::exchange(changed, true)) return;
        if (c.unschedule) {
            scheduler.unscheduleUpdate(targets.at(c.gone));
        } else {
            scheduler.scheduleUpdate(&added, c.priority, [&](double) { log.push_back("new"); });
        }
    });
    scheduler.scheduleUpdate(&cc, 20, [&](double) { log.push_back("c"); });
    scheduler.update(1.0 / 60);
    EXPECT_EQ(log, c.firstUpdate);
    log.clear();
    scheduler.update(1.0 / 60);
    EXPECT_EQ(log, c.secondUpdate);
}

// A new entry stays out of the first update even at priority 15 or 30, which the loop has yet to
// reach. In the second it takes its sorted place, behind entries of equal priority. A removal acts
// at once: "c" is dropped from the pass already under way.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateChangedDuringTheLoop,
    ::testing::Values(
        UpdateChangeCase{"ahead_of_every_entry", -5, false, "", {"a", "b", "c"}, {"new", "a", "b", "c"}},
        UpdateChangeCase{
            "between_the_first_and_the_current", 5, false, "", {"a", "b", "c"}, {"a", "new", "b", "c"}},
        UpdateChangeCase{"at_the_current_priority", 10, false, "", {"a", "b", "c"}, {"a", "b", "new", "c"}},
        UpdateChangeCase{
            "between_the_current_and_the_tail", 15, false, "", {"a", "b", "c"}, {"a", "b", "new", "c"}},
        UpdateChangeCase{"at_the_tail_priority", 20, false, "", {"a", "b", "c"}, {"a", "b", "c", "new"}},
        UpdateChangeCase{"behind_the_tail", 30, false, "", {"a", "b", "c"}, {"a", "b", "c", "new"}},
        UpdateChangeCase{"unscheduling_one_that_ran", 0, true, "a", {"a", "b", "c"}, {"b", "c"}},
        UpdateChangeCase{"unscheduling_itself", 0, true, "b", {"a", "b", "c"}, {"a", "c"}},
        UpdateChangeCase{"unscheduling_one_still_to_run", 0, true, "c", {"a", "b"}, {"a", "b"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SchedulerNesting, AHandAdvanceRunsThePerFrameUpdatesScheduledBeforeIt)
{
    Scheduler scheduler;
    std::vector<std::string> log;
    const int countdown = 0, replay = 0, added = 0;
    scheduler.scheduleUpdate(&countdown, 10, [&](double) { log.push_back("countdown"); });
    scheduler.scheduleOnce(
        &replay, "replay",
        [&](double) {
            scheduler.scheduleUpdate(&added, 0, [&](double) { log.push_back("added"); });
            log.push_back("replay");
            // The nested update counts as the next one for "added", so it runs here, ahead of
            // "countdown" by priority. The one-shot that is firing is left out and does not
            // recurse.
            scheduler.update(0.5);
        },
        0);
    scheduler.update(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"countdown", "replay", "added", "countdown"}));
    log.clear();
    scheduler.update(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"added", "countdown"}));
}

TEST(SchedulerNesting, AnOuterLoopGoesOnAfterTheNestedAdvanceMergedItsNewEntries)
{
    Scheduler scheduler;
    std::vector<std::string> log;
    const int a = 0, b = 0, c = 0, added = 0;
    bool nested = false;
    scheduler.scheduleUpdate(&a, 0, [&](double) { log.push_back("a"); });
    scheduler.scheduleUpdate(&b, 10, [&](double) {
        log.push_back("b");
        if (std::exchange(nested, true)) return;
        scheduler.scheduleUpdate(&added, -5, [&](double) { log.push_back("new"); });
        // The nested update puts "new" in front while the outer loop stands on b, so b moves from
        // place 1 to place 2. An outer loop that kept its old index would run b again; it has to
        // find its place anew and go on with c.
        scheduler.update(0.5);
        log.push_back("b-done");
    });
    scheduler.scheduleUpdate(&c, 20, [&](double) { log.push_back("c"); });
    scheduler.update(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "new", "a", "c", "b-done", "c"}))
        << "the nested advance runs all but the firing entry; the outer one then goes on after it";
}

TEST(SchedulerNesting, WhatANestedAdvanceSchedulesWaitsForTheNextUpdate)
{
    Scheduler scheduler;
    std::vector<std::string> log;
    const int replay = 0, inner = 0, later = 0;
    bool nested = false;
    scheduler.scheduleUpdate(&replay, 0, [&](double) {
        // Stops the second outer update from nesting again. In the first, the nested advance runs
        // "inner" before the outer one has reached its timers.
        if (std::exchange(nested, true)) return;
        scheduler.update(0.5);
    });
    scheduler.scheduleOnce(
        &inner, "inner",
        [&](double) {
            log.push_back("inner");
            scheduler.scheduleOnce(
                &later, "later", [&](double) { log.push_back("later"); }, 0);
        },
        0);
    scheduler.update(1.0 / 60);
    // When the nested update returns, the outer one still goes through the timers. "later" has no
    // delay and is in the list by then, yet must wait, and "inner" must not fire twice.
    EXPECT_EQ(log, (std::vector<std::string>{"inner"})) << "scheduled during this update";
    scheduler.update(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "later"}));
}

} // namespace
