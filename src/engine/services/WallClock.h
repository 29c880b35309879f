// The calendar clock (seconds and microseconds since the epoch), injectable so tests set the time.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// A moment as seconds and microseconds since the epoch; microseconds stay in [0, 1e6).
struct WallTime {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;

    /// The moment `delta` microseconds later (earlier when negative), normalised.
    WallTime plusMicroseconds(std::int64_t delta) const;
    /// Microseconds from `earlier` to this moment.
    std::int64_t microsecondsSince(const WallTime& earlier) const;
    bool operator==(const WallTime&) const = default;
    auto operator<=>(const WallTime&) const = default;
};

/// Only for what must be compared with real time (how long the app spent in
/// the background); animation time comes from the director's frame delta.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime now() const = 0;
};

/// The system's real-time clock.
class SystemWallClock : public WallClock {
public:
    WallTime now() const override;
};

/// Stands still until the test sets or advances it.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(WallTime start = {}) : now_(start) {}
    WallTime now() const override { return now_; }
    void set(WallTime time) { now_ = time; }
    void advanceMicroseconds(std::int64_t delta) { now_ = now_.plusMicroseconds(delta); }
    void advanceSeconds(std::int64_t delta) { now_.seconds += delta; }

private:
    WallTime now_;
};

/// The current clock (a SystemWallClock until one is set).
WallClock& getWallClock();
/// Installs `clock` and returns the previous one; null installs a fresh SystemWallClock.
std::unique_ptr<WallClock> setWallClock(std::unique_ptr<WallClock> clock);

} // namespace engine
