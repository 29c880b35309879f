// Every JSON value type through every reader: the table of defined results and its edges.
#include "toolkit/JsonValueUtility.h"

#include "engine/json/JsonParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Pins what the five JSON readers (int, 64-bit, double, float and text) return for each kind of
// stored value. The table parses a JSON text, confirms how the parser stored it and then runs all
// five readers on the same value. The separate tests below build values the table does not hold,
// such as NaN, small unsigned numbers and text with a NUL inside, and look up members that are
// absent. The readers have no error result, so unusable input must come out as a defined fallback.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// The float reader stops here for finite doubles that are too large: 1e300 gives this value and
// -1e300 its negative.
constexpr float kFloatMax = std::numeric_limits<float>::max();
// Expected where a text overflows double, as "-1e400" does, and where an infinite value is passed
// in directly.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Rounds an expected double to the nearest float, so that the exact comparison in the test holds:
// F(2.9) is not equal to 2.9. Use it only for values within float range, since converting a larger
// finite double is undefined; the 1e300 rows name kFloatMax instead.
float F(double d)
{
    return static_cast<float>(d);
}

/// One JSON text and what each reader makes of it. `type` pins how the
/// parser stores the value, so each row exercises the branch it names.
struct ValueCase {
    const char* name;
    const char* json;
    Json::ValueType type;
    // A number outside the 32-bit range gives 0 rather than the nearest limit, so 2147483648 reads
    // as 0. The range is tested before the fraction is cut: 2147483647.5 also gives 0, although
    // its whole part would fit.
    int asInt;
    // Unlike the int reader this one clamps: 9.3e18 gives kMax and -9.3e18 gives kMin. Fractions
    // are cut towards zero, so -2.9 gives -2.
    std::int64_t asLong;
    double asDouble;
    float asFloat;
    // A stored number has a text only when it is whole and fits in an int: 5.0 gives "5", but 5.5
    // and 3000000000 give an empty text. Booleans, null, arrays and objects give an empty text
    // too, and a stored string comes back unchanged.
    const char* asText;
};

// GoogleTest finds this through the namespace of ValueCase and prints the JSON text in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.json;
}

class JsonValueReader : public ::testing::TestWithParam<ValueCase> {};

TEST_P(JsonValueReader, EveryReaderGivesItsDefinedResult)
{
    const ValueCase& c = GetParam();
    Json::Value value;
    ASSERT_TRUE(engine::parseJson(c.json, value));
    // Checked before the readers run, because a value stored as another type would take a
    // different branch and could still pass. For example "5" and "5.0" both read as 5, but one is
    // an intValue and the other a realValue.
    ASSERT_EQ(value.type(), c.type);
    EXPECT_EQ(JsonValueUtility::getIntValueByJsonValue(value), c.asInt);
    EXPECT_EQ(JsonValueUtility::getLongIntValueByJsonValue(value), c.asLong);
    // Exact comparison is intended, since both sides should be the double nearest to the same
    // decimal text. It treats -0.0 and 0.0 as equal.
    EXPECT_EQ(JsonValueUtility::getDoubleValueByJsonValue(value), c.asDouble);
    EXPECT_EQ(JsonValueUtility::getFloatValueByJsonValue(value), c.asFloat);
    EXPECT_EQ(JsonValueUtility::getStringValueByJsonValue(value), c.asText);
}

using Json::arrayValue;
using Json::booleanValue;
using Json::intValue;
using Json::nullValue;
using Json::objectValue;
using Json::realValue;
using Json::stringValue;
using Json::uintValue;

