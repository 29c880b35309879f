// The shared line breaker: decoding, line breaks and wrapping to a width.
#include "engine/render/TextLines.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Breaks UTF-8 text into lines. The bytes are first decoded into characters that carry their byte
// range, advance and kerning; layout then groups these by index into lines, breaking at newlines
// and, when a width is given, at blanks or inside a word that does not fit. Measures stay in the
// units of the advances, and unitWidth converts them only for the width test. lineTexts uses the
// byte ranges to cut the lines out, so it needs the same text that was broken.
bool isContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

/// Decodes the UTF-8 sequence at `at`: its length and code point, or length 0
/// when the bytes there are not a valid sequence (overlong forms and
/// surrogates included). Never reads past the end.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // Bounds for the second byte, narrowed for four leads: e0 and f0 to refuse overlong forms, ed
    // to refuse surrogates, f4 to refuse values above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (left < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) return 0;
    }
    // Keeps the payload bits of the lead byte: c3 a9 has length 2, so the mask is 1f and leaves 3;
    // 3 shifted left by 6, joined with hex 29, gives U+00E9.
    char32_t value = lead & (0xff >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (byte(i) & 0x3f);
    codePoint = value;
    return length;
}

std::vector<TextChar> charsOf(std::string_view text, const TextAdvances& advances)
{
    std::vector<TextChar> chars;
    chars.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = kReplacementCharacter;
        const std::size_t length = decodeUtf8(text, at, codePoint);
        if (length == 0) codePoint = kReplacementCharacter;
        TextChar c;
        c.begin = at;
        // A bad byte becomes one replacement character covering one byte, so the loop moves on and
        // decoding picks up again at the next byte.
        c.end = at + std::max<std::size_t>(length, 1);
        c.codePoint = codePoint;
        c.blank = codePoint == ' ' || codePoint == '\t';
        c.lineBreak = codePoint == '\n';
        // The carriage return of "\r\n" belongs to the break.
        const bool breakPart = codePoint == '\r' && c.end < text.size() && text[c.end] == '\n';
        if (!c.lineBreak && !breakPart) {
            c.advance = advances.advance(codePoint);
            if (!chars.empty() && !chars.back().lineBreak)
                c.kerning = advances.kerning(chars.back().codePoint, codePoint);
        }
        chars.push_back(c);
        at = c.end;
    }
    return chars;
}

double unitsOf(const std::vector<TextChar>& chars, std::size_t first, std::size_t last)
{
    double units = 0;
    // The first character's kerning is left out, since it belongs to the gap before that
    // character, which is outside the range.
    for (std::size_t i = first; i < last; ++i)
        units += chars[i].advance + (i > first ? chars[i].kerning : 0);
    return units;
}

std::vector<TextLine> layout(const std::vector<TextChar>& chars, double unitWidth, double maxWidth)
{
    std::vector<TextLine> lines;
    if (chars.empty()) return lines;
    const bool wrap = maxWidth > 0 && unitWidth > 0;
    // A hair of tolerance so a line that fits exactly is not broken by rounding.
    const auto fits = [&](double units) { return !wrap || units * unitWidth <= maxWidth + 1e-9; };

    std::size_t lineStart = 0;
    double lineUnits = 0;
    std::size_t lastBlank = SIZE_MAX;
    const auto emit = [&](std::size_t end, std::size_t nextStart) {
        lines.push_back(TextLine{lineStart, end, unitsOf(chars, lineStart, end)});
        lineStart = nextStart;
        lineUnits = 0;
        lastBlank = SIZE_MAX;
    };
    const auto widthAt = [&](std::size_t i) {
        return chars[i].advance + (i > lineStart ? chars[i].kerning : 0);
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const TextChar& c = chars[i];
        if (c.lineBreak) {
            emit(i, i + 1);
            continue;
        }
        // The i > lineStart test keeps at least one character on a wrapped line, so a width
        // narrower than a character still makes progress.
        if (!fits(lineUnits + widthAt(i)) && i > lineStart) {
            if (c.blank) {
                emit(i, i + 1);
                continue;
            }
            // With a width of 5 and characters 1 wide, "ab cdef" overflows at e: the line "ab" is
            // emitted, the blank is dropped, and c and d are counted again as the start of the
            // next line.
            if (lastBlank != SIZE_MAX) {
                emit(lastBlank, lastBlank + 1);
                lineUnits = unitsOf(chars, lineStart, i);
            }
            // What followed the blank may still not leave room for this character.
            if (!fits(lineUnits + widthAt(i)) && i > lineStart) emit(i, i);
        }
        lineUnits += widthAt(i);
        if (c.blank) lastBlank = i;
    }
    // Added even when empty, so a text ending in a newline has an empty last line; empty text
    // returned earlier with no lines.
    lines.push_back(TextLine{lineStart, chars.size(), unitsOf(chars, lineStart, chars.size())});
    return lines;
}

} // namespace

TextLines breakTextLines(std::string_view text, const TextAdvances& advances, double unitWidth,
                         double maxWidth)
{
    TextLines out;
    out.chars = charsOf(text, advances);
    out.lines = layout(out.chars, unitWidth, maxWidth);
    return out;
}

double widestLineUnits(const TextLines& lines)
{
    double widest = 0;
    for (const TextLine& line : lines.lines)
        widest = std::max(widest, line.units);
    return widest;
}

std::vector<std::string> lineTexts(std::string_view text, const TextLines& lines)
{
    std::vector<std::string> out;
    for (const TextLine& line : lines.lines) {
        std::string bytes;
        for (std::size_t i = line.first; i < line.last; ++i) {
            const TextChar& c = lines.chars[i];
            // Looks one character past the line's range when needed, because the newline that ends
            // a line lies at line.last, outside it. A lone carriage return is kept.
            const bool breakPart =
                c.codePoint == '\r' && i + 1 < lines.chars.size() && lines.chars[i + 1].lineBreak;
            if (!breakPart) bytes.append(text.substr(c.begin, c.end - c.begin));
        }
        out.push_back(std::move(bytes));
    }
    return out;
}

} // namespace engine
