// Text measurement behind an interface: a fixed-advance backend by default, a glyph backend where text is
// drawn.
#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The size a text takes and how many lines it breaks into.
struct TextMeasure {
    Size size;
    int lineCount = 0;
    constexpr bool operator==(const TextMeasure&) const = default;
};

/// Measures texts for labels and the widgets laid out around them.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// The size of `text` (UTF-8) in the font, in points. "\n" breaks lines;
    /// when `maxWidth` is positive, lines wrap to fit it.
    virtual TextMeasure measure(std::string_view text, const std::string& fontName, double fontSize,
                                double maxWidth) const = 0;
};

/// The deterministic backend of tests and headless runs; the font name does
/// not matter. Widget tests rely on these numbers:
/// - a narrow character (Latin, ASCII, and everything not listed below)
///   advances 0.5 x fontSize;
/// - a wide character advances 1.0 x fontSize: U+1100-115F, U+2E80-A4CF,
///   U+AC00-D7A3, U+F900-FAFF, U+FE30-FE4F, U+FF00-FF60, U+FFE0-FFE6,
///   U+20000-3FFFD (East Asian wide and fullwidth);
/// - a line is 1.2 x fontSize high; the size is the widest line by the
///   number of lines (an empty text has no line and measures 0 x 0);
/// - "\n" breaks a line ("\r\n" too); with a positive maxWidth a line that
///   would grow past it breaks at its last blank (space or tab), which is
///   dropped, or between two characters when it has no blank (CJK text); a
///   single character wider than maxWidth still takes a line of its own;
/// - every byte that is not part of valid UTF-8 counts as one narrow
///   replacement character.
class FixedAdvanceFontMetrics final : public FontMetrics {
public:
    static constexpr double kNarrowAdvance = 0.5;
    static constexpr double kWideAdvance = 1.0;
    static constexpr double kLineHeight = 1.2;

    TextMeasure measure(std::string_view text, const std::string& fontName, double fontSize,
                        double maxWidth) const override;

    /// The lines `text` is laid out in, each as the bytes it holds (blanks a
    /// wrap dropped are not included).
    static std::vector<std::string> layoutLines(std::string_view text, double fontSize, double maxWidth);
    static bool isWide(char32_t codePoint);
};

/// The process-wide backend (the fixed-advance one until another is set).
const FontMetrics& fontMetrics();
/// Replaces the backend; null restores the fixed-advance one. Returns the
/// previous backend (null when it was the built-in one).
std::unique_ptr<FontMetrics> setFontMetrics(std::unique_ptr<FontMetrics> metrics);

} // namespace engine
