// Grouped digits and the short money forms, worked in integers so no amount is ever rounded.
#include "toolkit/MoneyUtility.h"

#include "engine/services/Random48.h"

std::string MoneyUtility::getCurrencyString(std::int64_t n)
{
    // The magnitude in unsigned arithmetic, so the most negative amount has one too.
    std::uint64_t magnitude =
        n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed.push_back(',');
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (n < 0) reversed.push_back('-');
    return {reversed.rbegin(), reversed.rend()};
}

int MoneyUtility::howManyZero(std::int64_t n)
{
    int zeros = 0;
    for (; n > 9; n /= 10)
        ++zeros;
    return zeros;
}

std::string MoneyUtility::getSimpleMoneyString(std::int64_t n)
{
    const int zeros = howManyZero(n);
    if (zeros <= 2) return getCurrencyString(n);

    struct Unit {
        std::int64_t size;
        const char* suffix;
        bool tenths;
    };
    const Unit unit = zeros <= 6    ? Unit{1'000, "K", true}
                      : zeros <= 9  ? Unit{1'000'000, "M", true}
                      : zeros <= 12 ? Unit{1'000'000'000, "B", true}
                      : zeros == 13 ? Unit{1'000'000'000'000, "T", true}
                                    : Unit{1'000'000'000'000, "T", false};
    const std::int64_t whole = n / unit.size;
    const std::int64_t tenths = unit.tenths ? n % unit.size / (unit.size / 10) : 0;
    std::string text = std::to_string(whole);
    if (tenths > 0) text += "." + std::to_string(tenths);
    return text + unit.suffix;
}

std::string MoneyUtility::getSimpleBlindString(std::int64_t n)
{
    return getSimpleMoneyString(n);
}

float MoneyUtility::randomFloat(float a, float b)
{
    // The draw is below 2^31, so r is exact and below 1.
    const double r = engine::getDefaultRandom48().next31() / 2147483648.0;
    return static_cast<float>(a + r * (static_cast<double>(b) - a));
}
