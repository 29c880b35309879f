// A label's glyph runs: alignment in the box, lines, colour, scale and the atlas behind them.
#include "engine/render/font/LabelGlyphs.h"

#include "PackedFont.h"

#include "engine/render/Label.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GlyphQuad;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

// Checks how a label's text becomes positioned, coloured quads that point into the glyph atlas.
// SetUp builds one metrics object for the layout and installs another on the same face as the
// global one, so that the label's own measuring and the glyph layout agree on widths and line
// breaks. The quads helper lays a label out with the fixture's metrics and atlas, and the tests
// compare the resulting rectangles, which use y upwards. The global metrics are replaced during a
// test and restored in TearDown.
class LabelGlyphs : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        face_ = testing_support::packedFace();
        ASSERT_TRUE(face_);
        metrics_ = std::make_unique<engine::FreeTypeFontMetrics>(face_);
        // The label measures with the same face, as when the backend is installed.
        previous_ = engine::setFontMetrics(std::make_unique<engine::FreeTypeFontMetrics>(face_));
    }
    void TearDown() override
    {
        // The replaced metrics go back before the engine fixture is taken down, so later tests do
        // not measure with this face.
        engine::setFontMetrics(std::move(previous_));
        EngineFixture::TearDown();
    }

    // The scale is the number of pixels per point. The atlas belongs to the fixture, so repeated
    // calls in one test find the glyphs already rasterised.
    std::vector<GlyphQuad> quads(const Label& label, double scale = 1)
    {
        return engine::layoutLabelGlyphs(label, *metrics_, atlas_, scale);
    }

    std::shared_ptr<const engine::FontFace> face_;
    std::unique_ptr<engine::FreeTypeFontMetrics> metrics_;
    std::unique_ptr<engine::FontMetrics> previous_;
    engine::GlyphAtlas atlas_;
};

// With no quads the start value of 1e9 comes back, so callers first make sure that the list is not
// empty.
double minX(const std::vector<GlyphQuad>& quads)
{
    double x = 1e9;
    for (const GlyphQuad& q : quads)
        x = std::min(x, q.rect.minX());
    return x;
}
double maxY(const std::vector<GlyphQuad>& quads)
{
    double y = -1e9;
    for (const GlyphQuad& q : quads)
        y = std::max(y, q.rect.maxY());
    return y;
}

TEST_F(LabelGlyphs, LinesAreAlignedInTheBox)
{
    const Size box{200, 100};
    // The top-left layout is the reference; the other alignments are expected to be the same quads
    // moved by a fixed amount.
    Label* reference = Label::create("Hit", "Sans", 20, box, TextHAlignment::Left, TextVAlignment::Top);
    const std::vector<GlyphQuad> left = quads(*reference);
    ASSERT_EQ(left.size(), 3u);
    const double width = metrics_->measure("Hit", "Sans", 20, 0).size.width;
    const double height = metrics_->lineHeight(20);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        double dx;
        double dy;
    };
    // The free space moves the text fully for right and bottom and by half for centre. If the text
    // were 24 wide in the 200 wide box, right would shift by 176 and centre by 88. Moving down is
    // negative because y grows upwards.
    const Case cases[] = {
        {TextHAlignment::Right, TextVAlignment::Top, box.width - width, 0},
        {TextHAlignment::Center, TextVAlignment::Top, (box.width - width) / 2, 0},
        {TextHAlignment::Left, TextVAlignment::Center, 0, -(box.height - height) / 2},
        {TextHAlignment::Right, TextVAlignment::Bottom, box.width - width, -(box.height - height)},
    };
    for (const Case& c : cases) {
        Label* label = Label::create("Hit", "Sans", 20, box, c.h, c.v);
        const std::vector<GlyphQuad> got = quads(*label);
        ASSERT_EQ(got.size(), left.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Pens and baselines snap to whole pixels: within one of the exact shift.
            EXPECT_NEAR(got[i].rect.minX(), left[i].rect.minX() + c.dx, 1.0);
            EXPECT_NEAR(got[i].rect.minY(), left[i].rect.minY() + c.dy, 1.0);
            // Alignment only moves the quads, so sizes match exactly and need no tolerance.
            EXPECT_EQ(got[i].rect.size, left[i].rect.size);
        }
    }
    // A top-left line starts at the box's left edge and its glyphs reach up to near its top.
    EXPECT_NEAR(minX(left), 0, 2.5);
    EXPECT_LE(maxY(left), box.height);
    // Reaching the upper half of the first line proves that the text hangs from the top of the box
    // and is not merely inside it.
    EXPECT_GT(maxY(left), box.height - height / 2);
}