// Rows are grouped by stored type, with the limits of int and int64 approached from both sides. In
// the text rows the integer readers take leading blanks, one sign and digits, then stop at the
// first other character, so "1e3" is 1 for them but 1000 for the floating readers. Words such as
// "inf" and "nan" and the hexadecimal "0x1A" give 0 everywhere. Size is judged per reader:
// "3000000000" is 0 as an int but complete as a 64-bit number.
const ValueCase kValueCases[] = {
    // name, JSON, stored as, int, 64-bit, double, float, text
    {"Null", "null", nullValue, 0, 0, 0, 0, ""},
    {"False", "false", booleanValue, 0, 0, 0, 0, ""},
    {"True", "true", booleanValue, 1, 1, 1, 1, ""},

    {"Zero", "0", intValue, 0, 0, 0, 0, "0"},
    {"Five", "5", intValue, 5, 5, 5, 5, "5"},
    {"MinusSeven", "-7", intValue, -7, -7, -7, -7, "-7"},
    {"Int32Max", "2147483647", intValue, 2147483647, 2147483647, 2147483647.0, F(2147483647.0), "2147483647"},
    {"Int32Min", "-2147483648", intValue, -2147483647 - 1, -2147483648LL, -2147483648.0, F(-2147483648.0),
     "-2147483648"},
    {"Int32MaxPlusOne", "2147483648", intValue, 0, 2147483648LL, 2147483648.0, F(2147483648.0), ""},
    {"Int32MinMinusOne", "-2147483649", intValue, 0, -2147483649LL, -2147483649.0, F(-2147483649.0), ""},
    {"ThreeBillion", "3000000000", intValue, 0, 3000000000LL, 3e9, F(3e9), ""},
    {"MinusThreeBillion", "-3000000000", intValue, 0, -3000000000LL, -3e9, F(-3e9), ""},
    {"Int64Max", "9223372036854775807", intValue, 0, kMax, 9223372036854775807.0, F(9223372036854775807.0),
     ""},
    {"Int64Min", "-9223372036854775808", intValue, 0, kMin, -9223372036854775808.0, F(-9223372036854775808.0),
     ""},
    {"UInt64Max", "18446744073709551615", uintValue, 0, kMax, 18446744073709551615.0,
     F(18446744073709551615.0), ""},
    {"TwoTo64", "18446744073709551616", realValue, 0, kMax, 18446744073709551616.0, F(18446744073709551616.0),
     ""},
    {"BelowInt64Min", "-9223372036854775809", realValue, 0, kMin, -9223372036854775808.0,
     F(-9223372036854775808.0), ""},

    {"RealFive", "5.0", realValue, 5, 5, 5, 5, "5"},
    {"RealFiveAndAHalf", "5.5", realValue, 5, 5, 5.5, 5.5f, ""},
    {"RealTwoNine", "2.9", realValue, 2, 2, 2.9, F(2.9), ""},
    {"RealMinusTwoNine", "-2.9", realValue, -2, -2, -2.9, F(-2.9), ""},
    {"RealMinusZero", "-0.0", realValue, 0, 0, -0.0, -0.0f, "0"},
    {"RealInt32Max", "2147483647.0", realValue, 2147483647, 2147483647, 2147483647.0, F(2147483647.0),
     "2147483647"},
    {"RealJustAboveInt32Max", "2147483647.5", realValue, 0, 2147483647, 2147483647.5, F(2147483647.5), ""},
    {"RealInt32MaxPlusOne", "2147483648.0", realValue, 0, 2147483648LL, 2147483648.0, F(2147483648.0), ""},
    {"RealInt32Min", "-2147483648.0", realValue, -2147483647 - 1, -2147483648LL, -2147483648.0,
     F(-2147483648.0), "-2147483648"},
    {"RealBelowInt32Min", "-2147483649.5", realValue, 0, -2147483649LL, -2147483649.5, F(-2147483649.5), ""},
    {"RealInsideInt64", "9.2e18", realValue, 0, 9200000000000000000LL, 9.2e18, F(9.2e18), ""},
    {"RealAboveInt64", "9.3e18", realValue, 0, kMax, 9.3e18, F(9.3e18), ""},
    {"RealBelowInt64", "-9.3e18", realValue, 0, kMin, -9.3e18, F(-9.3e18), ""},
    {"Real1e30", "1e30", realValue, 0, kMax, 1e30, F(1e30), ""},
    {"RealMinus1e30", "-1e30", realValue, 0, kMin, -1e30, F(-1e30), ""},
    {"Real1e300", "1e300", realValue, 0, kMax, 1e300, kFloatMax, ""},
    {"RealMinus1e300", "-1e300", realValue, 0, kMin, -1e300, -kFloatMax, ""},

    {"Text42abc", "\"42abc\"", stringValue, 42, 42, 42, 42, "42abc"},
    {"TextBlanksMinusSeven", "\"  -7\"", stringValue, -7, -7, -7, -7, "  -7"},
    {"TextOtherBlanks", "\"\\t\\n\\r12\"", stringValue, 12, 12, 12, 12, "\t\n\r12"},
    {"TextPlus", "\"+15 chips\"", stringValue, 15, 15, 15, 15, "+15 chips"},
    {"TextAbc", "\"abc\"", stringValue, 0, 0, 0, 0, "abc"},
    {"TextEmpty", "\"\"", stringValue, 0, 0, 0, 0, ""},
    {"TextSignOnly", "\"-\"", stringValue, 0, 0, 0, 0, "-"},
    {"TextBlankAfterSign", "\"- 7\"", stringValue, 0, 0, 0, 0, "- 7"},
    {"TextReal", "\"2.9\"", stringValue, 2, 2, 2.9, F(2.9), "2.9"},
    {"TextNegativeRealWithUnit", "\"-2.9kg\"", stringValue, -2, -2, -2.9, F(-2.9), "-2.9kg"},
    {"TextFractionOnly", "\"-.5\"", stringValue, 0, 0, -0.5, -0.5f, "-.5"},
    {"TextExponent", "\"1e3\"", stringValue, 1, 1, 1000, 1000, "1e3"},
    {"TextExponentWithoutDigits", "\"7e+\"", stringValue, 7, 7, 7, 7, "7e+"},
    {"TextInt32Min", "\"-2147483648\"", stringValue, -2147483647 - 1, -2147483648LL, -2147483648.0,
     F(-2147483648.0), "-2147483648"},
    {"TextThreeBillion", "\"3000000000\"", stringValue, 0, 3000000000LL, 3e9, F(3e9), "3000000000"},
    {"TextHuge", "\"99999999999999999999\"", stringValue, 0, kMax, 1e20, F(1e20), "99999999999999999999"},
    {"TextHugeNegative", "\"-99999999999999999999\"", stringValue, 0, kMin, -1e20, F(-1e20),
     "-99999999999999999999"},
    {"TextInt64Min", "\"-9223372036854775808\"", stringValue, 0, kMin, -9223372036854775808.0,
     F(-9223372036854775808.0), "-9223372036854775808"},
    {"TextBeyondDouble", "\"-1e400\"", stringValue, -1, -1, -kInf, -std::numeric_limits<float>::infinity(),
     "-1e400"},
    {"TextBeyondDoubleAsFraction", "\"0.001e400\"", stringValue, 0, 0, kInf,
     std::numeric_limits<float>::infinity(), "0.001e400"},
    {"TextBelowDouble", "\"1e-400\"", stringValue, 1, 1, 0, 0, "1e-400"},
    {"TextLongMantissaBelowDouble", "\"0.00000000001e-320\"", stringValue, 0, 0, 0, 0, "0.00000000001e-320"},
    {"TextBeyondFloat", "\"1e300\"", stringValue, 1, 1, 1e300, kFloatMax, "1e300"},
    {"TextInf", "\"inf\"", stringValue, 0, 0, 0, 0, "inf"},
    {"TextInfinity", "\"-Infinity\"", stringValue, 0, 0, 0, 0, "-Infinity"},
    {"TextNan", "\"nan\"", stringValue, 0, 0, 0, 0, "nan"},
    {"TextHex", "\"0x1A\"", stringValue, 0, 0, 0, 0, "0x1A"},
    {"TextUtf8", "\"確認\"", stringValue, 0, 0, 0, 0, "確認"},

    {"EmptyArray", "[]", arrayValue, 0, 0, 0, 0, ""},
    {"Array", "[7]", arrayValue, 0, 0, 0, 0, ""},
    {"EmptyObject", "{}", objectValue, 0, 0, 0, 0, ""},
    {"Object", "{\"chips\":7}", objectValue, 0, 0, 0, 0, ""},
};

