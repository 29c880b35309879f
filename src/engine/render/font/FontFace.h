// One scalable font face read from bytes in memory: advances, kerning, vertical metrics and glyph coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The face has one weight; bold is drawn by emboldening its outlines.
enum class FontWeight { Regular, Bold };

/// Every font name maps to the one face; a name with "bold" in it (any case,
/// "Sans:Bold", "Arial-BoldMT") asks for the emboldened weight.
FontWeight fontWeightOf(std::string_view fontName);

/// A glyph's coverage at one pixel size: 8-bit alpha, top row first.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// Pixels from the pen to the bitmap's left column.
    int left = 0;
    /// Pixels from the baseline up to the bitmap's top row.
    int top = 0;
    std::vector<std::uint8_t> alpha;
};

/// A FreeType face over bytes it keeps. Metrics are in font units (the face's
/// em is unitsPerEm() of them), unhinted, so a layout scales exactly with the
/// font size and does not depend on the screen's pixel density.
///
/// Safe to use from several threads: calls are serialised.
class FontFace {
public:
    /// Null with `error` set when the bytes are not a scalable face FreeType
    /// reads (`index` picks a face of a collection).
    static std::unique_ptr<FontFace> fromBytes(std::vector<std::uint8_t> bytes, std::string& error,
                                               long index = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Differs from the id of every other face made in this process, so caches
    /// can key on it.
    std::uint64_t id() const { return id_; }
    int unitsPerEm() const { return unitsPerEm_; }
    /// From the baseline up to the top of the tallest glyphs.
    int ascender() const { return ascender_; }
    /// From one baseline to the next.
    int lineHeight() const { return lineHeight_; }
    bool hasKerning() const { return hasKerning_; }

    /// The pen's advance past `codePoint`, emboldening's extra width included.
    /// A character the face lacks advances as its missing-glyph box; control
    /// characters (tab among them) as a space.
    double advance(char32_t codePoint, FontWeight weight) const;
    /// The adjustment between two neighbours (0 when the face has no kerning).
    double kerning(char32_t left, char32_t right) const;
    /// How much wider emboldening makes a glyph.
    int emboldenUnits() const { return (unitsPerEm_ + 12) / 24; }

    /// The coverage of `codePoint` at `pixelSize64` sixty-fourths of a pixel
    /// per em; an empty bitmap for a blank, a control character or a glyph
    /// FreeType cannot render.
    GlyphBitmap rasterize(char32_t codePoint, FontWeight weight, int pixelSize64) const;

private:
    struct Library;
    FontFace() = default;
    unsigned glyphIndex(char32_t codePoint) const;

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<Library> library_;
    std::uint64_t id_ = 0;
    int unitsPerEm_ = 0;
    int ascender_ = 0;
    int lineHeight_ = 0;
    bool hasKerning_ = false;
    mutable std::mutex mutex_;
};

} // namespace engine
