// The turn timer: its bar, its 0.08 s ticks, the hurry warnings and the end of the countdown.
#include "SeatFixture.h"

#include "table/CountDownLayer.h"

#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using seat_test::kMyAccount;

class CountDownTest : public seat_test::SeatFixture {
protected:
    /// Seat 0 taken by `account`, the user seated in `mySeat` (-1: stood up from seat 0).
    void seatAndRefresh(const char* account, int mySeat)
    {
        // The seat list is updated while the user still sits, and standing up comes last. In the
        // -1 case the list therefore still shows the user's account in seat 0 although they have
        // left it.
        openTable(mySeat < 0 ? 0 : mySeat);
        const std::string update = std::string(R"([{"userid":")") + account + R"("},null,null])";
        seatUpdate(update.c_str());
        if (mySeat < 0) table().myPosProcess(-1);
    }
    CountDownLayer& timer() { return *seat(0).getCountDownLayer(); }

    struct Run {
        std::vector<int> warningTicks;
        // Stays -1 if the timer is still visible when the time limit is reached.
        int hiddenAtTick = -1;
    };
    /// Frames until the timer hides itself (at most `seconds`), noting the ticks that warned.
    Run runToTheEnd(double seconds)
    {
        Run run;
        int lastTick = 0;
        for (int frame = 0; frame < std::lround(seconds * 60) && timer().isVisible(); ++frame) {
            // Taken before the frame, so that a rise can be put down to the tick that ran in it.
            const std::size_t warnings = vibrations();
            // The loop variable hides the fixture's frame() method, so the call needs this->.
            this->frame();
            // One tick at most per frame of 1/60 s; the last one zeroes the counter as it hides.
            const int tick = timer().isVisible() ? timer().getTickCount() : lastTick + 1;
            // Recorded before the hidden check, because the last tick can both warn and hide the
            // timer, as it does after 12 s.
            if (vibrations() > warnings) run.warningTicks.push_back(tick);
            if (!timer().isVisible()) {
                run.hiddenAtTick = tick;
                break;
            }
            lastTick = tick;
        }
        return run;
    }
};

TEST_F(CountDownTest, IsAHiddenFullBarThatEmptiesTowardsItsLeftEnd)
{
    openTable();
    CountDownLayer& countDown = timer();
    EXPECT_FALSE(countDown.isVisible());
    EXPECT_EQ(countDown.getPosition(), (engine::Point{1.5, -18}));
    ASSERT_NE(countDown.getBackground(), nullptr);
    EXPECT_EQ(countDown.getBackground()->getPreferredSize(), (engine::Size{45, 8}));
    EXPECT_EQ(countDown.getBackground()->getPosition(), (engine::Point{23.5, 0}));
    engine::ProgressTimer* bar = countDown.getProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), engine::ProgressTimerType::Bar);
    // The midpoint's x of 0 fixes the left end, and the change rate (1, 0) lets only the width
    // shrink.
    EXPECT_EQ(bar->getMidpoint(), (engine::Point{0, 1}));
    EXPECT_EQ(bar->getBarChangeRate(), (engine::Point{1, 0}));
    EXPECT_EQ(bar->getPosition(), (engine::Point{23.5, 0}));
    EXPECT_DOUBLE_EQ(bar->getPercentage(), 100);
    EXPECT_FALSE(countDown.isScheduled(CountDownLayer::kTickKey));
}

struct Countdown {
    const char* name;
    const char* account;
    int mySeat;
    float seconds;
    // Ticks count from the start, not back from the end: 150, 162 and 175 fall at 12.0, 12.96 and
    // 14.0 s.
    std::vector<int> warningTicks;
    // The first tick at or past the end. 15 s divided by 0.08 is 187.5, so tick 188; 10 s gives
    // exactly 125. A duration of 15.9 s also ends at 188, where 199 would be due if the fraction
    // were kept.
    int hiddenAtTick;
};
using test_support::PrintTo;

class CountDownRuns : public CountDownTest, public testing::WithParamInterface<Countdown> {};

