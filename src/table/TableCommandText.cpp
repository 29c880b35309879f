/*
 * Turns a command's text into numbers and strings without raising errors. One reader splits the
 * text at blanks, the other parses it as JSON, and both do so once, in the constructor. The later
 * reads then check the index first, so a missing entry gives 0 or the empty text instead of an
 * access out of range.
 */
#include "table/TableCommandText.h"

#include "engine/json/JsonParse.h"
#include "toolkit/JsonValueUtility.h"
#include "toolkit/TextUtility.h"

#include <cstdlib>
#include <limits>

namespace {

std::int64_t leadingInt64(const std::string& text)
{
    // The C conversion, which already holds an overflow at the ends of the range.
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Values outside the range stop at its ends instead of wrapping: 3000000000 becomes 2147483647.
// The comparisons run in 64 bits, so they are exact before the cast narrows the value.
int clampedToInt(std::int64_t n)
{
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

} // namespace

int tableCommandInt(const std::string& text)
{
    return clampedToInt(leadingInt64(text));
}

TableCommandFields::TableCommandFields(const std::string& text)
    : fields_(TextUtility::splitStringByString(text, " "))
{
}

int TableCommandFields::int32(std::size_t index) const
{
    return index < fields_.size() ? tableCommandInt(fields_[index]) : 0;
}

std::int64_t TableCommandFields::int64(std::size_t index) const
{
    return index < fields_.size() ? leadingInt64(fields_[index]) : 0;
}

std::string TableCommandFields::text(std::size_t index) const
{
    return index < fields_.size() ? fields_[index] : std::string();
}

TableCommandArray::TableCommandArray(const std::string& text)
{
    // A text that parses to an object or a number also leaves the flag false, and `at` then
    // answers null for every index.
    isArray_ = engine::parseJson(text, root_) && root_.isArray();
}

const Json::Value& TableCommandArray::at(Json::ArrayIndex index) const
{
    // Static because `at` returns a reference, which must stay valid after the call.
    static const Json::Value kMissing;
    return isArray_ && index < root_.size() ? root_[index] : kMissing;
}

int TableCommandArray::intAt(Json::ArrayIndex index) const
{
    return JsonValueUtility::getIntValueByJsonValue(at(index));
}

std::int64_t TableCommandArray::int64At(Json::ArrayIndex index) const
{
    return JsonValueUtility::getLongIntValueByJsonValue(at(index));
}

std::string TableCommandArray::textAt(Json::ArrayIndex index) const
{
    return JsonValueUtility::getStringValueByJsonValue(at(index));
}

int TableCommandArray::intAt(Json::ArrayIndex index, Json::ArrayIndex inner) const
{
    const Json::Value& outer = at(index);
    // A missing outer element arrives here as null, which is not an array, so it ends as 0 too.
    if (!outer.isArray() || inner >= outer.size()) return 0;
    return JsonValueUtility::getIntValueByJsonValue(outer[inner]);
}

Json::ArrayIndex TableCommandArray::lengthAt(Json::ArrayIndex index) const
{
    // The type is tested first because `size` also counts the members of a JSON object.
    const Json::Value& element = at(index);
    return element.isArray() ? element.size() : 0;
}
