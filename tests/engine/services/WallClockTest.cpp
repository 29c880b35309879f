/*
 * Tests time arithmetic in seconds and microseconds, the replaceable wall clock and the breakdown
 * of a time into local calendar fields. The manual clock is installed, moved by hand and read back
 * through getWallClock(); nullptr then restores the system clock.
 */
#include "engine/services/WallClock.h"
#include "engine/services/LocalTime.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using engine::WallTime;

TEST(WallTime, AddingMicrosecondsKeepsTheFieldsNormalised)
{
    struct Case {
        WallTime start;
        std::int64_t delta;
        WallTime expected;
    };
    const Case cases[] = {
        {{10, 0}, 1, {10, 1}},
        {{10, 999999}, 1, {11, 0}},
        {{10, 500000}, 2750000, {13, 250000}},
        {{10, 0}, -1, {9, 999999}},
        {{10, 250000}, -2500000, {7, 750000}},
        {{10, 250000}, -250000, {10, 0}},
        {{0, 0}, 86400LL * 365 * 1000000, {86400LL * 365, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        // For {10, 250000} and -2500000, the microseconds come to -2250000, so three seconds are
        // borrowed: 10 - 3 = 7, and 3000000 - 2250000 = 750000.
        const WallTime later = c.start.plusMicroseconds(c.delta);
        EXPECT_EQ(later, c.expected);
        EXPECT_EQ(later.microsecondsSince(c.start), c.delta);
    }
}

TEST(WallClock, ManualClockMovesOnlyWhenTold)
{
    auto installed = std::make_unique<engine::ManualWallClock>(WallTime{1000, 5});
    // Kept to move the clock after ownership is handed over; not to be used once the clock is
    // replaced.
    engine::ManualWallClock* clock = installed.get();
    engine::setWallClock(std::move(installed));
    EXPECT_EQ(engine::getWallClock().now(), (WallTime{1000, 5}));
    clock->advanceSeconds(30);
    clock->advanceMicroseconds(999996);
    // 5 + 999996 = 1000001 microseconds, so one second carries: 1000 + 30 + 1 = 1031, with 1 left.
    EXPECT_EQ(engine::getWallClock().now(), (WallTime{1031, 1}));
    clock->set({5, 0});
    EXPECT_EQ(engine::getWallClock().now(), (WallTime{5, 0}));

    engine::setWallClock(nullptr);
    EXPECT_NE(dynamic_cast<engine::SystemWallClock*>(&engine::getWallClock()), nullptr);
}

TEST(WallClock, SystemClockReadsTheCalendarTime)
{
    const engine::SystemWallClock clock;
    timeval before{};
    gettimeofday(&before, nullptr);
    const WallTime now = clock.now();
    timeval after{};
    gettimeofday(&after, nullptr);
    EXPECT_GE(now, (WallTime{before.tv_sec, before.tv_usec}));
    EXPECT_LE(now, (WallTime{after.tv_sec, after.tv_usec}));
    EXPECT_GE(now.microseconds, 0);
    EXPECT_LT(now.microseconds, 1000000);
}

/// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // Copied, because the setenv() below may invalidate the pointer from getenv().
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was unset, in which case the destructor removes the variable.
    std::optional<std::string> previous_;
};

TEST(LocalTime, BreaksDownInTheProcessTimeZone)
{
    struct Case {
        const char* zone; // POSIX zone strings, so no zone database is needed
        std::time_t time;
        engine::LocalTime expected;
    };
    // POSIX offsets count hours west of Greenwich, so JST-9 is nine hours ahead: 23:59:59 on 31
    // December becomes 08:59:59 on 1 January.
    const Case cases[] = {
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0}},
        {"UTC0", 1709210096, {2024, 2, 29, 12, 34, 56}},
        {"UTC0", 1735689599, {2024, 12, 31, 23, 59, 59}},
        {"JST-9", 1735689599, {2025, 1, 1, 8, 59, 59}},
        {"EST5", 1709210096, {2024, 2, 29, 7, 34, 56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.time));
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(engine::localTime(c.time), c.expected);
    }
}

} // namespace
