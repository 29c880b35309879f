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

/// Walking a parsed message without asking first what each value is: a
/// missing step reads as null, which every reader above turns into its default.
namespace json_walk {
/// `key` of an object; null when the value is no object or lacks the member.
const Json::Value& member(const Json::Value& object, const char* key);
/// Element `index` of an array; null when the value is no array or too short.
const Json::Value& element(const Json::Value& array, Json::ArrayIndex index);
/// An object with at least one member.
bool hasMembers(const Json::Value& value);

/// Parses `text` as a document whose root is of `type`; any other root counts
/// as a text that does not parse, so no step reads members its root cannot have.
bool parseAs(Json::ValueType type, const std::string& text, Json::Value& root);

// The readers above, by the names the message steps use.
inline std::string textOf(const Json::Value& value)
{
    return JsonValueUtility::getStringValueByJsonValue(value);
}
inline int intOf(const Json::Value& value)
{
    return JsonValueUtility::getIntValueByJsonValue(value);
}
inline std::int64_t int64Of(const Json::Value& value)
{
    return JsonValueUtility::getLongIntValueByJsonValue(value);
}
} // namespace json_walk
