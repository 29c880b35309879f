/*
 * Converts a time to local calendar fields with localtime_r, which fills the caller's own buffer.
 */
#include "engine/services/LocalTime.h"

#include "engine/base/Log.h"

#include <string>

namespace engine {

LocalTime localTime(std::time_t time)
{
    std::tm fields{};
    if (!localtime_r(&time, &fields)) {
        logDiagnostic("localTime: cannot break down time " + std::to_string(static_cast<long long>(time)));
        return {};
    }
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
            fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

} // namespace engine
