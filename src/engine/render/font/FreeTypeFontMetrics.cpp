// The face's measurement: its advances fed to the shared line breaker.
#include "engine/render/font/FreeTypeFontMetrics.h"

#include <utility>

namespace engine {
namespace {

// Lets the shared line breaker work with a real face. layout() wraps the face and the weight read
// from the font name in this adapter, and breakTextLines() asks it for advances and kerning in
// font units. measure() runs layout() and turns units into points at the end, through the same
// unitWidth() that layout() used for wrapping.
class FaceAdvances final : public TextAdvances {
public:
    FaceAdvances(const FontFace& face, FontWeight weight) : face_(face), weight_(weight) {}
    double advance(char32_t codePoint) const override { return face_.advance(codePoint, weight_); }
    double kerning(char32_t left, char32_t right) const override { return face_.kerning(left, right); }

private:
    // A plain reference is enough because layout() makes the adapter as a temporary that lasts
    // just for the call.
    const FontFace& face_;
    FontWeight weight_;
};

double usableSize(double fontSize)
{
    // A negative size or NaN fails the comparison and becomes 0.
    return fontSize > 0 ? fontSize : 0;
}

} // namespace

FreeTypeFontMetrics::FreeTypeFontMetrics(std::shared_ptr<const FontFace> face) : face_(std::move(face)) {}

double FreeTypeFontMetrics::unitWidth(double fontSize) const
{
    // Size 24 with 1000 units per em gives 0.024 points a unit; fromBytes() refuses a face whose
    // em is 0.
    return usableSize(fontSize) / face_->unitsPerEm();
}

double FreeTypeFontMetrics::lineHeight(double fontSize) const
{
    return face_->lineHeight() * unitWidth(fontSize);
}

double FreeTypeFontMetrics::ascender(double fontSize) const
{
    return face_->ascender() * unitWidth(fontSize);
}

TextLines FreeTypeFontMetrics::layout(std::string_view text, const std::string& fontName, double fontSize,
                                      double maxWidth) const
{
    return breakTextLines(text, FaceAdvances(*face_, fontWeightOf(fontName)), unitWidth(fontSize), maxWidth);
}

TextMeasure FreeTypeFontMetrics::measure(std::string_view text, const std::string& fontName, double fontSize,
                                         double maxWidth) const
{
    const TextLines lines = layout(text, fontName, fontSize, maxWidth);
    const int count = static_cast<int>(lines.lines.size());
    // Height follows the line count, so an empty text measures 0 high and "a\n" two lines.
    return TextMeasure{Size{widestLineUnits(lines) * unitWidth(fontSize), count * lineHeight(fontSize)},
                       count};
}

} // namespace engine
