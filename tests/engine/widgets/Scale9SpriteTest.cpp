// Nine-slice sprites: the grid for insets and sizes, the slices' texture rectangles, colour and opacity.
#include "engine/render/Scale9Sprite.h"

#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"

#include "WidgetFixture.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace {

/// Table rows print as their names.
using widget_test::PrintTo;

using engine::NineSlice;
using engine::Point;
using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using widget_test::WidgetFixture;

// All nine parts, row by row from the top, for the checks that must hold for the whole grid.
constexpr NineSlice kAllParts[] = {NineSlice::TopLeft,    NineSlice::Top,    NineSlice::TopRight,
                                   NineSlice::Left,       NineSlice::Centre, NineSlice::Right,
                                   NineSlice::BottomLeft, NineSlice::Bottom, NineSlice::BottomRight};

::testing::AssertionResult sameRect(const Rect& actual, const Rect& expected)
{
    // Insets of a third, such as 16.0 / 3, are not exact in binary, and different ways of
    // computing them may differ in the last digits. Exact comparison would be too strict.
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    if (near(actual.origin.x, expected.origin.x) && near(actual.origin.y, expected.origin.y) &&
        near(actual.size.width, expected.size.width) && near(actual.size.height, expected.size.height)) {
        return ::testing::AssertionSuccess();
    }
    // Puts both rectangles in the message as x, y, width, height, since EXPECT_TRUE alone would
    // just report false.
    return ::testing::AssertionFailure()
           << "(" << actual.origin.x << "," << actual.origin.y << "," << actual.size.width << ","
           << actual.size.height << ") instead of (" << expected.origin.x << "," << expected.origin.y << ","
           << expected.size.width << "," << expected.size.height << ")";
}

class Scale9Test : public WidgetFixture {};

// --- The grid: where each part comes from and where it lands ---

struct PartExpectation {
    NineSlice part;
    // In the image's own points, with y counted down from the top: the top-left part starts at (0,
    // 0).
    Rect source;
    // In the node's space, with y counted up from the bottom. In a sprite 60 high with a top cap
    // of 6, the top-left part therefore lies at y 54.
    Rect placed;
};

struct GridCase {
    const char* name;
    // The rectangle of the centre part, not four margins. For a 16 x 24 image, (4, 6, 8, 12)
    // leaves caps of 4 on the left, 16 - 4 - 8 = 4 on the right, and 6 at both top and bottom.
    Rect insets;
    Size preferred;
    // Rows list just the parts that tell something about their case. The tiling test further down
    // visits all nine.
    std::vector<PartExpectation> parts;
};

class Scale9Grid : public Scale9Test, public ::testing::WithParamInterface<GridCase> {};

// card_a.png is 16 x 24.
const GridCase gridCases[] = {
    {"CornersKeepTheirSizeAndTheMiddleStretches",
     Rect{4, 6, 8, 12},
     Size{40, 60},
     {{NineSlice::TopLeft, Rect{0, 0, 4, 6}, Rect{0, 54, 4, 6}},
      {NineSlice::Top, Rect{4, 0, 8, 6}, Rect{4, 54, 32, 6}},
      {NineSlice::Right, Rect{12, 6, 4, 12}, Rect{36, 6, 4, 48}},
      {NineSlice::Centre, Rect{4, 6, 8, 12}, Rect{4, 6, 32, 48}},
      {NineSlice::BottomRight, Rect{12, 18, 4, 6}, Rect{36, 0, 4, 6}}}},
    {"ZeroInsetsMeanTheMiddleThird",
     Rect{},
     Size{30, 48},
     {{NineSlice::TopLeft, Rect{0, 0, 16.0 / 3, 8}, Rect{0, 40, 16.0 / 3, 8}},
      {NineSlice::Centre, Rect{16.0 / 3, 8, 16.0 / 3, 8}, Rect{16.0 / 3, 8, 30 - 32.0 / 3, 32}},
      {NineSlice::BottomRight, Rect{32.0 / 3, 16, 16.0 / 3, 8}, Rect{30 - 16.0 / 3, 0, 16.0 / 3, 8}}}},
    {"CapsShrinkInProportionBelowTheirSum",
     // Caps: left 2, right 6, top 4, bottom 8; a 4 x 6 sprite halves them all.
     Rect{2, 4, 8, 12},
     Size{4, 6},
     {{NineSlice::TopLeft, Rect{0, 0, 2, 4}, Rect{0, 4, 1, 2}},
      {NineSlice::Centre, Rect{2, 4, 8, 12}, Rect{1, 4, 0, 0}},
      {NineSlice::BottomRight, Rect{10, 16, 6, 8}, Rect{1, 0, 3, 4}}}},
    {"InsetsAreClippedToTheImage",
     // (-5, 20) to (25, 30) keeps x 0..16 and y 20..24: no side columns, no bottom row.
     Rect{-5, 20, 30, 10},
     Size{16, 24},
     {{NineSlice::Top, Rect{0, 0, 16, 20}, Rect{0, 4, 16, 20}},
      {NineSlice::Centre, Rect{0, 20, 16, 4}, Rect{0, 0, 16, 4}},
      {NineSlice::Left, Rect{0, 20, 0, 4}, Rect{0, 0, 0, 4}}}},
};