TEST_F(LabelGlyphs, WrappedLinesFollowEachOtherByTheLineHeight)
{
    // Each character is 20 wide at size 20, so a width of 40 holds exactly two and four characters
    // make two lines.
    Label* label =
        Label::create("你好你好", "Sans", 20, Size{40, 0}, TextHAlignment::Center, TextVAlignment::Top);
    ASSERT_EQ(label->getLineCount(), 2);
    const std::vector<GlyphQuad> got = quads(*label);
    ASSERT_EQ(got.size(), 4u);
    const double lineHeight = metrics_->lineHeight(20);
    // Quads follow the text order, so index 2 is the first glyph of the second line. It is the
    // same character as index 0, which is why the two can be compared edge for edge.
    EXPECT_NEAR(got[2].rect.minY(), got[0].rect.minY() - lineHeight, 1.0);
    EXPECT_NEAR(got[2].rect.minX(), got[0].rect.minX(), 1.0);
    // Pens snap to whole pixels, so the second glyph may begin up to one unit before the first one
    // ends.
    EXPECT_GT(got[1].rect.minX(), got[0].rect.maxX() - 1);
    for (const GlyphQuad& q : got) {
        EXPECT_GE(q.rect.minY(), 0);
        EXPECT_LE(q.rect.maxY(), label->getContentSize().height + 1);
    }
}

TEST_F(LabelGlyphs, QuadsCarryTheDisplayedColourAndTheirPlaceInThePage)
{
    Label* label = Label::create("a b", "Sans:Bold", 24);
    label->setColor(engine::Color3B{250, 200, 10});
    label->setOpacity(128);
    const std::vector<GlyphQuad> got = quads(*label, 2);
    ASSERT_EQ(got.size(), 2u) << "the blank has no quad";
    const double page = atlas_.pageSize();
    for (const GlyphQuad& q : got) {
        // The label's opacity arrives as the alpha of the quad's colour.
        EXPECT_EQ(q.color, (engine::Color4B{250, 200, 10, 128}));
        EXPECT_EQ(q.page, 0);
        // Two pixels a point: the quad is the bitmap's size in points.
        EXPECT_DOUBLE_EQ(q.rect.size.width * 2 / page, q.uv.size.width);
        // A bitmap 30 pixels high is 15 points high at scale 2, and both 15 * 2 and the uv height
        // are measured against the same page size.
        EXPECT_DOUBLE_EQ(q.rect.size.height * 2 / page, q.uv.size.height);
        EXPECT_GE(q.uv.minX(), 0);
        EXPECT_LE(q.uv.maxY(), 1);
    }
    EXPECT_TRUE(quads(*Label::create("", "Sans", 20)).empty());
    // Size 0 leaves characters in the text but no pixels to draw, so it gives no quads either.
    EXPECT_TRUE(quads(*Label::create("abc", "Sans", 0)).empty());
}

TEST_F(LabelGlyphs, ASecondLayoutOfTheSameTextRasterisesNothingNew)
{
    Label* label = Label::create("Bet 1,000 下注", "Sans", 18);
    const std::vector<GlyphQuad> first = quads(*label, 2);
    const std::size_t rasterized = atlas_.rasterizedCount();
    const std::uint64_t serial = atlas_.page(0).serial;
    const std::vector<GlyphQuad> second = quads(*label, 2);
    EXPECT_EQ(atlas_.rasterizedCount(), rasterized);
    // An unchanged serial means that the page's pixels were not touched, so the second layout
    // gives a renderer nothing new to upload.
    EXPECT_EQ(atlas_.page(0).serial, serial);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].uv, first[i].uv);
}

TEST_F(LabelGlyphs, ServerTextOfAnyBytesGivesQuadsInsideThePages)
{
    // The explicit lengths keep embedded zero bytes in the string instead of ending it there. The
    // list mixes invalid UTF-8, control characters, multi-byte sequences and a text far too long
    // for the box.
    const std::string texts[] = {
        std::string("\xff\xfe\x80\xc0", 4),          std::string("a\0b\0", 4), "\t\r\x01\x7f\x1b[31m",
        "\xF0\x9F\x82\xA1 \xE2\x99\xA0\xEF\xB8\x8F", std::string(3000, 'W'),
    };
    for (const std::string& text : texts) {
        Label* label = Label::create(text, "Sans:Bold", 16, Size{100, 40}, TextHAlignment::Center,
                                     TextVAlignment::Center);
        for (const GlyphQuad& q : quads(*label, 2)) {
            // The page is signed, so a -1 would turn into a huge number in the cast and fail here
            // too.
            ASSERT_LT(static_cast<std::size_t>(q.page), atlas_.pageCount());
            EXPECT_GE(q.uv.minX(), 0);
            EXPECT_GE(q.uv.minY(), 0);
            EXPECT_LE(q.uv.maxX(), 1);
            EXPECT_LE(q.uv.maxY(), 1);
            // Infinite or undefined positions would pass unnoticed otherwise, since the uv checks
            // do not look at the rectangle.
            EXPECT_TRUE(std::isfinite(q.rect.minX()) && std::isfinite(q.rect.minY()));
        }
    }
}

} // namespace
