// Readers that turn a parsed JSON value of any type into an integer, a real or a text, never failing.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

/// Static JSON value readers. Any value type gives a result: null, arrays and
/// objects give 0 or "".
class JsonValueUtility {
public:
    /// Integers and reals in the 32-bit range (reals truncated toward zero),
    /// false/true as 0/1, the leading decimal integer of a string; anything
    /// outside the 32-bit range gives 0.
    static int getIntValueByJsonValue(const Json::Value& value);
    /// As the 32-bit reader, with the whole 64-bit range; values beyond it are
    /// clamped to the nearest end, NaN gives 0.
    static std::int64_t getLongIntValueByJsonValue(const Json::Value& value);
    /// Numbers as they are (beyond the float range: the largest float of that
    /// sign), false/true as 0/1, the leading decimal number of a string.
    static float getFloatValueByJsonValue(const Json::Value& value);
    static double getDoubleValueByJsonValue(const Json::Value& value);
    /// A string as it is; an integer, or a whole real, in the 32-bit range as
    /// its decimal digits; everything else "".
    static std::string getStringValueByJsonValue(const Json::Value& value);
};
