/*
 * Carries between seconds and microseconds and holds the replaceable process-wide clock, which
 * reads gettimeofday until another is installed.
 */
#include "engine/services/WallClock.h"

#include <sys/time.h>

#include <utility>

namespace engine {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1000000;

std::unique_ptr<WallClock>& currentClock()
{
    static std::unique_ptr<WallClock> clock = std::make_unique<SystemWallClock>();
    return clock;
}

} // namespace

WallTime WallTime::plusMicroseconds(std::int64_t delta) const
{
    // Division truncates toward zero, so the remainder has the sign of delta and one carry is
    // enough. From {5, 200000}, a delta of -1500000 gives micros -300000 and secs 4, then 700000
    // and 3.
    std::int64_t micros = microseconds + delta % kMicrosecondsPerSecond;
    std::int64_t secs = seconds + delta / kMicrosecondsPerSecond;
    if (micros < 0) {
        micros += kMicrosecondsPerSecond;
        --secs;
    } else if (micros >= kMicrosecondsPerSecond) {
        micros -= kMicrosecondsPerSecond;
        ++secs;
    }
    return {secs, micros};
}

std::int64_t WallTime::microsecondsSince(const WallTime& earlier) const
{
    // A negative microsecond difference needs no borrow: {3, 100000} since {2, 900000} is 1000000
    // - 800000 = 200000.
    return (seconds - earlier.seconds) * kMicrosecondsPerSecond + (microseconds - earlier.microseconds);
}

WallTime SystemWallClock::now() const
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<std::int64_t>(tv.tv_sec), static_cast<std::int64_t>(tv.tv_usec)};
}

WallClock& getWallClock()
{
    return *currentClock();
}

std::unique_ptr<WallClock> setWallClock(std::unique_ptr<WallClock> clock)
{
    if (!clock) clock = std::make_unique<SystemWallClock>();
    return std::exchange(currentClock(), std::move(clock));
}

} // namespace engine
