// A label's glyph runs: the quads a renderer draws for its text.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/font/FreeTypeFontMetrics.h"
#include "engine/render/font/GlyphAtlas.h"

#include <vector>

namespace engine {

class Label;

/// One glyph to draw.
struct GlyphQuad {
    /// In the label's local points: origin at the bottom left of its content
    /// box, y up.
    Rect rect;
    /// The atlas page the coverage is on.
    int page = 0;
    /// The coverage in the page, as fractions of its size: u to the right, v
    /// down from the page's top row, so rect's top edge samples at
    /// uv.origin.y and its bottom edge at uv.maxY().
    Rect uv;
    /// The label's displayed colour and opacity; the page gives the coverage.
    Color4B color;
};

/// The quads of `label`'s text, laid out as the label lays its text out: the
/// lines of `metrics` for the label's font, size and box width; each line
/// aligned left, centred or right in the content width; the block of lines
/// at the top, middle or bottom of the content height (a text taller than its
/// box overflows it by the same rule). Glyphs come from `atlas` at the font
/// size x `contentScale` pixels, rasterised on first use; pens and baselines
/// fall on whole pixels of that scale, so glyphs stay sharp. Blanks and
/// characters with nothing to draw give no quad.
std::vector<GlyphQuad> layoutLabelGlyphs(const Label& label, const FreeTypeFontMetrics& metrics,
                                         GlyphAtlas& atlas, double contentScale);

} // namespace engine
