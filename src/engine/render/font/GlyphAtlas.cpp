// The glyph atlas: the cache, the shelf packer and the pages.
#include "engine/render/font/GlyphAtlas.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>

namespace engine {
namespace {

/// Process-wide, so a page of a new atlas (fonts installed again) never
/// repeats a serial a renderer uploaded for a page of the old one.
std::uint64_t nextPageSerial()
{
    // Starts at 1, so 0, the value of a page not yet stamped, is never handed out.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const
{
    std::size_t h = std::hash<std::uint64_t>{}(key.face);
    const auto mix = [&h](std::uint64_t value) {
        h ^= std::hash<std::uint64_t>{}(value) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    mix(static_cast<std::uint64_t>(key.weight));
    mix(static_cast<std::uint64_t>(key.pixelSize64));
    mix(key.codePoint);
    return h;
}

// The smallest page is 3 pixels a side, room for a 1x1 glyph with its gaps; zero and negative
// sizes are raised to that.
GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 2 * kGap + 1)) {}

int GlyphAtlas::pixelSize64For(double fontSize, double contentScale)
{
    const double pixels = fontSize * contentScale;
    // Written as a negation so that NaN gives 0 as well.
    if (!(pixels > 0)) return 0;
    // The cap comes before the conversion, so a huge size cannot overflow the int: 12 points at
    // scale 1.5 is 18 pixels and gives 1152, while anything above 256 pixels gives 16384.
    return static_cast<int>(std::lround(std::min(pixels, static_cast<double>(kMaxPixelSize)) * 64));
}

const AtlasGlyph& GlyphAtlas::glyph(const FontFace& face, FontWeight weight, int pixelSize64,
                                    char32_t codePoint)
{
    // The clamped size goes into the key, so all requests above the cap share one entry.
    const Key key{face.id(), weight, std::clamp(pixelSize64, 0, kMaxPixelSize * 64), codePoint};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    const GlyphBitmap bitmap = face.rasterize(codePoint, weight, key.pixelSize64);
    ++rasterized_;
    // Glyphs without a page are cached too, so an oversized one is not reported again on each
    // request. The reference survives later insertions, since unordered_map does not move its
    // elements on a rehash; clear() ends it.
    return glyphs_.emplace(key, place(bitmap)).first->second;
}

void GlyphAtlas::startPage()
{
    AtlasPage page;
    page.width = pageSize_;
    page.height = pageSize_;
    page.alpha.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
    page.serial = nextPageSerial();
    pages_.push_back(std::move(page));
    shelfX_ = kGap;
    shelfY_ = kGap;
    shelfHeight_ = 0;
}

AtlasGlyph GlyphAtlas::place(const GlyphBitmap& bitmap)
{
    AtlasGlyph placed;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.alpha.size() <
            static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
        return placed;
    if (bitmap.width + 2 * kGap > pageSize_ || bitmap.height + 2 * kGap > pageSize_) {
        logDiagnostic("glyph atlas: a " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
                      " glyph does not fit a page of " + std::to_string(pageSize_) + " pixels; not drawn");
        return placed;
    }
    if (pages_.empty()) startPage();
    // Starts a new shelf below the tallest glyph of this one. On a 10-pixel page a 4-wide glyph at
    // x 1 moves x to 6; a second would need 6 + 4 + 1 = 11, so it wraps.
    if (shelfX_ + bitmap.width + kGap > pageSize_) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = kGap;
        shelfHeight_ = 0;
    }
    // Tested after the wrap, to catch a new shelf that begins too low as well as a glyph too tall
    // for the current one. The size check above ensures it fits the empty page.
    if (shelfY_ + bitmap.height + kGap > pageSize_) startPage();

    AtlasPage& page = pages_.back();
    for (int row = 0; row < bitmap.height; ++row) {
        std::memcpy(page.alpha.data() + static_cast<std::size_t>(shelfY_ + row) * pageSize_ + shelfX_,
                    bitmap.alpha.data() + static_cast<std::size_t>(row) * bitmap.width, bitmap.width);
    }
    // A new serial for each packed glyph, so a texture holding the older pixels can be told apart.
    page.serial = nextPageSerial();
    placed.page = static_cast<int>(pages_.size() - 1);
    placed.x = shelfX_;
    placed.y = shelfY_;
    placed.width = bitmap.width;
    placed.height = bitmap.height;
    shelfX_ += bitmap.width + kGap;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    return placed;
}

void GlyphAtlas::clear()
{
    // With no pages left, the next place() goes through startPage, which sets the cursor again;
    // rasterized_ keeps its count.
    pages_.clear();
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

} // namespace engine
