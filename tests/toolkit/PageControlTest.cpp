// Page dots: the row's layout, the full dot, page bounds and hiding for a single page.
#include "toolkit/PageControl.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Table rows print as their names.
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;
using toolkit_test::PrintTo;

// Changes the page count, the current page and the single-page flag of a dot row, then reads the
// result from its children. The row holds one empty dot per page plus a single full dot marking
// the current page, and that full dot is kept when the row is rebuilt. Dot centres follow 18 *
// page + 4, which the layout, page and shrinking tests rely on. The size table needs no control,
// because it calls a static function.
class PageControlTest : public toolkit_test::ToolkitWidgetFixture {
protected:
    PageControl* makeControl()
    {
        // A null control is returned as it is, so the calling test can stop at its own ASSERT_NE;
        // gtest's fatal assertions cannot be used in a function that returns a value.
        PageControl* control = PageControl::create();
        if (control) scene->addChild(control);
        return control;
    }
    static std::vector<Sprite*> emptyDots(const PageControl* control)
    {
        std::vector<Sprite*> dots;
        for (Node* child : control->getChildren()) {
            auto* dot = dynamic_cast<Sprite*>(child);
            // Empty dots are found by exclusion: sprites other than the full dot. They keep the
            // order of the child list, which the layout test reads as page order.
            if (dot && dot != control->getFullDot()) dots.push_back(dot);
        }
        return dots;
    }
};

TEST_F(PageControlTest, ThreePagesLayOutThreeEmptyDotsAndTheFullDot)
{
    PageControl* control = makeControl();
    ASSERT_NE(control, nullptr);
    control->setNumberOfPages(3);
    // Three pages of 18 points make 54. The 8-point dots are centred at 4, 22 and 40, so the last
    // one ends at 44 and a gap of 10 follows it as well.
    EXPECT_EQ(control->getContentSize(), (Size{54, 8}));

    const std::vector<Sprite*> dots = emptyDots(control);
    ASSERT_EQ(dots.size(), 3u);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dots[i]->displayFrameName(), "ccpagecontrol_empty_dot.png");
        EXPECT_EQ(dots[i]->getPosition(), (Point{18.0 * static_cast<double>(i) + 4, 4}));
        EXPECT_EQ(dots[i]->getZOrder(), 1);
        EXPECT_EQ(dots[i]->getColor(), (engine::Color3B{200, 200, 200}));
        EXPECT_EQ(dots[i]->getOpacity(), 150);
        // The product of picture size and scale is checked, so the dot must come out 8 points wide
        // whatever the size of its picture.
        EXPECT_EQ(dots[i]->getContentSize().width * dots[i]->getScaleX(), 8);
        EXPECT_EQ(dots[i]->getContentSize().height * dots[i]->getScaleY(), 8);
    }
    Sprite* full = control->getFullDot();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getParent(), control);
    EXPECT_EQ(full->displayFrameName(), "ccpagecontrol_full_dot.png");
    EXPECT_EQ(full->getZOrder(), 2);
    EXPECT_EQ(full->getPosition(), (Point{4, 4}));
    EXPECT_TRUE(full->isVisible());
    EXPECT_EQ(full->getContentSize(), (Size{8, 8}));
    // Drawn above every empty dot.
    EXPECT_EQ(control->getChildren().back(), full);
}

struct PageCase {
    const char* name;
    int page;
    // The page the control must report afterwards; it differs from the requested one when the
    // request is refused.
    int expected;
};

class PageControlPage : public PageControlTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageControlPage, OnlyPagesInsideTheRowAreTaken)
{
    const PageCase& c = GetParam();
    PageControl* control = makeControl();
    ASSERT_NE(control, nullptr);
    control->setNumberOfPages(4);
    // Starting from page 1 tells a refused request from a clamped one: with four pages, asking for
    // 4 must leave 1 and not 3, and asking for -1 must leave 1 and not 0.
    control->setCurrentPage(1);
    control->setCurrentPage(c.page);
    EXPECT_EQ(control->getCurrentPage(), c.expected);
    // The dot must move together with the number: page 3 puts it at 18 * 3 + 4 = 58, and a refused
    // request leaves it at 22.
    EXPECT_EQ(control->getFullDot()->getPosition(), (Point{18.0 * c.expected + 4, 4}));
}

INSTANTIATE_TEST_SUITE_P(Table, PageControlPage,
                         ::testing::Values(PageCase{"First", 0, 0}, PageCase{"Last", 3, 3},
                                           PageCase{"Same", 1, 1}, PageCase{"PastTheEnd", 4, 1},
                                           PageCase{"Negative", -1, 1}, PageCase{"FarOut", 1000, 1}),
                         [](const ::testing::TestParamInfo<PageCase>& test) {
                             // gtest accepts only letters, digits and underscores in these names
                             // and needs them unique within the table, so a new row needs a name
                             // of that form.
                             return std::string(test.param.name);
                         });

