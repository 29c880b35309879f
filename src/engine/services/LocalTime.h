// Calendar fields of a moment in the process's time zone.
#pragma once

#include <ctime>

namespace engine {

struct LocalTime {
    int year = 0;   ///< full year, e.g. 2024
    int month = 0;  ///< 1 to 12
    int day = 0;    ///< 1 to 31
    int hour = 0;   ///< 0 to 23
    int minute = 0; ///< 0 to 59
    int second = 0; ///< 0 to 60 (a leap second)
    bool operator==(const LocalTime&) const = default;
};

/// `time` broken down in the local time zone (thread-safe). A moment the
/// system cannot represent gives all fields 0 and one diagnostic line.
LocalTime localTime(std::time_t time);

} // namespace engine