TEST_P(Scale9Grid, PartsComeFromTheirSliceAndLandInTheirCell)
{
    const GridCase& c = GetParam();
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("card_a.png", c.insets);
    ASSERT_NE(sprite, nullptr);
    // The caps keep their size and the centre takes the rest: at 40 x 60 with caps of 4 and 6 it
    // becomes 32 x 48. When the caps alone are too large, each axis shrinks them by one factor.
    // For width 4 and caps 2 and 6 that is 4 / 8, giving 1 and 3 and a centre of width 0.
    sprite->setPreferredSize(c.preferred);
    EXPECT_EQ(sprite->getContentSize(), c.preferred);
    for (const PartExpectation& part : c.parts) {
        // Adds the part's number to a failure, which would otherwise not show which pass of the
        // loop it came from.
        SCOPED_TRACE(static_cast<int>(part.part));
        EXPECT_TRUE(sameRect(sprite->getPartSourceRect(part.part), part.source));
        EXPECT_TRUE(sameRect(sprite->getPartRect(part.part), part.placed));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Scale9Grid, ::testing::ValuesIn(gridCases),
                         [](const ::testing::TestParamInfo<GridCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(Scale9Test, PartsTileTheWholeSizeWithoutGapsOrOverlaps)
{
    // Uneven on purpose: the caps are 3 left, 6 right, 5 top and 10 bottom. A mix-up of opposite
    // sides would go unnoticed with equal caps.
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("card_a.png", Rect{3, 5, 7, 9});
    ASSERT_NE(sprite, nullptr);
    sprite->setPreferredSize(Size{50, 31});
    // With each part kept within the bounds, the sum of the areas is compared with the whole. A
    // gap alone would make it smaller than 50 x 31 = 1550, an overlap alone larger.
    double area = 0;
    for (NineSlice part : kAllParts) {
        const Rect r = sprite->getPartRect(part);
        EXPECT_GE(r.minX(), 0);
        EXPECT_GE(r.minY(), 0);
        EXPECT_LE(r.maxX(), 50 + 1e-9);
        EXPECT_LE(r.maxY(), 31 + 1e-9);
        area += r.size.width * r.size.height;
    }
    EXPECT_NEAR(area, 50.0 * 31.0, 1e-9);
}

TEST_F(Scale9Test, PartSpritesSitAtTheirCellCentreScaledToIt)
{
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("card_a.png", Rect{4, 6, 8, 12});
    ASSERT_NE(sprite, nullptr);
    sprite->setPreferredSize(Size{40, 60});
    const engine::Sprite* centre = sprite->getPart(NineSlice::Centre);
    // The centre cell is (4, 6, 32, 48), so its middle is (4 + 16, 6 + 24). The slice is 8 x 12
    // points, and 32 / 8 and 48 / 12 both give a scale of 4.
    EXPECT_EQ(centre->getPosition(), (Point{20, 30}));
    EXPECT_DOUBLE_EQ(centre->getScaleX(), 4);
    EXPECT_DOUBLE_EQ(centre->getScaleY(), 4);
    const engine::Sprite* corner = sprite->getPart(NineSlice::TopLeft);
    // The corner cell (0, 54, 4, 6) has the size of its slice, so the sprite sits at (2, 57)
    // unscaled.
    EXPECT_EQ(corner->getPosition(), (Point{2, 57}));
    EXPECT_DOUBLE_EQ(corner->getScaleX(), 1);
    EXPECT_DOUBLE_EQ(corner->getScaleY(), 1);
}

// --- Which texels a part shows: plain, rotated and trimmed frames ---

struct TexelCase {
    const char* name;
    const char* frame;
    Rect insets;
    NineSlice part;
    // The position is in sheet texels with y going down. For a rotated frame the width and height
    // stay those of the upright slice, so a 6 x 4 part takes up 4 columns and 6 rows of the sheet.
    Rect textureRect;
    bool rotated;
    // From the middle of the full slice to the middle of what trimming kept, with y going up.
    Point offset;
};

class Scale9Texels : public Scale9Test, public ::testing::WithParamInterface<TexelCase> {};

// Turned clockwise, a slice's distance from the top is counted back from the right edge. The
// top-left slice of chip.png, 4 high, starts at x 32 + 16 - 4 = 44. The bottom-right one lies at
// (18, 12) in the image and starts at x 32 + 16 - 12 - 4 = 32, y 18.
const TexelCase texelCases[] = {
    // card_b.png lies at (16, 0) in the sheet.
    {"PlainFrameCorner",
     "card_b.png",
     Rect{4, 6, 8, 12},
     NineSlice::BottomRight,
     Rect{28, 18, 4, 6},
     false,
     {}},
    {"PlainFrameCentre", "card_b.png", Rect{4, 6, 8, 12}, NineSlice::Centre, Rect{20, 6, 8, 12}, false, {}},
    // chip.png (24 x 16) is stored turned clockwise at (32, 0), 16 texels wide:
    // its top rows become the right-hand texel columns.
    {"RotatedFrameTopLeft", "chip.png", Rect{6, 4, 12, 8}, NineSlice::TopLeft, Rect{44, 0, 6, 4}, true, {}},
    {"RotatedFrameBottomRight",
     "chip.png",
     Rect{6, 4, 12, 8},
     NineSlice::BottomRight,
     Rect{32, 18, 6, 4},
     true,
     {}},
    // glow.png keeps (5, 8)-(15, 20) of its 16 x 20 image, stored at (48, 0).
    {"TrimmedAwayCornerShowsNothing",
     "glow.png",
     Rect{4, 4, 8, 12},
     NineSlice::TopLeft,
     Rect{48, 0, 0, 0},
     false,
     {}},
    {"TrimmedCornerShowsWhatWasKept", "glow.png", Rect{4, 4, 8, 12}, NineSlice::BottomRight,
     Rect{55, 8, 3, 4}, false, Point{-0.5, 0}},
    {"TrimmedCentreIsOffCentre", "glow.png", Rect{4, 4, 8, 12}, NineSlice::Centre, Rect{48, 0, 7, 8}, false,
     Point{0.5, -2}},
};

TEST_P(Scale9Texels, PartFrameIsTheSliceOfTheStoredImage)
{
    const TexelCase& c = GetParam();
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName(c.frame, c.insets);
    ASSERT_NE(sprite, nullptr);
    const engine::SpriteFrame* frame = sprite->getPart(c.part)->getDisplayFrame();
    ASSERT_NE(frame, nullptr);
    // The parts are views into the sheet's texture, not copies of it.
    EXPECT_EQ(frame->getTexture(), sprite->getSpriteFrame()->getTexture());
    EXPECT_TRUE(sameRect(frame->getRect(), c.textureRect));
    EXPECT_EQ(frame->isRotated(), c.rotated);
    EXPECT_EQ(frame->getOffset(), c.offset);
    // Trimming changes the texture rectangle but not the original size, which stays that of the
    // whole slice. Without it a trimmed part would be scaled as if it were smaller.
    EXPECT_EQ(frame->getOriginalSize(), sprite->getPartSourceRect(c.part).size);
}

INSTANTIATE_TEST_SUITE_P(Cases, Scale9Texels, ::testing::ValuesIn(texelCases),
                         [](const ::testing::TestParamInfo<TexelCase>& test) {
                             return std::string(test.param.name);
                         });

// --- Colour and opacity ---

TEST_F(Scale9Test, OpacityAndColourCascadeToEveryPartAndToLaterChildren)
{
    engine::Node* panel = engine::Node::create();
    // Cascading is switched on by hand for this plain node. The sprite is expected to have it on
    // from creation, which the checks below confirm.
    panel->setCascadeOpacityEnabled(true);
    panel->setCascadeColorEnabled(true);
    panel->setOpacity(128);
    panel->setColor(engine::Color3B{255, 128, 0});
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("card_a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isCascadeOpacityEnabled());
    EXPECT_TRUE(sprite->isCascadeColorEnabled());
    panel->addChild(sprite);
    sprite->setOpacity(128);
    sprite->setColor(engine::Color3B{128, 255, 255});

    for (NineSlice part : kAllParts) {
        // Opacities multiply: 128 * 128 / 255 is about 64.3 and ends as 64. Each colour channel
        // works the same way, so 255 with 128 gives 128 and 0 stays 0.
        EXPECT_EQ(sprite->getPart(part)->getDisplayedOpacity(), 64);
        EXPECT_EQ(sprite->getPart(part)->getDisplayedColor(), (engine::Color3B{128, 128, 0}));
    }
    // A resize re-cuts the parts; they keep showing the node's colour.
    sprite->setPreferredSize(Size{80, 30});
    EXPECT_EQ(sprite->getPart(NineSlice::Centre)->getDisplayedOpacity(), 64);

    // Added after all colours were set, so joining the sprite must itself bring the label up to
    // date.
    engine::Label* badgeText = engine::Label::create("3", "Sans", 10);
    sprite->addChild(badgeText);
    EXPECT_EQ(badgeText->getDisplayedOpacity(), 64);

    // The change comes from two levels up. With the panel at 255 the sprite's own 128 is what
    // remains, for its parts and for the added label alike.
    panel->setOpacity(255);
    EXPECT_EQ(sprite->getPart(NineSlice::TopLeft)->getDisplayedOpacity(), 128);
    EXPECT_EQ(badgeText->getDisplayedOpacity(), 128);
}

// --- Creation ---

TEST_F(Scale9Test, MissingFrameOrFileGivesNullAndOneDiagnostic)
{
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(log.count(), 1u);
    // Emptied between the steps, so each count belongs to one failed call.
    log.clear();
    EXPECT_EQ(Scale9Sprite::create("engine/no_such_file.png", Rect{1, 1, 1, 1}), nullptr);
    EXPECT_EQ(log.count(), 1u);
    log.clear();
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
    // A null frame gives null without an entry in the log, unlike a name or file that cannot be
    // found.
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(Scale9Test, FromAFileTheWholeImageIsTheFrame)
{
    Scale9Sprite* sprite = Scale9Sprite::create(widget_test::kSheetTexture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOriginalSize(), (Size{64, 32}));
    EXPECT_EQ(sprite->getPreferredSize(), (Size{64, 32}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Point{0.5, 0.5}));
    // No insets were given, yet the dump shows the middle third actually used: 64 / 3 and 32 / 3,
    // printed with six significant digits. A sprite made from a file is listed by file, one made
    // from a frame by frame name.
    EXPECT_EQ(sprite->dumpAttributes(),
              "file=\"engine/sheet.png\" size=(64,32) insets=(21.3333,10.6667,21.3333,10.6667)");
}

TEST_F(Scale9Test, AnotherFrameKeepsInsetsAndSize)
{
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("card_a.png", Rect{4, 6, 8, 12});
    ASSERT_NE(sprite, nullptr);
    sprite->setPreferredSize(Size{40, 60});
    // Swapping the frame must re-cut the parts while insets and size stay. card_b.png lies at (16,
    // 0) in the sheet, so the centre inset at (4, 6) now reads from (20, 6).
    sprite->setSpriteFrame(engine::SpriteFrameCache::getInstance()->spriteFrameByName("card_b.png"));
    EXPECT_EQ(sprite->getSpriteFrame()->getName(), "card_b.png");
    EXPECT_EQ(sprite->getCapInsets(), (Rect{4, 6, 8, 12}));
    EXPECT_EQ(sprite->getPreferredSize(), (Size{40, 60}));
    EXPECT_TRUE(
        sameRect(sprite->getPart(NineSlice::Centre)->getDisplayFrame()->getRect(), Rect{20, 6, 8, 12}));
    EXPECT_EQ(sprite->dumpAttributes(), "frame=\"card_b.png\" size=(40,60) insets=(4,6,8,12)");
}

TEST_F(Scale9Test, NegativePreferredSidesCountAsZero)
{
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("card_a.png");
    ASSERT_NE(sprite, nullptr);
    // Just the negative side is replaced by 0; the height of 12 is kept. With no width to share,
    // the side caps shrink to nothing too, so the centre lies at x 0 with no area.
    sprite->setPreferredSize(Size{-10, 12});
    EXPECT_EQ(sprite->getPreferredSize(), (Size{0, 12}));
    // Caps of 8 + 8 in 12 points shrink to 6 + 6.
    EXPECT_TRUE(sameRect(sprite->getPartRect(NineSlice::Centre), Rect{0, 6, 0, 0}));
}

} // namespace
