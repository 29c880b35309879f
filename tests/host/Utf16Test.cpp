// The UTF-8 / UTF-16 conversions used at the JVM boundary, as tables of edge cases.
#include "host/Utf16.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using host::utf16ToUtf8;
using host::utf8ToUtf16;

// Marks a row of kFromUtf8 as invalid input: the round-trip test skips rows that contain it, so a
// valid row must not use this character.
constexpr char16_t R = u'\uFFFD';

struct FromUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The cast keeps the bit pattern, so 0xF5 is stored as that byte even where char is signed.
std::string bytes(std::initializer_list<unsigned> values)
{
    std::string out;
    for (unsigned value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

// Invalid input gives one replacement per byte, not per sequence: E4 BD at the end gives two, F4
// 90 80 80 gives four. A cut-off sequence does not swallow what follows, so F0 9F 98 z gives three
// and then z. F0 9F 98 80 is U+1F600; less 0x10000 that is 0xF600, whose upper ten bits 0x3D give
// D83D and lower ten bits 0x200 give DE00. Strings with an embedded NUL need their length, as a
// bare literal would end at the NUL.
const std::vector<FromUtf8Case> kFromUtf8 = {
    {"empty", "", u""},
    {"ascii", "ST_HD hit", u"ST_HD hit"},
    {"chinese", "\xE4\xBD\xBF\xE7\x94\xA8\xE8\x80\x85", u"使用者"},
    {"emoji becomes a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"mixed", "a\xE4\xB8\xAD\xF0\x9F\x83\x8F!", u"a中\xD83C\xDCCF!"},
    {"two-byte boundaries", "\xC2\x80\xDF\xBF", u"\u0080\u07FF"},
    {"three-byte boundaries", "\xE0\xA0\x80\xEF\xBF\xBF", u"\u0800\uFFFF"},
    {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
    {"first four-byte character", "\xF0\x90\x80\x80", u"\xD800\xDC00"},
    {"last character U+10FFFF", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"F5 and above never start a sequence", bytes({0xF5, 0x80, 0xF8, 0xFE, 0xFF}), {R, R, R, R, R}},
    {"overlong NUL", "\xC0\x80", {R, R}},
    {"overlong C1", "\xC1\xBF", {R, R}},
    {"overlong three bytes", "\xE0\x80\x80\xE0\x9F\xBF", {R, R, R, R, R, R}},
    {"overlong four bytes", "\xF0\x80\x80\x80\xF0\x8F\xBF\xBF", {R, R, R, R, R, R, R, R}},
    {"encoded high surrogate", "\xED\xA0\x80", {R, R, R}},
    {"encoded low surrogate", "\xED\xBF\xBF", {R, R, R}},
    {"encoded surrogate pair (modified UTF-8)", "\xED\xA0\xBD\xED\xB8\x80", {R, R, R, R, R, R}},
    {"truncated at the end", "ab\xE4\xBD", {u'a', u'b', R, R}},
    {"truncated four bytes at the end", "\xF0\x9F\x98", {R, R, R}},
    {"truncated before ascii", "\xF0\x9F\x98z", {R, R, R, u'z'}},
    {"truncated before a valid character", "\xE4\xBD\xE4\xB8\xAD", {R, R, u'中'}},
    {"lone continuation bytes",
     "a\x80\xBF"
     "b",
     {u'a', R, R, u'b'}},
    {"continuation after a complete character", "\xE4\xB8\xAD\x80", {u'中', R}},
    {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"NUL only", std::string(1, '\0'), std::u16string(1, u'\0')},
};

TEST(Utf16FromUtf8, Table)
{
    for (const FromUtf8Case& c : kFromUtf8) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
        const std::vector<std::uint16_t> units = host::utf8ToUtf16Units(c.utf8);
        // The second function returns plain 16-bit integers. Copying them into a u16string lets
        // one expected column serve both.
        EXPECT_EQ(std::u16string(units.begin(), units.end()), c.utf16) << c.name << " (JVM units)";
    }
}

TEST(Utf16FromUtf8, ValidTextComesBackByteForByte)
{
    for (const FromUtf8Case& c : kFromUtf8) {
        // A replacement no longer tells which byte it stood for, so these rows cannot return to
        // their input.
        if (c.utf16.find(R) != std::u16string::npos) continue;
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(c.utf8)), c.utf8) << c.name;
    }
}

TEST(Utf16FromUtf8, InvalidTextNeverPassesOnRaw)
{
    for (const FromUtf8Case& c : kFromUtf8) {
        // For C0 80 this is EF BF BD twice, six bytes in place of two.
        const std::string back = utf16ToUtf8(utf8ToUtf16(c.utf8));
        // What comes back is valid: converting it again changes nothing.
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(back)), back) << c.name;
    }
}

