// The glyph atlas: caching, coverage inside each box and only there, full pages and clearing.
#include "engine/render/font/GlyphAtlas.h"

#include "PackedFont.h"

#include "engine/base/Log.h"

#include <set>
#include <string>
#include <vector>

namespace {

using engine::AtlasGlyph;
using engine::FontWeight;
using engine::GlyphAtlas;

// Checks that the glyph atlas rasterises a glyph once per weight and size, packs the bitmaps with
// empty gaps between them and opens new pages as they fill. The tests call glyph on a local
// GlyphAtlas with the shared packed face, then read the returned box together with the page's
// alpha, its serial and rasterizedCount. A page of -1 in the result means there is nothing to
// draw. Sizes are passed in 64ths of a pixel, so 20 * 64 is a 20 pixel glyph.
constexpr int kSize20 = 20 * 64;

class Atlas : public ::testing::Test {
protected:
    void SetUp() override
    {
        face_ = testing_support::packedFace();
        ASSERT_TRUE(face_);
    }
    std::shared_ptr<const engine::FontFace> face_;
};

// Alpha is stored row by row: on a page 64 wide, x 3 and y 2 give index 131. Returning int lets
// callers add up many pixels without overflowing a byte.
int alphaAt(const engine::AtlasPage& page, int x, int y)
{
    return page.alpha[static_cast<std::size_t>(y) * page.width + x];
}

TEST_F(Atlas, RasterisesEachGlyphOnceAndKeysOnWeightAndSize)
{
    GlyphAtlas atlas;
    const AtlasGlyph first = atlas.glyph(*face_, FontWeight::Regular, kSize20, U'A');
    const AtlasGlyph again = atlas.glyph(*face_, FontWeight::Regular, kSize20, U'A');
    EXPECT_EQ(atlas.rasterizedCount(), 1u);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    // The serial moves on when a page's pixels change, so a cache hit has to leave it alone.
    const std::uint64_t serial = atlas.page(0).serial;
    atlas.glyph(*face_, FontWeight::Regular, kSize20, U'A');
    EXPECT_EQ(atlas.page(0).serial, serial) << "nothing new to upload";

    const AtlasGlyph bold = atlas.glyph(*face_, FontWeight::Bold, kSize20, U'A');
    const AtlasGlyph larger = atlas.glyph(*face_, FontWeight::Regular, 2 * kSize20, U'A');
    // Regular, bold and double size are three separate entries, although all are the same
    // character.
    EXPECT_EQ(atlas.rasterizedCount(), 3u);
    EXPECT_GT(atlas.page(0).serial, serial);
    EXPECT_GE(bold.width, first.width + 1);
    EXPECT_GT(larger.height, first.height);
}

TEST_F(Atlas, CoverageIsInsideEachBoxAndTheGapAroundItIsEmpty)
{
    GlyphAtlas atlas;
    std::vector<AtlasGlyph> glyphs;
    for (char32_t c : std::u32string(U"Ag你好$"))
        glyphs.push_back(atlas.glyph(*face_, FontWeight::Regular, kSize20, c));
    glyphs.push_back(atlas.glyph(*face_, FontWeight::Bold, kSize20, U'W'));
    const engine::AtlasPage& page = atlas.page(0);
    for (const AtlasGlyph& g : glyphs) {
        // The pixel checks below read page 0 only, so a glyph that landed elsewhere would be
        // compared with the wrong pixels.
        ASSERT_EQ(g.page, 0);
        ASSERT_GT(g.width, 0);
        int inside = 0;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                inside += alphaAt(page, x, y);
        EXPECT_GT(inside, 0);
        // The ring of gap pixels around the box.
        for (int x = g.x - 1; x <= g.x + g.width; ++x) {
            EXPECT_EQ(alphaAt(page, x, g.y - 1), 0);
            EXPECT_EQ(alphaAt(page, x, g.y + g.height), 0);
        }
        // The corners were already covered by the rows above and below, which run one pixel past
        // the box on both sides.
        for (int y = g.y; y < g.y + g.height; ++y) {
            EXPECT_EQ(alphaAt(page, g.x - 1, y), 0);
            EXPECT_EQ(alphaAt(page, g.x + g.width, y), 0);
        }
    }
    // 'g' descends below the baseline, 'A' does not.
    EXPECT_LT(glyphs[1].top - glyphs[1].height, 0);
    // The top is counted upwards from the baseline, so top minus height is the lower edge: a top
    // of 10 with a height of 14 gives -4, four pixels below the baseline.
    EXPECT_GE(glyphs[0].top - glyphs[0].height, 0);
}

TEST_F(Atlas, BlanksAndControlCharactersTakeNoRoom)
{
    GlyphAtlas atlas;
    for (char32_t c : {U' ', U'\t', U'\r', U'\x01'})
        EXPECT_EQ(atlas.glyph(*face_, FontWeight::Regular, kSize20, c).page, -1) << static_cast<int>(c);
    EXPECT_EQ(atlas.glyph(*face_, FontWeight::Regular, 0, U'A').page, -1);
    // Glyphs without pixels must not open a page, so none exists after all of these calls.
    EXPECT_EQ(atlas.pageCount(), 0u);
}

TEST_F(Atlas, AFullPageStartsANewOneAndClearingStartsOver)
{
    // Pages of 64 pixels hold only a few 20 pixel glyphs, so forty different characters are sure
    // to need several.
    GlyphAtlas atlas(64);
    std::set<std::uint64_t> serials;
    int lastPage = 0;
    for (char32_t c = U'一'; c < U'一' + 40; ++c) {
        const AtlasGlyph g = atlas.glyph(*face_, FontWeight::Regular, kSize20, c);
        // Pages fill in order and are not returned to. Since lastPage starts at 0, this also
        // rejects a glyph that was refused with -1.
        ASSERT_GE(g.page, lastPage);
        EXPECT_LE(g.x + g.width + GlyphAtlas::kGap, 64);
        EXPECT_LE(g.y + g.height + GlyphAtlas::kGap, 64);
        if (g.page > lastPage) {
            // The first glyph of a page sits one gap in from both edges, which shows that packing
            // started afresh.
            EXPECT_EQ(g.x, GlyphAtlas::kGap);
            EXPECT_EQ(g.y, GlyphAtlas::kGap);
        }
        lastPage = g.page;
    }
    EXPECT_GT(atlas.pageCount(), 2u);
    EXPECT_EQ(atlas.rasterizedCount(), 40u);
    for (std::size_t i = 0; i < atlas.pageCount(); ++i)
        serials.insert(atlas.page(i).serial);

    atlas.clear();
    EXPECT_EQ(atlas.pageCount(), 0u);
    atlas.glyph(*face_, FontWeight::Regular, kSize20, U'一');
    // The count is a running total that clearing does not reset: 40 before, and one more for the
    // glyph drawn again.
    EXPECT_EQ(atlas.rasterizedCount(), 41u);
    // The set is ordered, so its last element is the highest serial seen before the clear; the new
    // page 0 must exceed it and not start from a low number again.
    EXPECT_GT(atlas.page(0).serial, *serials.rbegin()) << "a renderer must see the page changed";
}

TEST_F(Atlas, AGlyphLargerThanAPageIsNotDrawnAndSaysSo)
{
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous sink has to return before
    // this test ends.
    const engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    GlyphAtlas atlas(16);
    EXPECT_EQ(atlas.glyph(*face_, FontWeight::Regular, 40 * 64, U'你').page, -1);
    // The second request is refused as well but adds no log line, hence one line for two calls.
    EXPECT_EQ(atlas.glyph(*face_, FontWeight::Regular, 40 * 64, U'你').page, -1);
    engine::setLogSink(previous);
    EXPECT_EQ(lines.size(), 1u);
    // Point size times scale, in 64ths of a pixel: 17.5 at scale 2 gives 35 * 64 = 2240. Huge
    // results stop at the maximum, and a scale of 0 gives 0.
    EXPECT_EQ(GlyphAtlas::pixelSize64For(1e9, 2), GlyphAtlas::kMaxPixelSize * 64);
    EXPECT_EQ(GlyphAtlas::pixelSize64For(12, 0), 0);
    EXPECT_EQ(GlyphAtlas::pixelSize64For(17.5, 2), 35 * 64);
}

} // namespace
