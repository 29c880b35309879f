// The text label: state and measurement.
#include "engine/render/Label.h"

#include "engine/render/DumpText.h"
#include "engine/render/font/FreeTypeFonts.h"
#include "engine/render/gl/Renderer.h"

#include <array>
#include <vector>

namespace engine {
namespace {

// Holds a label's text, font, box and stroke, and keeps its content size in step with them.
// Changes to text, font or box go through remeasure, which asks the current font backend for the
// size. Drawing lays the glyphs out anew from the label's state on each call, adds the outline
// copies if a stroke is on, and hands one run of quads to the renderer.
double nonNegative(double value)
{
    return value > 0 ? value : 0;
}

/// The run with its outline first: copies in `colour` moved by `width` points
/// to the eight sides. It shares the fill's atlas page, so it costs vertices
/// and no draw call.
std::vector<GlyphQuad> withStroke(const std::vector<GlyphQuad>& fill, Color3B colour, double width)
{
    // One over the square root of 2, so diagonal copies move as far as straight ones: width 2
    // gives about 1.41 on each axis.
    constexpr double kDiagonal = 0.7071067811865476;
    const std::array<Point, 8> directions{{{1, 0},
                                           {-1, 0},
                                           {0, 1},
                                           {0, -1},
                                           {kDiagonal, kDiagonal},
                                           {-kDiagonal, kDiagonal},
                                           {kDiagonal, -kDiagonal},
                                           {-kDiagonal, -kDiagonal}}};
    std::vector<GlyphQuad> run;
    // Eight copies plus the fill: 10 glyphs make 90 quads.
    run.reserve(fill.size() * (directions.size() + 1));
    for (const Point direction : directions) {
        for (GlyphQuad quad : fill) {
            quad.rect.origin.x += direction.x * width;
            quad.rect.origin.y += direction.y * width;
            // Takes the stroke's colour but keeps the glyph's own alpha, so the outline fades with
            // the fill.
            quad.color = Color4B{colour.r, colour.g, colour.b, quad.color.a};
            run.push_back(quad);
        }
    }
    // The fill goes last so that it lies over the outline copies.
    run.insert(run.end(), fill.begin(), fill.end());
    return run;
}

} // namespace

Label::Label()
{
    setAnchorPoint(Point{0.5, 0.5});
}

Label* Label::create()
{
    return create("", "", 0);
}

Label* Label::create(const std::string& text, const std::string& fontName, double fontSize)
{
    return create(text, fontName, fontSize, Size{}, TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, double fontSize, Size dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, double fontSize,
                           Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    // Fields are set directly, not through the setters, so the text is measured once.
    text_ = text;
    fontName_ = fontName;
    fontSize_ = nonNegative(fontSize);
    dimensions_ = Size{nonNegative(dimensions.width), nonNegative(dimensions.height)};
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    remeasure();
    return true;
}

void Label::setString(const std::string& text)
{
    // Equal text skips the measuring, so it does not pick up a backend installed since.
    if (text == text_) return;
    text_ = text;
    remeasure();
}

void Label::setFontName(const std::string& fontName)
{
    fontName_ = fontName;
    remeasure();
}

void Label::setFontSize(double fontSize)
{
    fontSize_ = nonNegative(fontSize);
    remeasure();
}

void Label::setDimensions(Size dimensions)
{
    dimensions_ = Size{nonNegative(dimensions.width), nonNegative(dimensions.height)};
    remeasure();
}

// No remeasure is needed, as the stroke does not count towards the size.
void Label::enableStroke(Color3B color, double width)
{
    strokeEnabled_ = true;
    strokeColor_ = color;
    strokeWidth_ = nonNegative(width);
}

void Label::disableStroke()
{
    // Colour and width stay as they were, and the getters still return them.
    strokeEnabled_ = false;
}

void Label::remeasure()
{
    // Only the box's width reaches the backend, where 0 means no wrapping; its height never limits
    // the lines.
    rendered_ = fontMetrics().measure(text_, fontName_, fontSize_, dimensions_.width);
    // Each side is chosen on its own: a box of (0, 50) around text of 80 x 24 gives 80 x 50.
    setContentSize(Size{dimensions_.width > 0 ? dimensions_.width : rendered_.size.width,
                        dimensions_.height > 0 ? dimensions_.height : rendered_.size.height});
}

void Label::draw(Renderer& renderer, const AffineTransform& toPixels) const
{
    FreeTypeFonts* fonts = installedFreeTypeFonts();
    if (!fonts || text_.empty()) return;
    std::vector<GlyphQuad> quads = layoutLabelGlyphs(*this);
    if (quads.empty()) return;
    // A zero width would only stack eight hidden copies under the fill, so it is skipped.
    if (strokeEnabled_ && strokeWidth_ > 0) quads = withStroke(quads, strokeColor_, strokeWidth_);
    renderer.drawLabelGlyphs(toPixels, quads, fonts->atlas);
}

std::string Label::dumpAttributes() const
{
    return "text=" + dumpQuoted(text_);
}

} // namespace engine
