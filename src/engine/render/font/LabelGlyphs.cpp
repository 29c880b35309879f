// A label's glyph runs: lines aligned in the content box, glyphs placed on whole pixels.
#include "engine/render/font/LabelGlyphs.h"

#include "engine/render/Label.h"

#include <cmath>

namespace engine {
namespace {

// Turns a label's text into quads: the metrics break it into lines, two helpers place the block
// and each line in the content box, and the atlas supplies the glyphs. The pen runs along a line
// in unrounded points; only the position drawn is rounded to a pixel and divided back to points,
// so rounding errors do not add up from glyph to glyph.
double lineStartX(TextHAlignment alignment, double boxWidth, double lineWidth)
{
    switch (alignment) {
    case TextHAlignment::Left:
        return 0;
    case TextHAlignment::Center:
        return (boxWidth - lineWidth) / 2;
    case TextHAlignment::Right:
        return boxWidth - lineWidth;
    }
    return 0;
}

double blockTopY(TextVAlignment alignment, double boxHeight, double textHeight)
{
    switch (alignment) {
    case TextVAlignment::Top:
        return boxHeight;
    case TextVAlignment::Center:
        // A text taller than its box overflows equally at both ends: height 20 and text 30 put the
        // top at 25 and the bottom at -5.
        return (boxHeight + textHeight) / 2;
    case TextVAlignment::Bottom:
        return textHeight;
    }
    return boxHeight;
}

} // namespace

std::vector<GlyphQuad> layoutLabelGlyphs(const Label& label, const FreeTypeFontMetrics& metrics,
                                         GlyphAtlas& atlas, double contentScale)
{
    std::vector<GlyphQuad> quads;
    const double fontSize = label.getFontSize();
    const int pixelSize64 = GlyphAtlas::pixelSize64For(fontSize, contentScale);
    // A zero or NaN scale gives size 0 and stops here, so the divisions by contentScale below
    // never divide by zero.
    if (pixelSize64 <= 0 || label.getString().empty()) return quads;

    const FontWeight weight = fontWeightOf(label.getFontName());
    const TextLines lines =
        metrics.layout(label.getString(), label.getFontName(), fontSize, label.getDimensions().width);
    const double unit = metrics.unitWidth(fontSize);
    const double lineHeight = metrics.lineHeight(fontSize);
    const Size box = label.getContentSize();
    const double top = blockTopY(label.getVerticalAlignment(), box.height,
                                 static_cast<double>(lines.lines.size()) * lineHeight);
    const Color3B color = label.getDisplayedColor();
    const Color4B quadColor{color.r, color.g, color.b, label.getDisplayedOpacity()};
    const double pageSize = atlas.pageSize();
    const auto toPixels = [contentScale](double points) { return std::round(points * contentScale); };

    quads.reserve(lines.chars.size());
    for (std::size_t n = 0; n < lines.lines.size(); ++n) {
        const TextLine& line = lines.lines[n];
        // Rounded once per line, so all its glyphs stand on the same pixel row.
        const double baselinePx =
            toPixels(top - static_cast<double>(n) * lineHeight - metrics.ascender(fontSize));
        double pen = lineStartX(label.getHorizontalAlignment(), box.width, line.units * unit);
        for (std::size_t i = line.first; i < line.last; ++i) {
            const TextChar& c = lines.chars[i];
            // Skipped for the first character, so each line starts exactly where lineStartX put
            // it.
            if (i > line.first) pen += c.kerning * unit;
            const AtlasGlyph& glyph = atlas.glyph(metrics.face(), weight, pixelSize64, c.codePoint);
            if (glyph.page >= 0) {
                const double x = toPixels(pen) + glyph.left;
                // The quad's bottom edge, with y up: a glyph whose top is 9 and height 12 reaches
                // 3 pixels below the baseline.
                const double y = baselinePx + glyph.top - glyph.height;
                GlyphQuad quad;
                quad.rect = Rect{x / contentScale, y / contentScale, glyph.width / contentScale,
                                 glyph.height / contentScale};
                quad.page = glyph.page;
                quad.uv = Rect{glyph.x / pageSize, glyph.y / pageSize, glyph.width / pageSize,
                               glyph.height / pageSize};
                quad.color = quadColor;
                quads.push_back(quad);
            }
            // Also done for characters without a quad, so blanks still take up their width.
            pen += c.advance * unit;
        }
    }
    return quads;
}

} // namespace engine
