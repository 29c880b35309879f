// The fixed-advance text measurement and the process-wide backend.
#include "engine/render/FontMetrics.h"

#include "engine/render/TextLines.h"

#include <utility>

namespace engine {
namespace {

/// Widths count in half-advances: a narrow character is 1, a wide one 2, so
/// the sums are exact whatever the font size.
class HalfAdvances final : public TextAdvances {
public:
    double advance(char32_t codePoint) const override
    {
        // The 2 to 1 ratio matches kWideAdvance to kNarrowAdvance, 1.0 to 0.5.
        return FixedAdvanceFontMetrics::isWide(codePoint) ? 2 : 1;
    }
};

double usableSize(double fontSize)
{
    // NaN fails the comparison too and becomes 0.
    return fontSize > 0 ? fontSize : 0;
}

std::unique_ptr<FontMetrics>& installed()
{
    // Built on first call; null stands for the built-in backend.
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
    // One half-advance in points: 10 at font size 20.
    const double unitWidth = size * kNarrowAdvance;
    const TextLines lines = breakTextLines(text, HalfAdvances{}, unitWidth, maxWidth);
    const int count = static_cast<int>(lines.lines.size());
    // At size 20, two narrow characters and a wide one are 4 units, so 40 wide, and one line is 24
    // high.
    return TextMeasure{Size{widestLineUnits(lines) * unitWidth, count * size * kLineHeight}, count};
}

std::vector<std::string> FixedAdvanceFontMetrics::layoutLines(std::string_view text, double fontSize,
                                                              double maxWidth)
{
    // Breaks with the same advances and unit width as measure, so for equal arguments the lines
    // match its lineCount.
    return lineTexts(text,
                     breakTextLines(text, HalfAdvances{}, usableSize(fontSize) * kNarrowAdvance, maxWidth));
}

const FontMetrics& fontMetrics()
{
    static const FixedAdvanceFontMetrics builtIn;
    const std::unique_ptr<FontMetrics>& current = installed();
    // The reference stays good only while that backend lives, so fetch it again after
    // setFontMetrics.
    return current ? *current : static_cast<const FontMetrics&>(builtIn);
}

std::unique_ptr<FontMetrics> setFontMetrics(std::unique_ptr<FontMetrics> metrics)
{
    // Ownership of the old backend passes to the caller, and dropping the result destroys it.
    // Nothing is remeasured here: a label keeps its size until its next remeasure.
    return std::exchange(installed(), std::move(metrics));
}

} // namespace engine
