// The line breaker every font-metrics backend shares: UTF-8 decoding, line breaks and wrapping.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a byte that is not part of valid UTF-8 counts as.
inline constexpr char32_t kReplacementCharacter = 0xfffd;

/// How wide characters are in one backend, in that backend's own units (the
/// fixed-advance backend counts half-advances, a glyph backend font units).
/// Whole-number units sum exactly, so widths do not depend on the order of
/// additions.
class TextAdvances {
public:
    virtual ~TextAdvances() = default;
    virtual double advance(char32_t codePoint) const = 0;
    /// The adjustment between two neighbours on one line (a face's kerning).
    virtual double kerning(char32_t /*left*/, char32_t /*right*/) const { return 0; }
};

/// One character of a text as the line breaker placed it.
struct TextChar {
    /// Its bytes in the text, end exclusive.
    std::size_t begin = 0;
    std::size_t end = 0;
    /// kReplacementCharacter for a byte that is not part of valid UTF-8.
    char32_t codePoint = kReplacementCharacter;
    /// In units; 0 for a "\n" and for the "\r" of a "\r\n", which take no room.
    double advance = 0;
    /// Added before the character when it follows another on its line.
    double kerning = 0;
    bool blank = false;
    bool lineBreak = false;
};

/// A line: the characters [first, last) and their width in units (kerning
/// inside the line included).
struct TextLine {
    std::size_t first = 0;
    std::size_t last = 0;
    double units = 0;
};

struct TextLines {
    std::vector<TextChar> chars;
    std::vector<TextLine> lines;
};

/// Decodes `text` and breaks it into lines. "\n" breaks a line ("\r\n" too);
/// a text that ends with "\n" ends with an empty line, and an empty text has
/// no line. With a positive maxWidth (in points; a unit is `unitWidth` points)
/// a line that would grow past it breaks at its last blank (space or tab),
/// which is dropped, or between two characters when it has no blank (CJK
/// text); a single character wider than maxWidth still takes a line of its
/// own. Every byte that is not part of valid UTF-8 is one kReplacementCharacter.
TextLines breakTextLines(std::string_view text, const TextAdvances& advances, double unitWidth,
                         double maxWidth);

/// The width in units of the widest line.
double widestLineUnits(const TextLines& lines);

/// The bytes of each line (blanks a wrap dropped and the "\r" of a "\r\n" not included).
std::vector<std::string> lineTexts(std::string_view text, const TextLines& lines);

} // namespace engine
