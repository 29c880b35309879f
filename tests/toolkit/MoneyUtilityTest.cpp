// Grouped digits, the short money forms at every order of magnitude, and random reals.
#include "toolkit/MoneyUtility.h"

#include "engine/services/Random48.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// One expected short form serves both getSimpleMoneyString and getSimpleBlindString, which must
// agree for each amount. The zeros field is the number of digits less one for positive amounts,
// and 0 for zero and negative ones.
struct MoneyCase {
    std::int64_t amount;
    int zeros;
    const char* currency;
    const char* simple;
};

class MoneyUtilityAmounts : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyUtilityAmounts, CurrencyAndShortForms)
{
    const MoneyCase& c = GetParam();
    EXPECT_EQ(MoneyUtility::howManyZero(c.amount), c.zeros);
    EXPECT_EQ(MoneyUtility::getCurrencyString(c.amount), c.currency);
    EXPECT_EQ(MoneyUtility::getSimpleMoneyString(c.amount), c.simple);
    EXPECT_EQ(MoneyUtility::getSimpleBlindString(c.amount), c.simple);
}

// Units change at 1,000 (K), 10,000,000 (M), 10,000,000,000 (B) and 10,000,000,000,000 (T), so
// 9,999,999 is still "9999.9K". One decimal is cut, not rounded: 1,999 gives "1.9K". A zero
// decimal is dropped, so 1,050 gives "1K". From 100T on no decimal is shown: 123,456,789,012,345
// gives "123T". Negative amounts are never shortened, only grouped.
const MoneyCase kMoneyCases[] = {
    {0, 0, "0", "0"},
    {9, 0, "9", "9"},
    {10, 1, "10", "10"},
    {100, 2, "100", "100"},
    {999, 2, "999", "999"},
    {1000, 3, "1,000", "1K"},
    {1050, 3, "1,050", "1K"},
    {1500, 3, "1,500", "1.5K"},
    {1999, 3, "1,999", "1.9K"},
    {12345, 4, "12,345", "12.3K"},
    {1234567, 6, "1,234,567", "1234.5K"},
    {9999999, 6, "9,999,999", "9999.9K"},
    {10000000, 7, "10,000,000", "10M"},
    {12500000, 7, "12,500,000", "12.5M"},
    {1000000000, 9, "1,000,000,000", "1000M"},
    {10000000000, 10, "10,000,000,000", "10B"},
    {25750000000, 10, "25,750,000,000", "25.7B"},
    {999999999999, 11, "999,999,999,999", "999.9B"},
    {10000000000000, 13, "10,000,000,000,000", "10T"},
    {12500000000000, 13, "12,500,000,000,000", "12.5T"},
    {15000000000000, 13, "15,000,000,000,000", "15T"},
    {99999999999999, 13, "99,999,999,999,999", "99.9T"},
    {100000000000000, 14, "100,000,000,000,000", "100T"},
    {123456789012345, 14, "123,456,789,012,345", "123T"},
    {kMax, 18, "9,223,372,036,854,775,807", "9223372T"},
    {-1, 0, "-1", "-1"},
    {-999, 0, "-999", "-999"},
    {-1234, 0, "-1,234", "-1,234"},
    {-5000, 0, "-5,000", "-5,000"},
    {-12500000, 0, "-12,500,000", "-12,500,000"},
    {kMin, 0, "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808"},
};

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyUtilityAmounts, ::testing::ValuesIn(kMoneyCases),
                         [](const ::testing::TestParamInfo<MoneyCase>& test) {
                             const std::int64_t n = test.param.amount;
                             // Must come before the negation below, because the smallest 64-bit
                             // value has no positive counterpart and negating it overflows.
                             if (n == kMin) return std::string("Int64Min");
                             // A minus sign is not allowed in a test name, so -1234 becomes
                             // "Minus1234".
                             return (n < 0 ? "Minus" : "") + std::to_string(n < 0 ? -n : n);
                         });

/// The state from which the generator's next step lands on `next`.
std::uint64_t stateBefore(std::uint64_t next)
{
    // The multiplier is odd, so it has an inverse modulo 2^48 (Newton's iteration).
    std::uint64_t inverse = engine::Random48::kMultiplier;
    // An odd number is its own inverse in the lowest three bits, and each round doubles the
    // correct bits: 3, 6, 12, 24, 48. Four rounds would cover 48 bits, so six are ample. Unsigned
    // wrap-around is harmless here.
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - engine::Random48::kMultiplier * inverse;
    // Undoes next = state * multiplier + increment. The subtraction may wrap below zero, as it can
    // for next = 0, and the mask brings the result back to 48 bits.
    return ((next - engine::Random48::kIncrement) * inverse) & engine::Random48::kMask;
}

TEST(MoneyUtilityRandom, RandomFloatScalesOneDrawIntoTheRange)
{
    struct Case {
        float a;
        float b;
        std::uint32_t draw;
        float expected;
    };
    // The result is a + (b - a) * draw / 2^31. A draw of 2^30 is one half, so 10..20 gives 15; 3 *
    // 2^29 is three quarters, so -1..1 gives 0.5. Reversed bounds start from a, hence 20 for draw
    // 0. The expected values are exact in float, which allows plain equality.
    const Case cases[] = {
        {10, 20, 0, 10},  {10, 20, 1u << 30, 15},  {20, 10, 1u << 30, 15},
        {20, 10, 0, 20},  {-1, 1, 3u << 29, 0.5f}, {0, 8, (1u << 31) - (1u << 28), 7},
        {5, 5, 12345, 5},
    };
    // The default generator is shared, so its state is saved here and put back at the end. The
    // checks in the loop are EXPECTs, which do not leave the function before that.
    const engine::Random48 saved = engine::getDefaultRandom48();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " draw " << c.draw);
        // A draw is the top 31 bits of the 48-bit state, so shifting by 17 builds a state that
        // yields exactly this draw.
        const std::uint64_t next = std::uint64_t{c.draw} << 17;
        engine::getDefaultRandom48().setState(stateBefore(next));
        EXPECT_EQ(MoneyUtility::randomFloat(c.a, c.b), c.expected);
        EXPECT_EQ(engine::getDefaultRandom48().state(), next) << "exactly one draw";
    }
    engine::setDefaultRandom48(saved);
}

} // namespace
