// Count badges: the width for a text, hiding for empty, zero and negative counts, and the label.
#include "toolkit/BadgeNode.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

namespace {

// Table rows print as their names.
using engine::Point;
using engine::Size;
using toolkit_test::PrintTo;

// Checks how a count badge sizes itself, when it hides and what it is made of. Each table row
// drives one parameterised test, which first shows the badge with 7, then feeds it the row's text
// or count and compares label, visibility and size. A second fixture without parameters covers the
// state straight after creation and the way colour and opacity pass down to the label.
struct BadgeCase {
    const char* name;
    /// A text for `setString` or a count for `setNumber`.
    std::variant<std::string, int> input;
    const char* shown;
    bool visible;
    double width;
};

class BadgeNodeTest : public toolkit_test::ToolkitWidgetFixture,
                      public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeNodeTest, SizeAndVisibility)
{
    const BadgeCase& c = GetParam();
    BadgeNode* badge = BadgeNode::create();
    ASSERT_NE(badge, nullptr);
    scene->addChild(badge);
    // From a shown badge, so hiding is seen.
    badge->setNumber(7);
    ASSERT_TRUE(badge->isVisible());
    // The type held by the variant picks the setter, which matters for zero: the count 0 hides the
    // badge, while the text "0" leaves it shown.
    if (const auto* text = std::get_if<std::string>(&c.input)) {
        badge->setString(*text);
    } else {
        badge->setNumber(std::get<int>(c.input));
    }
    EXPECT_EQ(badge->getLabel()->getString(), c.shown);
    EXPECT_EQ(badge->isVisible(), c.visible);
    // An empty text has no size to compare, so the width 0 in the Empty row is a filler. Hidden
    // counts are still measured: "-3" is two characters, 10 wide, which gives 19 + 4 = 23.
    if (!std::string(c.shown).empty()) {
        EXPECT_EQ(badge->getPreferredSize(), (Size{c.width, 19}));
        EXPECT_EQ(badge->getLabel()->getPosition(), (Point{c.width / 2, 9.5 + 1.2}));
    }
}

// A digit is 5 wide at size 10; the badge is 19 + max(0, width - 6) wide.
INSTANTIATE_TEST_SUITE_P(
    Table, BadgeNodeTest,
    ::testing::Values(BadgeCase{"OneDigit", 5, "5", true, 19}, BadgeCase{"TwoDigits", 12, "12", true, 23},
                      BadgeCase{"FiveDigits", 12345, "12345", true, 38},
                      BadgeCase{"TextFiveDigits", std::string("12345"), "12345", true, 38},
                      BadgeCase{"LargestCount", INT_MAX, "2147483647", true, 63},
                      BadgeCase{"TextNew", std::string("N"), "N", true, 19},
                      BadgeCase{"Empty", std::string(), "", false, 0}, BadgeCase{"Zero", 0, "0", false, 19},
                      BadgeCase{"Negative", -3, "-3", false, 23},
                      BadgeCase{"MostNegative", INT_MIN, "-2147483648", false, 68},
                      BadgeCase{"TextZeroIsShown", std::string("0"), "0", true, 19}),
    [](const ::testing::TestParamInfo<BadgeCase>& test) { return std::string(test.param.name); });

class BadgeNodeBuild : public toolkit_test::ToolkitWidgetFixture {};

TEST_F(BadgeNodeBuild, ABadgeIsCreatedEmptyAndHidden)
{
    BadgeNode* badge = BadgeNode::create();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->getSpriteFrame()->getName(), "common_badge.png");
    // The stretchable middle is a strip 0.8 wide starting at 9.6, so a longer text widens that
    // strip and leaves the ends as drawn.
    EXPECT_EQ(badge->getCapInsets(), (engine::Rect{9.6, 0.2, 0.8, 19.6}));
    ASSERT_NE(badge->getLabel(), nullptr);
    EXPECT_EQ(badge->getLabel()->getParent(), badge);
    EXPECT_EQ(badge->getLabel()->getFontName(), "Sans:Bold");
    EXPECT_EQ(badge->getLabel()->getFontSize(), 10);
}

TEST_F(BadgeNodeBuild, ColourAndOpacityReachTheLabel)
{
    BadgeNode* badge = BadgeNode::create();
    ASSERT_NE(badge, nullptr);
    badge->setNumber(3);
    badge->setOpacity(100);
    badge->setColor(engine::Color3B{255, 0, 0});
    // The values are set on the badge but read as displayed on its child label, so this fails if
    // the badge stops cascading either one.
    EXPECT_EQ(badge->getLabel()->getDisplayedOpacity(), 100);
    EXPECT_EQ(badge->getLabel()->getDisplayedColor(), (engine::Color3B{255, 0, 0}));
}

} // namespace
