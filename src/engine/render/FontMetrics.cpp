// The fixed-advance text measurement and the process-wide backend.
#include "engine/render/FontMetrics.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

/// Widths count in half-advances: a narrow character is 1, a wide one 2, so
/// the sums are exact whatever the font size.
constexpr int kNarrowUnits = 1;
constexpr int kWideUnits = 2;

struct Glyph {
    std::size_t begin = 0;
    std::size_t end = 0;
    int units = kNarrowUnits;
    bool blank = false;
    bool lineBreak = false;
};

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
    char32_t value = lead & (0xff >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (byte(i) & 0x3f);
    codePoint = value;
    return length;
}

std::vector<Glyph> glyphsOf(std::string_view text)
{
    std::vector<Glyph> glyphs;
    glyphs.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8(text, at, codePoint);
        Glyph glyph;
        glyph.begin = at;
        glyph.end = at + std::max<std::size_t>(length, 1);
        if (length > 0) {
            glyph.units = FixedAdvanceFontMetrics::isWide(codePoint) ? kWideUnits : kNarrowUnits;
            glyph.blank = codePoint == ' ' || codePoint == '\t';
            glyph.lineBreak = codePoint == '\n';
            // The carriage return of "\r\n" belongs to the break.
            if (codePoint == '\r' && at + 1 < text.size() && text[at + 1] == '\n') glyph.units = 0;
        }
        glyphs.push_back(glyph);
        at = glyph.end;
    }
    return glyphs;
}

struct Line {
    std::size_t first = 0; // glyph indexes, end exclusive
    std::size_t last = 0;
    int units = 0;
};

int unitsOf(const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last)
{
    int units = 0;
    for (std::size_t i = first; i < last; ++i)
        units += glyphs[i].units;
    return units;
}

std::vector<Line> layout(const std::vector<Glyph>& glyphs, double unitWidth, double maxWidth)
{
    std::vector<Line> lines;
    if (glyphs.empty()) return lines;
    const bool wrap = maxWidth > 0 && unitWidth > 0;
    // A hair of tolerance so a line that fits exactly is not broken by rounding.
    const auto fits = [&](int units) { return !wrap || units * unitWidth <= maxWidth + 1e-9; };

    std::size_t lineStart = 0;
    int lineUnits = 0;
    std::size_t lastBlank = SIZE_MAX;
    const auto emit = [&](std::size_t end, std::size_t nextStart) {
        lines.push_back(Line{lineStart, end, unitsOf(glyphs, lineStart, end)});
        lineStart = nextStart;
        lineUnits = 0;
        lastBlank = SIZE_MAX;
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        if (glyph.lineBreak) {
            emit(i, i + 1);
            continue;
        }
        if (!fits(lineUnits + glyph.units) && i > lineStart) {
            if (glyph.blank) {
                emit(i, i + 1);
                continue;
            }
            if (lastBlank != SIZE_MAX) {
                emit(lastBlank, lastBlank + 1);
                lineUnits = unitsOf(glyphs, lineStart, i);
            }
            // What followed the blank may still not leave room for this glyph.
            if (!fits(lineUnits + glyph.units) && i > lineStart) emit(i, i);
        }
        lineUnits += glyph.units;
        if (glyph.blank) lastBlank = i;
    }
    // A text that ends with "\n" ends with an empty line.
    lines.push_back(Line{lineStart, glyphs.size(), unitsOf(glyphs, lineStart, glyphs.size())});
    return lines;
}

double usableSize(double fontSize)
{
    return fontSize > 0 ? fontSize : 0;
}

std::unique_ptr<FontMetrics>& installed()
{
    static std::unique_ptr<FontMetrics> metrics;
    return metrics;
}

} // namespace

bool FixedAdvanceFontMetrics::isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
           (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x20000 && c <= 0x3fffd);
}

TextMeasure FixedAdvanceFontMetrics::measure(std::string_view text, const std::string& /*fontName*/,
                                             double fontSize, double maxWidth) const
{
    const double size = usableSize(fontSize);
    const double unitWidth = size * kNarrowAdvance;
    const std::vector<Line> lines = layout(glyphsOf(text), unitWidth, maxWidth);
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.units);
    const int count = static_cast<int>(lines.size());
    return TextMeasure{Size{widest * unitWidth, count * size * kLineHeight}, count};
}

std::vector<std::string> FixedAdvanceFontMetrics::layoutLines(std::string_view text, double fontSize,
                                                              double maxWidth)
{
    const std::vector<Glyph> glyphs = glyphsOf(text);
    std::vector<std::string> out;
    for (const Line& line : layout(glyphs, usableSize(fontSize) * kNarrowAdvance, maxWidth)) {
        std::string bytes;
        for (std::size_t i = line.first; i < line.last; ++i) {
            if (glyphs[i].units == 0) continue; // the "\r" of a "\r\n"
            bytes.append(text.substr(glyphs[i].begin, glyphs[i].end - glyphs[i].begin));
        }
        out.push_back(std::move(bytes));
    }
    return out;
}

const FontMetrics& fontMetrics()
{
    static const FixedAdvanceFontMetrics builtIn;
    const std::unique_ptr<FontMetrics>& current = installed();
    return current ? *current : static_cast<const FontMetrics&>(builtIn);
}

std::unique_ptr<FontMetrics> setFontMetrics(std::unique_ptr<FontMetrics> metrics)
{
    return std::exchange(installed(), std::move(metrics));
}

} // namespace engine