// The row name becomes part of the test name, so a new row needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, JsonValueReader, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& test) { return test.param.name; });

TEST(JsonValueReaders, NonFiniteRealsNeverReachAnIntegerConversion)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Built directly from a double because JSON has no way to write NaN.
    const Json::Value notANumber(nan);
    EXPECT_EQ(JsonValueUtility::getIntValueByJsonValue(notANumber), 0);
    EXPECT_EQ(JsonValueUtility::getLongIntValueByJsonValue(notANumber), 0);
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(JsonValueUtility::getDoubleValueByJsonValue(notANumber)));
    EXPECT_TRUE(std::isnan(JsonValueUtility::getFloatValueByJsonValue(notANumber)));
    EXPECT_EQ(JsonValueUtility::getStringValueByJsonValue(notANumber), "");

    for (const double infinity : {kInf, -kInf}) {
        SCOPED_TRACE(infinity);
        const Json::Value value(infinity);
        EXPECT_EQ(JsonValueUtility::getIntValueByJsonValue(value), 0);
        // An infinity clamps by its sign like any other value beyond the range, while NaN above
        // has no side to clamp to and gives 0.
        EXPECT_EQ(JsonValueUtility::getLongIntValueByJsonValue(value), infinity > 0 ? kMax : kMin);
        EXPECT_EQ(JsonValueUtility::getDoubleValueByJsonValue(value), infinity);
        // An infinity stays infinite as a float; the stop at the largest float applies to finite
        // doubles.
        EXPECT_EQ(JsonValueUtility::getFloatValueByJsonValue(value), static_cast<float>(infinity));
        EXPECT_EQ(JsonValueUtility::getStringValueByJsonValue(value), "");
    }
}

