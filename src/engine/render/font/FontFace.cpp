// The FreeType face: opening bytes, reading metrics and rendering glyph coverage.
#include "engine/render/font/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {

// Wraps a FreeType face so that measuring and drawing share one set of outlines. fromBytes() opens
// the bytes and copies the fixed metrics out once; after that advance(), kerning() and rasterize()
// take the mutex, because they work through the one FT_Face, whose size and glyph slot are shared
// state. Layout values stay in unscaled font units, and only rasterize() sets a pixel size. On
// teardown the face must go before the library that made it, which the destructor's order ensures.
struct FontFace::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// Ids start at 1, so the 0 a FontFace is constructed with is never handed out; the atomic keeps
// them distinct when threads open faces together.
std::uint64_t nextFaceId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool drawsAsSpace(char32_t codePoint)
{
    return codePoint < 0x20 || codePoint == 0x7f;
}

} // namespace

FontWeight fontWeightOf(std::string_view fontName)
{
    constexpr std::string_view bold = "bold";
    const auto it =
        std::search(fontName.begin(), fontName.end(), bold.begin(), bold.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it == fontName.end() ? FontWeight::Regular : FontWeight::Bold;
}

std::unique_ptr<FontFace> FontFace::fromBytes(std::vector<std::uint8_t> bytes, std::string& error, long index)
{
    std::unique_ptr<FontFace> face(new FontFace());
    face->bytes_ = std::move(bytes);
    face->library_ = std::make_unique<Library>();
    Library& lib = *face->library_;
    if (FT_Init_FreeType(&lib.library) != 0) {
        error = "FreeType does not start";
        return nullptr;
    }
    // FreeType reads the bytes in place for as long as the face lives.
    if (face->bytes_.empty() ||
        FT_New_Memory_Face(lib.library, face->bytes_.data(), static_cast<FT_Long>(face->bytes_.size()), index,
                           &lib.face) != 0) {
        error = "not a font FreeType reads";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(lib.face) || lib.face->units_per_EM == 0) {
        error = "not a scalable font";
        return nullptr;
    }
    face->id_ = nextFaceId();
    face->unitsPerEm_ = lib.face->units_per_EM;
    face->ascender_ = lib.face->ascender;
    // Some faces give no line height. The descender is normally negative, so the fallback adds up:
    // 800 - (-200) = 1000.
    face->lineHeight_ = lib.face->height > 0 ? lib.face->height : lib.face->ascender - lib.face->descender;
    face->hasKerning_ = FT_HAS_KERNING(lib.face);
    return face;
}

// Defined here because destroying library_ needs the complete Library. Members go in reverse order
// of declaration, so the FreeType face closes before bytes_, which it reads in place, is freed.
FontFace::~FontFace() = default;

// Takes no lock itself: callers already hold mutex_, which is not recursive. A character the face
// lacks gives index 0, the missing glyph.
unsigned FontFace::glyphIndex(char32_t codePoint) const
{
    return FT_Get_Char_Index(library_->face, drawsAsSpace(codePoint) ? U' ' : codePoint);
}

double FontFace::advance(char32_t codePoint, FontWeight weight) const
{
    const std::lock_guard lock(mutex_);
    FT_Fixed advance = 0;
    if (FT_Get_Advance(library_->face, glyphIndex(codePoint), FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    // A glyph with no advance, such as a combining mark, stays at 0 in bold so that it still sits
    // on its neighbour. With 1000 units per em the others gain (1000 + 12) / 24 = 42.
    if (weight == FontWeight::Bold && advance != 0) advance += emboldenUnits();
    return static_cast<double>(advance);
}

double FontFace::kerning(char32_t left, char32_t right) const
{
    if (!hasKerning_) return 0;
    const std::lock_guard lock(mutex_);
    FT_Vector delta{};
    if (FT_Get_Kerning(library_->face, glyphIndex(left), glyphIndex(right), FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    return static_cast<double>(delta.x);
}

GlyphBitmap FontFace::rasterize(char32_t codePoint, FontWeight weight, int pixelSize64) const
{
    GlyphBitmap out;
    if (pixelSize64 <= 0 || drawsAsSpace(codePoint)) return out;
    const std::lock_guard lock(mutex_);
    FT_Face face = library_->face;
    // At 72 dpi a point is a pixel, so the size in sixty-fourths passes straight through: 1536 is
    // 24 pixels per em. A width of 0 means the same as the height.
    if (FT_Set_Char_Size(face, 0, pixelSize64, 72, 72) != 0) return out;
    // Light hinting sharpens horizontal stems without moving advances, which
    // the layout takes unhinted.
    if (FT_Load_Glyph(face, glyphIndex(codePoint), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return out;
    if (weight == FontWeight::Bold) {
        // Scales the same units the advance gained to this size: 42 * 1536 / 1000 rounds to 65
        // sixty-fourths, about one pixel.
        const FT_Pos strength = FT_MulDiv(emboldenUnits(), pixelSize64, unitsPerEm_);
        // Grows the outline to the right and up, as the advance grows.
        if (FT_Outline_EmboldenXY(&slot->outline, strength, strength) != 0) return out;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer)
        return out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const int pitch = bitmap.pitch;
    // A negative pitch stores the rows bottom first, from the buffer's start.
    for (int row = 0; row < out.height; ++row) {
        const int sourceRow = pitch >= 0 ? row : out.height - 1 - row;
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * std::abs(pitch);
        // Copies only the width, since a source row may be padded: with width 5 and pitch 8, three
        // bytes are left out and alpha stays tightly packed.
        std::memcpy(out.alpha.data() + static_cast<std::size_t>(row) * out.width, source, out.width);
    }
    return out;
}

} // namespace engine