struct SizeCase {
    const char* name;
    int pages;
    Size size;
};

class PageControlSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PageControlSize, EighteenPointsAPage)
{
    // A negative count is treated as zero: -2 gives a width of 0 and not -36, while the height
    // stays 8.
    EXPECT_EQ(PageControl::sizeForNumberOfPages(GetParam().pages), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Table, PageControlSize,
                         ::testing::Values(SizeCase{"None", 0, {0, 8}}, SizeCase{"One", 1, {18, 8}},
                                           SizeCase{"Five", 5, {90, 8}}, SizeCase{"Negative", -2, {0, 8}}),
                         [](const ::testing::TestParamInfo<SizeCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(PageControlTest, NegativeOrUnchangedCountsAreIgnored)
{
    PageControl* control = makeControl();
    ASSERT_NE(control, nullptr);
    control->setNumberOfPages(2);
    const std::vector<Sprite*> before = emptyDots(control);
    control->setNumberOfPages(2);
    control->setNumberOfPages(-1);
    EXPECT_EQ(control->getNumberOfPages(), 2);
    // The sprite pointers are compared, not just their number, so a rebuild into two new dots
    // would fail here.
    EXPECT_EQ(emptyDots(control), before);
}

TEST_F(PageControlTest, FewerPagesMoveTheCurrentPageOntoTheLastOne)
{
    PageControl* control = makeControl();
    ASSERT_NE(control, nullptr);
    // Fetched before the first page count is set, so the later comparison spans both rebuilds.
    Sprite* full = control->getFullDot();
    control->setNumberOfPages(5);
    control->setCurrentPage(4);
    // Page 4 no longer exists among two pages, so the current page becomes the last index, 1, and
    // the full dot moves to 18 + 4 = 22.
    control->setNumberOfPages(2);
    EXPECT_EQ(control->getCurrentPage(), 1);
    EXPECT_EQ(emptyDots(control).size(), 2u);
    // The same full dot, back in the rebuilt row.
    EXPECT_EQ(control->getFullDot(), full);
    EXPECT_EQ(full->getParent(), control);
    EXPECT_EQ(full->getPosition(), (Point{22, 4}));
}

TEST_F(PageControlTest, NoPagesShowNoFullDot)
{
    PageControl* control = makeControl();
    ASSERT_NE(control, nullptr);
    control->setNumberOfPages(3);
    control->setNumberOfPages(0);
    EXPECT_TRUE(emptyDots(control).empty());
    // The full dot is hidden but still returned by getFullDot(), which lets it come back with the
    // next page.
    EXPECT_FALSE(control->getFullDot()->isVisible());
    EXPECT_EQ(control->getContentSize(), (Size{0, 8}));
    control->setNumberOfPages(1);
    EXPECT_TRUE(control->getFullDot()->isVisible());
}

struct VisibilityCase {
    const char* name;
    int pages;
    bool hide;
    bool visible;
};

class PageControlVisibility : public PageControlTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(PageControlVisibility, HiddenOnlyForOnePageWhenAsked)
{
    const VisibilityCase& c = GetParam();
    PageControl* control = makeControl();
    ASSERT_NE(control, nullptr);
    // Both orders: the flag before the pages and after them.
    control->setHidesForSinglePage(c.hide);
    control->setNumberOfPages(c.pages);
    EXPECT_EQ(control->isVisible(), c.visible);

    // A second control starts from the default state, so nothing left by the first order of calls
    // can affect this one.
    PageControl* other = makeControl();
    ASSERT_NE(other, nullptr);
    other->setNumberOfPages(c.pages);
    other->setHidesForSinglePage(c.hide);
    EXPECT_EQ(other->isVisible(), c.visible);
}

// The flag acts on a count of exactly one: the row with no pages stays visible even with the flag
// set.
INSTANTIATE_TEST_SUITE_P(Table, PageControlVisibility,
                         ::testing::Values(VisibilityCase{"OnePageHides", 1, true, false},
                                           VisibilityCase{"OnePageShownWithoutTheFlag", 1, false, true},
                                           VisibilityCase{"TwoPagesShown", 2, true, true},
                                           VisibilityCase{"NoPagesShown", 0, true, true}),
                         [](const ::testing::TestParamInfo<VisibilityCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(PageControlTest, GrowingFromOnePageShowsTheHiddenControl)
{
    PageControl* control = makeControl();
    ASSERT_NE(control, nullptr);
    control->setHidesForSinglePage(true);
    control->setNumberOfPages(1);
    EXPECT_FALSE(control->isVisible());
    // Visibility has to be worked out again on each change of the count, since the flag is not
    // touched here.
    control->setNumberOfPages(2);
    EXPECT_TRUE(control->isVisible());
}

} // namespace
