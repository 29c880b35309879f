/*
 * Converts between UTF-8 and UTF-16 in both directions, with one template per direction serving
 * both the standard string types and plain 16-bit units. Going to UTF-16, decodeOne validates one
 * sequence at a time and toUtf16 writes its units or a replacement. Going back, toUtf8 joins
 * surrogate pairs and appendUtf8 encodes each code point. Broken input never stops a conversion.
 */
#include "host/Utf16.h"

namespace host {
namespace {

constexpr bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

/// The well-formed sequence starting at `at`: its code point and length, or a
/// length of 0 when the byte at `at` starts none.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// Requires `at` to be inside the text, since the lead byte is read before any length check.
Decoded decodeOne(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};

    std::size_t length = 0;
    // The range the second byte must lie in; it excludes overlong forms,
    // encoded surrogates and values above U+10FFFF.
    unsigned char secondMin = 0x80;
    // The default range is that of a plain continuation byte; four lead bytes narrow it. E0 needs
    // at least A0, because E0 9F BF would encode U+07FF, which fits in two bytes.
    unsigned char secondMax = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) secondMin = 0xA0;
        if (lead == 0xED) secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) secondMin = 0x90;
        if (lead == 0xF4) secondMax = 0x8F;
    } else {
        return {}; // a continuation byte, C0, C1 or F5..FF
    }
    // Must precede the reads of the following bytes, which would otherwise run past the end.
    if (left < length) return {};
    if (byte(1) < secondMin || byte(1) > secondMax) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i))) return {};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length};
}

/// Appends the UTF-16 form of `utf8` to `out` (a string or vector of 16-bit units).
template <typename Units> void toUtf16(std::string_view utf8, Units& out)
{
    using Unit = typename Units::value_type;
    // Enough for the whole result: a sequence of one to three bytes or an invalid byte gives one
    // unit, and four bytes give two.
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Decoded decoded = decodeOne(utf8, at);
        if (decoded.length == 0) {
            out.push_back(static_cast<Unit>(kReplacementCharacter));
            // Resumes at the very next byte, so a valid character inside a broken sequence is
            // still found.
            ++at;
            continue;
        }
        at += decoded.length;
        const char32_t c = decoded.codePoint;
        if (c < 0x10000) {
            out.push_back(static_cast<Unit>(c));
        } else {
            // The offset above 0x10000 has 20 bits, ten for each surrogate. U+1F600 leaves 0xF600,
            // which gives D83D and DE00.
            out.push_back(static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
}

// Does not check its input: toUtf8 replaces lone surrogates beforehand, and a pair reaches at most
// U+10FFFF. As an example, U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    const auto put = [&](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

template <typename Unit> std::string toUtf8(const Unit* units, std::size_t count)
{
    std::string out;
    // Only a lower bound, as a unit beyond ASCII needs more than one byte; the string grows when
    // required.
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // The index test guards the look-ahead when a high surrogate is the last unit.
        if (high && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            const char32_t next = units[i + 1];
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            // The low half was consumed with its partner; without this step it would also be
            // replaced as a lone surrogate.
            ++i;
        } else if (high || low) {
            appendUtf8(out, kReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    toUtf16(utf8, out);
    return out;
}

std::vector<std::uint16_t> utf8ToUtf16Units(std::string_view utf8)
{
    std::vector<std::uint16_t> out;
    toUtf16(utf8, out);
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    return toUtf8(utf16.data(), utf16.size());
}

std::string utf16ToUtf8(std::span<const std::uint16_t> utf16)
{
    return toUtf8(utf16.data(), utf16.size());
}

} // namespace host
