// The glyph atlas: glyph coverage rasterised on first use and packed into 8-bit alpha pages.
#pragma once

#include "engine/render/font/FontFace.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// Where a glyph's coverage lies in the atlas.
struct AtlasGlyph {
    /// The page, or -1 when there is nothing to draw (a blank, a control
    /// character, a glyph larger than a page).
    int page = -1;
    /// In the page's pixels, top row first.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// Pixels from the pen to the left column and from the baseline up to the top row.
    int left = 0;
    int top = 0;
};

/// One page of coverage: width x height bytes, top row first.
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    /// Changes whenever the page's pixels do; no two states of any page of any
    /// atlas, before or after a clear(), share a serial. A renderer re-uploads a page whose
    /// serial differs from the one it uploaded.
    std::uint64_t serial = 0;
};

/// Glyphs cached by (face, weight, pixel size, code point), rasterised once
/// and packed on shelves with a gap of kGap pixels around each, so sampling
/// one glyph never bleeds into its neighbour.
///
/// A full page is not cleared: the next glyph starts a new page. Glyph runs
/// handed out earlier in a frame keep pointing at valid pixels that way, which
/// a clear in the middle of laying out a frame's labels would break. A whole
/// table's texts (Latin and a few hundred CJK characters at a handful of
/// sizes) fit in one or two pages; clear() drops everything when a host wants
/// the memory back between frames.
///
/// Not locked: it belongs to the thread that lays out and draws the frames.
class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kGap = 1;
    /// Larger pixel sizes are drawn at this size (glyphs would not fit a page).
    static constexpr int kMaxPixelSize = 256;

    explicit GlyphAtlas(int pageSize = kDefaultPageSize);

    /// The glyph, rasterised and packed on its first request. `pixelSize64` is
    /// in sixty-fourths of a pixel per em.
    const AtlasGlyph& glyph(const FontFace& face, FontWeight weight, int pixelSize64, char32_t codePoint);

    std::size_t pageCount() const { return pages_.size(); }
    const AtlasPage& page(std::size_t index) const { return pages_.at(index); }
    int pageSize() const { return pageSize_; }
    /// How many glyphs were rasterised since the atlas was made.
    std::size_t rasterizedCount() const { return rasterized_; }
    /// Drops every glyph and page; later glyphs are rasterised again.
    void clear();

    /// The pixel size in sixty-fourths a font size is rasterised at on a
    /// screen of `contentScale` pixels per point (0 when nothing is drawn).
    static int pixelSize64For(double fontSize, double contentScale);

private:
    struct Key {
        std::uint64_t face = 0;
        FontWeight weight = FontWeight::Regular;
        int pixelSize64 = 0;
        char32_t codePoint = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    AtlasGlyph place(const GlyphBitmap& bitmap);
    void startPage();

    int pageSize_;
    std::vector<AtlasPage> pages_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    std::size_t rasterized_ = 0;
    // The shelf being filled on the last page.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

} // namespace engine
