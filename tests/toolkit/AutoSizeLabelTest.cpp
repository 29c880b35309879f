// Auto-size labels: the shrink rule against the fixed-advance metrics, refitting and the boxless label.
#include "toolkit/AutoSizeLabel.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// Table rows print as their names.
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using toolkit_test::PrintTo;

/// `count` narrow characters: 0.5 x size wide each.
std::string narrow(int count)
{
    // The cast matches the string constructor's unsigned count, so `count` must not be negative.
    return std::string(static_cast<std::size_t>(count), 'a');
}

// `minimum` is the smallest size a shrink may reach. When the fit falls below it, `expectedSize`
// is the base size again and not the minimum.
struct ShrinkCase {
    const char* name;
    std::string text;
    float baseSize;
    double boxWidth;
    float minimum;
    double expectedSize;
};

class AutoSizeLabelShrink : public toolkit_test::ToolkitWidgetFixture,
                            public ::testing::WithParamInterface<ShrinkCase> {};

TEST_P(AutoSizeLabelShrink, FontSizeForTextWidthAndBox)
{
    const ShrinkCase& c = GetParam();
    AutoSizeLabel* label =
        AutoSizeLabel::create(c.text, "Sans", c.baseSize, Size{c.boxWidth, 30}, TextHAlignment::Center);
    ASSERT_NE(label, nullptr);
    // Rows with the default minimum skip this call, so they check the fit made by create() itself.
    // The others check a refit with their own minimum.
    if (c.minimum != AutoSizeLabel::kDefaultMinimumFontSize) label->autoSizeToFit(c.minimum);
    // Sizes are cut to whole numbers: eleven characters give 18.1 and the label takes 18.
    EXPECT_EQ(label->getFontSize(), c.expectedSize);
    EXPECT_EQ(label->getString(), c.text);
    // The box is the layout box again, with the alignment given.
    EXPECT_EQ(label->getDimensions(), (Size{c.boxWidth, 30}));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
}

// Base 20 in a box 100 wide unless the row says otherwise: a narrow character
// is 10 wide at 20, f = trunc(20 x 100 / (w + 0.5)).
INSTANTIATE_TEST_SUITE_P(
    Table, AutoSizeLabelShrink,
    ::testing::Values(ShrinkCase{"FitsKeepsBase", narrow(5), 20, 100, 8, 20},           // w 50
                      ShrinkCase{"ExactlyTheBoxKeepsBase", narrow(10), 20, 100, 8, 20}, // w 100, not greater
                      ShrinkCase{"JustOverShrinks", narrow(11), 20, 100, 8, 18},        // 2000 / 110.5 = 18.1
                      ShrinkCase{"TwiceTheBox", narrow(20), 20, 100, 8, 9},             // 2000 / 200.5 = 9.98
                      ShrinkCase{"BelowMinimumKeepsBase", narrow(25), 20, 100, 8, 20},  // 7.98 < 8
                      ShrinkCase{"LowerMinimumAllowsIt", narrow(25), 20, 100, 5, 7},    // 7.98 >= 5
                      ShrinkCase{"MinimumItselfIsAllowed", narrow(22), 20, 100, 9, 9},  // 2000 / 220.5 = 9.07
                      ShrinkCase{"WideCharacters", "漢字漢字漢字", 20, 100, 8, 16},     // w 120: 16.6
                      ShrinkCase{"WidestLineCounts", "ab\n" + narrow(15), 20, 100, 8, 13}, // w 150: 13.3
                      ShrinkCase{"EmptyTextKeepsBase", "", 20, 100, 8, 20},
                      ShrinkCase{"VeryLongTextKeepsBase", narrow(5000), 20, 100, 8, 20}, // f = 0
                      ShrinkCase{"ZeroMinimumNeverReachesZero", narrow(5000), 20, 100, 0, 20},
                      ShrinkCase{"ZeroBoxNeverShrinks", narrow(30), 20, 0, 8, 20},
                      ShrinkCase{"ZeroBoxZeroMinimumNeverShrinks", narrow(30), 20, 0, 0, 20},
                      ShrinkCase{"FractionalBase", narrow(12), 9, 45, 5, 7}), // w 54: 405 / 54.5 = 7.4
    [](const ::testing::TestParamInfo<ShrinkCase>& test) { return std::string(test.param.name); });

class AutoSizeLabelTest : public toolkit_test::ToolkitWidgetFixture {};

TEST_F(AutoSizeLabelTest, RefitStartsFromTheBaseSizeSoAShorterTextGrowsBack)
{
    AutoSizeLabel* label = AutoSizeLabel::create("", "Sans", 20, Size{100, 24}, TextHAlignment::Left);
    ASSERT_NE(label, nullptr);
    // At the base size the text is 200 wide, so the fit is 2000 / 200.5 = 9.98, cut to 9.
    label->setString(narrow(20));
    EXPECT_EQ(label->getFontSize(), 9);
    // Measured at the current size 9, eleven characters would be 49.5 wide and the label would
    // stay at 9. Measured at the base size 20 they are 110 wide, which gives 18.
    label->setString(narrow(11));
    EXPECT_EQ(label->getFontSize(), 18);
    label->setString("ok");
    EXPECT_EQ(label->getFontSize(), 20);
    label->setString(narrow(20));
    EXPECT_EQ(label->getFontSize(), 9);
    // An empty text has no width to fit, so the label returns to its base size.
    label->setString("");
    EXPECT_EQ(label->getFontSize(), 20);
}

TEST_F(AutoSizeLabelTest, AutoSizeToFitKeepsItsMinimumForLaterTexts)
{
    AutoSizeLabel* label = AutoSizeLabel::create(narrow(10), "Sans", 20, Size{100, 24}, TextHAlignment::Left,
                                                 TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    label->autoSizeToFit(5);
    EXPECT_EQ(label->getMinimumFontSize(), 5);
    // The text is 250 wide at size 20, so the fit is 7.98, cut to 7. The default minimum of 8
    // would refuse it and leave 20, so the 7 proves that the earlier 5 was kept.
    label->setString(narrow(25));
    EXPECT_EQ(label->getFontSize(), 7);
    // The new minimum refits the present text at once: 7.98 is now too small, and the label goes
    // back to 20.
    label->autoSizeToFit(8);
    EXPECT_EQ(label->getFontSize(), 20);
    // The vertical alignment given at creation must survive the refits.
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Center);
}

TEST_F(AutoSizeLabelTest, TheBoxlessLabelFollowsItsText)
{
    AutoSizeLabel* label = AutoSizeLabel::create(narrow(40), "Sans", 10);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontSize(), 10);
    // The label takes the size of its text: 40 characters of 5 each make 200.
    EXPECT_EQ(label->getContentSize(), (Size{200, 12}));
    // Even with a minimum of 1 there is no box to fit into, so the size stays at 10.
    label->autoSizeToFit(1);
    EXPECT_EQ(label->getFontSize(), 10);
}

TEST_F(AutoSizeLabelTest, TheEmptyLabelIsHelvetica12WithNoBox)
{
    AutoSizeLabel* label = AutoSizeLabel::create();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getFontName(), "Helvetica");
    EXPECT_EQ(label->getFontSize(), 12);
    // A zero size is how a label without a box reports it.
    EXPECT_EQ(label->getBoxSize(), (Size{}));
    EXPECT_EQ(label->getMinimumFontSize(), 8);
    // 100 characters are 600 wide at size 12, yet without a box a long text set later causes no
    // shrinking either.
    label->setString(narrow(100));
    EXPECT_EQ(label->getFontSize(), 12);
}

} // namespace