// A warning needs both the user's account in the seat and the user sitting there; each of the last
// three cases lacks one of these. Every warning is one vibration and one hurry sound, so the two
// counts must agree.
TEST_P(CountDownRuns, WarnsTheSeatsOwnerOnlyAndHidesAtTheEnd)
{
    const Countdown& c = GetParam();
    seatAndRefresh(c.account, c.mySeat);
    players().startProgress(c.seconds, 0);
    EXPECT_TRUE(timer().isVisible());

    // The limit is well beyond the longest countdown, so a timer that never hides fails on its
    // tick number instead of hanging the test.
    const Run run = runToTheEnd(30);

    EXPECT_EQ(run.warningTicks, c.warningTicks);
    EXPECT_EQ(hurrySounds(), c.warningTicks.size());
    EXPECT_EQ(run.hiddenAtTick, c.hiddenAtTick);
    EXPECT_FALSE(timer().isScheduled(CountDownLayer::kTickKey));
    EXPECT_EQ(timer().getTickCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Seats, CountDownRuns,
    testing::Values(Countdown{"own_seat_15s", kMyAccount, 0, 15, {150, 162, 175}, 188},
                    Countdown{"own_seat_15_9s_truncated", kMyAccount, 0, 15.9f, {150, 162, 175}, 188},
                    Countdown{"own_seat_10s", kMyAccount, 0, 10, {}, 125},
                    Countdown{"own_seat_12s_warns_on_its_last_tick", kMyAccount, 0, 12, {150}, 150},
                    Countdown{"someone_elses_seat_15s", "other", 0, 15, {}, 188},
                    Countdown{"my_account_but_i_sit_elsewhere", kMyAccount, 1, 15, {}, 188},
                    Countdown{"stood_up_before_the_seat_list_changed", kMyAccount, -1, 15, {}, 188}),
    [](const testing::TestParamInfo<Countdown>& row) { return std::string(row.param.name); });

TEST_F(CountDownTest, TicksEveryEightyMillisecondsOnTheFrameClock)
{
    seatAndRefresh(kMyAccount, 0);
    players().startProgress(15, 0);
    frames(4); // 0.067 s
    EXPECT_EQ(timer().getTickCount(), 0);
    frames(1); // 0.083 s
    EXPECT_EQ(timer().getTickCount(), 1);
    // 720 frames make 12.0 s and 150 ticks, so the time left over after a tick counts towards the
    // next. Starting afresh at every tick would need five frames each and reach only 144.
    frames(715); // 12.0 s: frame 720
    EXPECT_EQ(timer().getTickCount(), 150);
    EXPECT_EQ(vibrations(), 1u);
    const std::vector<host::HostArg> duration{std::int32_t{200}};
    EXPECT_EQ(host().callsOf("vibration_").back().args, duration);
}

// The share is taken from the unrounded number of ticks. For 10 s that is 125, so tick 100 leaves
// 25 of 125, or 20 %; for 15 s it is 187.5, so tick 187 leaves 0.5, about 0.27 %.
TEST_F(CountDownTest, BarShowsTheShareOfTicksLeft)
{
    struct Case {
        const char* name;
        int seconds;
        int ticks;
        double percent;
    };
    const Case cases[] = {
        {"first tick of 10 s", 10, 1, 124.0 / 125 * 100},
        {"tick 100 of 10 s", 10, 100, 20},
        {"last tick before the end of 15 s", 15, 187, 0.5 / 187.5 * 100},
    };
    seatAndRefresh(kMyAccount, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seat(0).startProgress(c.seconds);
        // The wanted tick must come before the last one. The counter returns to 0 when the timer
        // hides, and a target of 125 for 10 s would never be seen.
        while (timer().getTickCount() < c.ticks)
            frame();
        EXPECT_NEAR(timer().getProgressBar()->getPercentage(), c.percent, 1e-9);
    }
}

TEST_F(CountDownTest, StartingAgainBeginsAFullCountdown)
{
    seatAndRefresh(kMyAccount, 0);
    seat(0).startProgress(10);
    advance(2);
    ASSERT_GT(timer().getTickCount(), 0);
    seat(0).startProgress(10);
    EXPECT_EQ(timer().getTickCount(), 0);
    EXPECT_DOUBLE_EQ(timer().getProgressBar()->getPercentage(), 100);
    // The first start would have run out 8 s from here. At 9.99 s the second has its last tick
    // still to come, so the timer must be visible.
    advance(9.99);
    EXPECT_TRUE(timer().isVisible()) << "the first start's end must not stop the second";
}

TEST_F(CountDownTest, StopHidesAndNoTickFollows)
{
    seatAndRefresh(kMyAccount, 0);
    players().startProgress(15, 0);
    // One second before the first warning at 12 s. The 5 s after the stop cover all three warning
    // times and the end, so a tick that survived would vibrate or move the counter.
    advance(11);
    players().stopProgress();
    EXPECT_FALSE(timer().isVisible());
    EXPECT_EQ(timer().getTickCount(), 0);
    advance(5);
    EXPECT_EQ(timer().getTickCount(), 0);
    EXPECT_EQ(vibrations(), 0u);
}

// A reset must also remove the scheduled tick, not just hide the bar, or the old countdown would
// go on under the next player.
TEST_F(CountDownTest, ResettingTheSeatStopsItsTimer)
{
    seatAndRefresh(kMyAccount, 0);
    players().startProgress(15, 0);
    advance(1);
    players().resetAllPlayers();
    EXPECT_FALSE(timer().isVisible());
    EXPECT_FALSE(timer().isScheduled(CountDownLayer::kTickKey));
}

// Converting NaN or a float beyond the int range to int is undefined in C++, so these values must
// be sorted out before the conversion. NaN and the far negative end at once, while 1e30 is held at
// INT_MAX and keeps running.
TEST_F(CountDownTest, OddDurationsEndAtTheFirstTickOrRunWithoutCrashing)
{
    struct Case {
        const char* name;
        float seconds;
        bool endsAtFirstTick;
    };
    const Case cases[] = {
        {"zero", 0, true},
        {"negative", -5, true},
        {"not a number", std::nanf(""), true},
        {"below the int range", -1e30f, true},
        {"beyond the int range", 1e30f, false},
    };
    seatAndRefresh(kMyAccount, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        players().startProgress(c.seconds, 0);
        // Five frames are 0.083 s, just enough for the first tick.
        frames(5);
        EXPECT_EQ(timer().isVisible(), !c.endsAtFirstTick);
        if (!c.endsAtFirstTick) {
            EXPECT_EQ(timer().getDiouTime(), INT_MAX);
        }
        players().stopProgress();
    }
}

} // namespace