TEST(JsonValueReaders, SmallUnsignedValuesReadLikeIntegers)
{
    // The parser stores a small number such as 5 as intValue and turned to uintValue for
    // 18446744073709551615, so a small unsigned value is built by hand to reach this branch.
    const Json::Value small(Json::UInt64{42});
    ASSERT_EQ(small.type(), Json::uintValue);
    EXPECT_EQ(JsonValueUtility::getIntValueByJsonValue(small), 42);
    EXPECT_EQ(JsonValueUtility::getLongIntValueByJsonValue(small), 42);
    EXPECT_EQ(JsonValueUtility::getStringValueByJsonValue(small), "42");

    // Fits in 64 bits but not in an int, so the int reader gives 0, the text reader gives an empty
    // text and the 64-bit reader gives the number.
    const Json::Value large(Json::UInt64{3000000000u});
    EXPECT_EQ(JsonValueUtility::getIntValueByJsonValue(large), 0);
    EXPECT_EQ(JsonValueUtility::getLongIntValueByJsonValue(large), 3000000000LL);
    EXPECT_EQ(JsonValueUtility::getStringValueByJsonValue(large), "");
}

TEST(JsonValueReaders, TextWithAnEmbeddedNulIsReadUpToItsEnd)
{
    // The length 5 is passed because a plain literal would end at the NUL. The literal is split
    // because "\034" written in one piece would be read as a single octal escape.
    const Json::Value value(std::string("12\0"
                                        "34",
                                        5));
    // The number ends at the NUL, as at any character that is not a digit, so the 34 behind it is
    // not joined on. The text reader keeps all five bytes.
    EXPECT_EQ(JsonValueUtility::getIntValueByJsonValue(value), 12);
    EXPECT_EQ(JsonValueUtility::getStringValueByJsonValue(value), std::string("12\0"
                                                                              "34",
                                                                              5));
}

TEST(JsonValueReaders, MissingMembersGiveTheConversionOfTheDefault)
{
    Json::Value root;
    ASSERT_TRUE(engine::parseJson(R"({"chips":"1500","name":7})", root));
    // The member exists, so the default 0 is not used and the text "1500" is converted.
    EXPECT_EQ(JsonValueUtility::getLongIntValueByJsonValue(root.get("chips", 0)), 1500);
    EXPECT_EQ(JsonValueUtility::getLongIntValueByJsonValue(root.get("bet", 0)), 0);
    EXPECT_EQ(JsonValueUtility::getStringValueByJsonValue(root.get("name", "")), "7");
    EXPECT_EQ(JsonValueUtility::getStringValueByJsonValue(root.get("photo_url", "")), "");
    // Indexing yields a null value for an absent key, where get would yield its default, and null
    // reads as 0.
    EXPECT_EQ(JsonValueUtility::getIntValueByJsonValue(root["missing"]), 0);
}

} // namespace