struct ToUtf8Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

// Stays above kToUtf8, whose rows join it into their expected text. Objects like these are
// initialised in the order they are defined in the file.
const std::string kReplacement = "\xEF\xBF\xBD";

// An unpaired surrogate costs one replacement and the next unit is read afresh: D83D D83D DE00
// gives EF BF BD for the first unit and F0 9F 98 80 for the pair that remains. One literal is
// split before its "a" because that letter would otherwise count as another hexadecimal digit of
// the escape.
const std::vector<ToUtf8Case> kToUtf8 = {
    {"empty", u"", ""},
    {"ascii", u"fetch_achievement_info", "fetch_achievement_info"},
    {"chinese", u"確認", "\xE7\xA2\xBA\xE8\xAA\x8D"},
    {"emoji pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
    {"U+10FFFF", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
    {"U+FFFF", u"\uFFFF", "\xEF\xBF\xBF"},
    {"embedded NUL", std::u16string(u"x\0y", 3), std::string("x\0y", 3)},
    {"lone high surrogate at the end", u"a\xD83D", "a" + kReplacement},
    {"lone high surrogate before ascii",
     u"\xD83D"
     u"a",
     kReplacement + "a"},
    {"lone low surrogate", u"\xDE00", kReplacement},
    {"reversed pair", u"\xDE00\xD83D", kReplacement + kReplacement},
    {"two highs then a low", u"\xD83D\xD83D\xDE00", kReplacement + "\xF0\x9F\x98\x80"},
};

TEST(Utf16ToUtf8, Table)
{
    for (const ToUtf8Case& c : kToUtf8) {
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
        const std::vector<std::uint16_t> units(c.utf16.begin(), c.utf16.end());
        EXPECT_EQ(utf16ToUtf8(std::span<const std::uint16_t>(units)), c.utf8) << c.name << " (JVM units)";
    }
}

/// `input` converted by the C library's iconv, an independent implementation.
std::string iconvConvert(const char* to, const char* from, const std::string& input)
{
    iconv_t cd = iconv_open(to, from);
    // EXPECT and not ASSERT, as the fatal form works just in functions that return void.
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // UTF-32 spends four bytes on a character, and UTF-8 and UTF-16 need at most four, so twice
    // the input is ample.
    std::string out(input.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outAt = out.data();
    std::size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &in, &inLeft, &outAt, &outLeft), static_cast<std::size_t>(-1));
    iconv_close(cd);
    // iconv lowers outLeft as it writes, so what remains is the unused tail.
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Utf16Exhaustive, EveryCharacterAgreesWithIconvBothWays)
{
    // Every scalar value U+0001..U+10FFFF (no surrogates), as UTF-32LE.
    std::string utf32;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        // Lowest byte first: U+1F600 is stored as 00 F6 01 00.
        for (int shift = 0; shift < 32; shift += 8)
            utf32.push_back(static_cast<char>((c >> shift) & 0xFF));
    }
    const std::string utf8 = iconvConvert("UTF-8", "UTF-32LE", utf32);
    // Naming the byte order keeps a byte order mark out of the result, which would shift the units
    // by one.
    const std::string utf16le = iconvConvert("UTF-16LE", "UTF-32LE", utf32);
    std::u16string expected(utf16le.size() / 2, u'\0');
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The casts stop a byte above 7F from being sign-extended over the other half. The bytes
        // 3D D8 give 0x003D | 0xD800 = 0xD83D.
        expected[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16le[2 * i]) |
                                            static_cast<unsigned char>(utf16le[2 * i + 1]) << 8);
    }
    const std::u16string utf16 = utf8ToUtf16(utf8);
    // Compared inside EXPECT_TRUE, so a failure does not print two strings of more than a million
    // units.
    EXPECT_TRUE(utf16 == expected);
    EXPECT_EQ(utf16.find(R), expected.find(R)) << "U+FFFD appears only where it is a character";
    EXPECT_TRUE(utf16ToUtf8(expected) == utf8);
}

} // namespace
