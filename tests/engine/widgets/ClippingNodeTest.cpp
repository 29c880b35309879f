// Clipping nodes: the rectangle and flags are kept, and which points of the node's space show.
#include "engine/render/ClippingNode.h"

#include "WidgetFixture.h"

#include <limits>

namespace {

/// Table rows print as their names.
using widget_test::PrintTo;

using engine::ClippingNode;
using engine::Point;
using engine::Rect;

class Clipping : public widget_test::WidgetFixture {};

TEST_F(Clipping, KeepsItsRectangleAndFlags)
{
    ClippingNode* node = ClippingNode::create(Rect{0, 0, 1024, 768});
    EXPECT_TRUE(node->hasClippingRect());
    EXPECT_EQ(node->getClippingRect(), (Rect{0, 0, 1024, 768}));
    node->setClippingRect(Rect{10, 20, 30, 40});
    EXPECT_EQ(node->getClippingRect(), (Rect{10, 20, 30, 40}));
    node->setInverted(true);
    EXPECT_TRUE(node->isInverted());
    node->setAlphaThreshold(0.05);
    EXPECT_DOUBLE_EQ(node->getAlphaThreshold(), 0.05);
    // The threshold just set does not appear in the dump, which gives only the rectangle and the
    // inverted flag.
    EXPECT_EQ(node->dumpAttributes(), "clip=(10,20,30,40) inverted");
    // Clearing the rectangle leaves the inverted flag as it was, so the dump shrinks to one word.
    node->clearClippingRect();
    EXPECT_FALSE(node->hasClippingRect());
    EXPECT_EQ(node->dumpAttributes(), "inverted");
}

TEST_F(Clipping, AlphaThresholdIsClampedToAUnit)
{
    ClippingNode* node = ClippingNode::create();
    EXPECT_DOUBLE_EQ(node->getAlphaThreshold(), 1);
    // -1 and 2 go to the nearer end of 0..1, while NaN gives 1, the value a new node starts with.
    const double values[] = {-1, 2, std::numeric_limits<double>::quiet_NaN()};
    const double kept[] = {0, 1, 1};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        node->setAlphaThreshold(values[i]);
        EXPECT_DOUBLE_EQ(node->getAlphaThreshold(), kept[i]);
    }
}

struct ShownCase {
    const char* name;
    bool hasRect;
    bool inverted;
    Point local;
    bool shown;
};

class ClippingShown : public Clipping, public ::testing::WithParamInterface<ShownCase> {};

// With a rectangle, the rows use x 10..40 and y 20..60. The point (40, 60) is the far corner and
// counts as inside, and (41, 30) lies one unit past the right edge.
const ShownCase shownCases[] = {
    {"InsideShows", true, false, {20, 30}, true},
    {"EdgeShows", true, false, {40, 60}, true},
    {"OutsideIsCut", true, false, {41, 30}, false},
    {"InvertedCutsInside", true, true, {20, 30}, false},
    {"InvertedShowsOutside", true, true, {0, 0}, true},
    {"NoRectangleCutsNothing", false, false, {-500, 900}, true},
};

TEST_P(ClippingShown, PointsShowInsideTheRectangleOrOutsideWhenInverted)
{
    const ShownCase& c = GetParam();
    // Without a rectangle the node is made by the plain create(), so hasClippingRect() is false
    // for that row.
    ClippingNode* node = c.hasRect ? ClippingNode::create(Rect{10, 20, 30, 40}) : ClippingNode::create();
    node->setInverted(c.inverted);
    EXPECT_EQ(node->isPointShown(c.local), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClippingShown, ::testing::ValuesIn(shownCases),
                         [](const ::testing::TestParamInfo<ShownCase>& test) {
                             // The row name becomes part of the test's name, so it must be unique
                             // in the table and hold only letters, digits or underscores.
                             return std::string(test.param.name);
                         });

} // namespace
