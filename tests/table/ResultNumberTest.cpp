// The result money's layout: the glyphs of each colour, their overlapping places and the width.
#include "TableArtFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "table/ResultNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace result_number_test {

using table_art_test::CaseName;
using table_art_test::TableArtFixture;
using test_support::PrintTo;

// One placed picture: its frame name and position. The defaulted equality compares positions
// exactly, which works because the expected places are whole points.
struct Glyph {
    std::string frame;
    engine::Point at;
    bool operator==(const Glyph&) const = default;
};

void PrintTo(const Glyph& glyph, std::ostream* os)
{
    *os << glyph.frame << " at (" << glyph.at.x << ", " << glyph.at.y << ")";
}

// Reads the layout back in child order, so the expected lists also fix the order in which glyphs
// were added. Children that are not sprites are skipped.
std::vector<Glyph> glyphsOf(const ResultNumber& number)
{
    std::vector<Glyph> glyphs;
    for (engine::Node* child : number.getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            glyphs.push_back({sprite->displayFrameName(), sprite->getPosition()});
    }
    return glyphs;
}

// The widths of the pack's glyphs: gold 0 is 30, 1 is 18, the comma 10; silver
// 0 is 21, 1 is 13, the comma 7. Each glyph starts three quarters of the
// previous glyph's width further on, at a whole point.
struct LayoutCase {
    // The last two fields are separate because a won amount reports half its laid-out width as its
    // content size, while a lost amount reports the two as equal.
    const char* name;
    bool plus;
    const char* text;
    std::vector<Glyph> glyphs;
    float contentWidth;
    float shownWidth;
};

class ResultNumberLayouts : public TableArtFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ResultNumberLayouts, PlaceEachGlyphAtAWholePointAfterTheSign)
{
    // Places are rounded down from a running sum that keeps its fractions. In silver "1,000" the
    // sign ends at 21, then 21 + 9.75 = 30.75 gives 30, + 5.25 = 36, + 15.75 = 51.75 gives 51, +
    // 15.75 = 67.5 gives 67. Rounding at each step would end at 66.
    const LayoutCase& c = GetParam();
    ResultNumber* number = ResultNumber::createWithMoney(c.plus, c.text);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getIsPlus(), c.plus);
    EXPECT_EQ(glyphsOf(*number), c.glyphs);
    EXPECT_FLOAT_EQ(number->getContentWidth(), c.contentWidth);
    EXPECT_FLOAT_EQ(number->getContentSizeWidth(), c.shownWidth);
    // The anchor at the left edge, half way up, makes each x above the left edge of its glyph.
    for (engine::Node* glyph : number->getChildren())
        EXPECT_EQ(glyph->getAnchorPoint(), (engine::Point{0, 0.5}));
}

// Width is the sign plus a fixed step per character of text, 15 in silver and 22 in gold, whatever
// the glyph: "1,000" in gold is 30 + 5 * 22 = 140, shown as 70. Commas sit lower, by 5 in silver
// and 10 in gold. In "-1" the minus draws nothing and moves nothing, yet adds its 15.
const LayoutCase kLayoutCases[] = {
    {"LostThousandInSilver",
     false,
     "1,000",
     {{"game_num_-.png", {0, 0}},
      {"game_num_1_s.png", {21, 0}},
      {"game_num_comma_s.png", {30, -5}},
      {"game_num_0_s.png", {36, 0}},
      {"game_num_0_s.png", {51, 0}},
      {"game_num_0_s.png", {67, 0}}},
     21 + 5 * 15,
     21 + 5 * 15},
    {"WonThousandInGoldAtHalfWidth",
     true,
     "1,000",
     {{"game_num_+.png", {0, 0}},
      {"game_num_1_g.png", {30, 0}},
      {"game_num_comma_g.png", {43, -10}},
      {"game_num_0_g.png", {51, 0}},
      {"game_num_0_g.png", {73, 0}},
      {"game_num_0_g.png", {96, 0}}},
     30 + 5 * 22,
     (30 + 5 * 22) / 2.0f},
    {"SingleDigit",
     false,
     "7",
     {{"game_num_-.png", {0, 0}}, {"game_num_7_s.png", {21, 0}}},
     21 + 15,
     21 + 15},
    {"EmptyText", true, "", {{"game_num_+.png", {0, 0}}}, 30, 15},
    {"OtherCharactersCountInTheWidthOnly",
     false,
     "-1",
     {{"game_num_-.png", {0, 0}}, {"game_num_1_s.png", {21, 0}}},
     21 + 2 * 15,
     21 + 2 * 15},
};
INSTANTIATE_TEST_SUITE_P(Texts, ResultNumberLayouts, ::testing::ValuesIn(kLayoutCases), CaseName{});

using ResultNumberTest = TableArtFixture;
using ResultNumberWithoutPicturesTest = testing_support::TableFixture;

TEST_F(ResultNumberWithoutPicturesTest, LaysOutNothingWhenTheGlyphsAreMissing)
{
    // The frames must go before the number is created, since the layout is built in
    // createWithMoney(). Creation still succeeds, without even the sign.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ResultNumber* number = ResultNumber::createWithMoney(true, "12,345");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getChildrenCount(), 0u);
    EXPECT_EQ(number->getContentWidth(), 0);
}

TEST_F(ResultNumberTest, CascadesItsOpacityToTheGlyphs)
{
    ResultNumber* number = ResultNumber::createWithMoney(false, "5");
    ASSERT_NE(number, nullptr);
    // Only the parent is changed; the glyphs' displayed opacity follows if cascading is on.
    number->setOpacity(0);
    for (engine::Node* glyph : number->getChildren())
        EXPECT_EQ(glyph->getDisplayedOpacity(), 0);
}

} // namespace result_number_test
