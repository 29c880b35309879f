// Money and number helpers: grouped digits, the short forms of chips and stakes, random reals.
#pragma once

#include <cstdint>
#include <string>

/// Static number operations. Every amount, the extremes of the 64-bit range
/// included, gives a defined text.
class MoneyUtility {
public:
    /// Digits grouped by three with ",", "-" in front of a negative amount:
    /// 1234567 gives "1,234,567", -1234 gives "-1,234".
    static std::string getCurrencyString(std::int64_t n);
    /// How many times n can be divided by 10 while it stays above 9; 0 for
    /// every n below 10, negatives included.
    static int howManyZero(std::int64_t n);
    /// A short form for chips: "999", "1.5K", "12.5M", "3B", "12.5T", "123T";
    /// negative amounts and amounts below 1000 in the currency form.
    static std::string getSimpleMoneyString(std::int64_t n);
    /// The short form for table stakes; the same rules as for chips.
    static std::string getSimpleBlindString(std::int64_t n);
    /// a + r (b - a), r uniform in [0, 1) from one 31-bit draw of the
    /// process-wide 48-bit generator.
    static float randomFloat(float a, float b);
};
