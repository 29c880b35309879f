// The JSON value readers: every type, number and text gives a defined result in its target's range.
#include "toolkit/JsonValueUtility.h"

#include "engine/json/JsonParse.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

// Handlers hand any member of a server document to these readers, so every
// JSON type, every number and every text must give a defined result, and no
// conversion may leave the range of its target type.

namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
/// 2^63: the first double above the 64-bit range, and the magnitude of its minimum.
constexpr double kTwoTo63 = 9223372036854775808.0;

bool inInt32Range(std::int64_t n)
{
    return n >= kInt32Min && n <= kInt32Max;
}

bool inInt32Range(double d)
{
    return d >= static_cast<double>(kInt32Min) && d <= static_cast<double>(kInt32Max);
}

/// The blanks the C library's number readers skip.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view textOf(const Json::Value& value)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!value.getString(&begin, &end) || begin == nullptr) return {};
    return {begin, static_cast<std::size_t>(end - begin)};
}

/// The leading decimal integer of a text (blanks, an optional sign, digits),
/// clamped to the 64-bit range; 0 when the text does not start with one.
std::int64_t leadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // The magnitude of the minimum; anything past it stays at kBeyond.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    constexpr std::uint64_t kBeyond = kLimit + 1;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        magnitude = magnitude > kLimit / 10 ? kBeyond : magnitude * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (negative) return magnitude >= kLimit ? kInt64Min : -static_cast<std::int64_t>(magnitude);
    return magnitude > static_cast<std::uint64_t>(kInt64Max) ? kInt64Max
                                                             : static_cast<std::int64_t>(magnitude);
}

/// True when a decimal number that lies outside the double range is too large
/// (rather than too small): its first significant digit, moved by the
/// exponent, stands left of the decimal point.
bool isBeyondDoubleMax(std::string_view mantissa, std::string_view exponent)
{
    long position = 0;
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        position = static_cast<long>(whole.size() - firstWhole) - 1;
    } else {
        const std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
        const std::size_t firstFraction = fraction.find_first_not_of('0');
        if (firstFraction == std::string_view::npos) return false; // zero is never out of range
        position = -static_cast<long>(firstFraction) - 1;
    }
    long power = 0;
    bool negativePower = false;
    std::size_t i = 0;
    if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-'))
        negativePower = exponent[i++] == '-';
    for (; i < exponent.size(); ++i) {
        // Far past the double range either way; more digits change nothing.
        if (power < 100000) power = power * 10 + (exponent[i] - '0');
    }
    return position + (negativePower ? -power : power) > 0;
}

/// The leading decimal number of a text (blanks, an optional sign, digits
/// with an optional fraction, an optional exponent); 0 when the text does not
/// start with one. Only decimal forms count: "inf", "nan" and hexadecimal
/// text read as 0 (or as the "0" in front of the "x").
double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    const std::size_t start = i;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0) return 0;
    const std::string_view mantissa = text.substr(start, i - start);

    std::string_view exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            exponent = text.substr(i + 1, j - i - 1);
            i = j;
        }
    }

    const std::string_view number = text.substr(start, i - start);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = isBeyondDoubleMax(mantissa, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

/// Truncated toward zero and clamped to the 64-bit range; NaN gives 0.
std::int64_t clampedInt64(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= kTwoTo63) return kInt64Max;
    if (d < -kTwoTo63) return kInt64Min;
    return static_cast<std::int64_t>(d);
}

/// A finite value beyond the float range becomes the largest float of its sign.
float toFloat(double d)
{
    if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
    constexpr double kMax = std::numeric_limits<float>::max();
    if (d > kMax)
        return std::isinf(d) ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::max();
    if (d < -kMax)
        return std::isinf(d) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::lowest();
    return static_cast<float>(d);
}

} // namespace

int JsonValueUtility::getIntValueByJsonValue(const Json::Value& value)
{
    std::int64_t n = 0;
    switch (value.type()) {
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    case Json::intValue:
        n = value.asLargestInt();
        break;
    case Json::uintValue: {
        const Json::LargestUInt u = value.asLargestUInt();
        return u <= static_cast<Json::LargestUInt>(kInt32Max) ? static_cast<int>(u) : 0;
    }
    case Json::realValue: {
        const double d = value.asDouble();
        return inInt32Range(d) ? static_cast<int>(d) : 0;
    }
    case Json::stringValue:
        n = leadingInteger(textOf(value));
        break;
    default:
        return 0;
    }
    return inInt32Range(n) ? static_cast<int>(n) : 0;
}

std::int64_t JsonValueUtility::getLongIntValueByJsonValue(const Json::Value& value)
{
    switch (value.type()) {
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    case Json::intValue:
        return value.asLargestInt();
    case Json::uintValue: {
        const Json::LargestUInt u = value.asLargestUInt();
        return u <= static_cast<Json::LargestUInt>(kInt64Max) ? static_cast<std::int64_t>(u) : kInt64Max;
    }
    case Json::realValue:
        return clampedInt64(value.asDouble());
    case Json::stringValue:
        return leadingInteger(textOf(value));
    default:
        return 0;
    }
}

double JsonValueUtility::getDoubleValueByJsonValue(const Json::Value& value)
{
    switch (value.type()) {
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    case Json::intValue:
        return static_cast<double>(value.asLargestInt());
    case Json::uintValue:
        return static_cast<double>(value.asLargestUInt());
    case Json::realValue:
        return value.asDouble();
    case Json::stringValue:
        return leadingNumber(textOf(value));
    default:
        return 0;
    }
}

float JsonValueUtility::getFloatValueByJsonValue(const Json::Value& value)
{
    return toFloat(getDoubleValueByJsonValue(value));
}

std::string JsonValueUtility::getStringValueByJsonValue(const Json::Value& value)
{
    switch (value.type()) {
    case Json::stringValue:
        return std::string(textOf(value));
    case Json::intValue: {
        const std::int64_t n = value.asLargestInt();
        return inInt32Range(n) ? std::to_string(n) : std::string();
    }
    case Json::uintValue: {
        const Json::LargestUInt u = value.asLargestUInt();
        return u <= static_cast<Json::LargestUInt>(kInt32Max) ? std::to_string(u) : std::string();
    }
    case Json::realValue: {
        const double d = value.asDouble();
        const bool whole = std::trunc(d) == d;
        return whole && inInt32Range(d) ? std::to_string(static_cast<int>(d)) : std::string();
    }
    default:
        return {};
    }
}

namespace json_walk {

const Json::Value& member(const Json::Value& object, const char* key)
{
    static const Json::Value kAbsent;
    if (!object.isObject()) return kAbsent;
    const Json::Value* found = object.find(key, key + std::strlen(key));
    return found ? *found : kAbsent;
}

const Json::Value& element(const Json::Value& array, Json::ArrayIndex index)
{
    static const Json::Value kAbsent;
    return array.isArray() && index < array.size() ? array[index] : kAbsent;
}

bool hasMembers(const Json::Value& value)
{
    return value.isObject() && !value.empty();
}

bool parseAs(Json::ValueType type, const std::string& text, Json::Value& root)
{
    return engine::parseJson(text, root) && root.type() == type;
}
} // namespace json_walk
