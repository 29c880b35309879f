// Progress timers: the shown part of the bar for midpoints, change rates and percentages.
#include "engine/render/ProgressTimer.h"

#include "engine/render/Sprite.h"

#include "WidgetFixture.h"

#include <cmath>
#include <limits>

namespace {

/// Table rows print as their names.
using widget_test::PrintTo;

using engine::Point;
using engine::ProgressTimer;
using engine::ProgressTimerType;
using engine::Rect;
using engine::Sprite;
using widget_test::WidgetFixture;

class ProgressTimers : public WidgetFixture {
protected:
    /// A bar on the 24 x 16 "chip.png" frame.
    ProgressTimer* bar(Point midpoint, Point rate)
    {
        // Checked with EXPECT_NE because the ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("chip.png"));
        EXPECT_NE(timer, nullptr);
        // A new timer is radial, so the bar type has to be chosen explicitly.
        timer->setType(ProgressTimerType::Bar);
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(rate);
        return timer;
    }
};

struct BarCase {
    const char* name;
    Point midpoint;
    // How far each axis follows the percentage: 1 scales it fully, 0 leaves it at full length.
    Point rate;
    double percentage;
    // In points of the sprite with y going up, so a bar filling from the bottom starts at y 0.
    Rect visible;
};

class ProgressBar : public ProgressTimers, public ::testing::WithParamInterface<BarCase> {};

// On an axis with rate 1 the shown length is the full length times the percentage, centred on the
// midpoint and then pushed inside the sprite. A midpoint of 0.875 at 50 percent gives 12 points
// around x 21, from 15 to 27, which moves back to 12 to 24. At 25 percent with midpoint 1, 6
// points around 24 become 18 to 24.
const BarCase barCases[] = {
    // The countdown bar: anchored at its left end, it empties towards it.
    {"LeftAnchoredFull", {0, 1}, {1, 0}, 100, {0, 0, 24, 16}},
    {"LeftAnchoredHalf", {0, 1}, {1, 0}, 50, {0, 0, 12, 16}},
    {"LeftAnchoredEmpty", {0, 1}, {1, 0}, 0, {0, 0, 0, 16}},
    {"RightAnchoredQuarter", {1, 0}, {1, 0}, 25, {18, 0, 6, 16}},
    {"CentredShrinksFromBothEnds", {0.5, 0.5}, {1, 0}, 50, {6, 0, 12, 16}},
    {"VerticalFromTheBottom", {0, 0}, {0, 1}, 75, {0, 0, 24, 12}},
    {"BothAxes", {0, 0}, {1, 1}, 50, {0, 0, 12, 8}},
    {"MidpointNearAnEndIsPushedInside", {0.875, 0}, {1, 0}, 50, {12, 0, 12, 16}},
};

TEST_P(ProgressBar, VisibleRectFollowsMidpointRateAndPercentage)
{
    const BarCase& c = GetParam();
    ProgressTimer* timer = bar(c.midpoint, c.rate);
    timer->setPercentage(c.percentage);
    EXPECT_EQ(timer->getVisibleRect(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressBar, ::testing::ValuesIn(barCases),
                         [](const ::testing::TestParamInfo<BarCase>& test) {
                             return std::string(test.param.name);
                         });

// Each coordinate is limited to 0 to 1 on its own, so (-1, 2) becomes (0, 1) and (3, -0.5) becomes
// (1, 0).
TEST_F(ProgressTimers, PercentageMidpointAndRateAreClamped)
{
    ProgressTimer* timer = bar(Point{-1, 2}, Point{3, -0.5});
    EXPECT_EQ(timer->getMidpoint(), (Point{0, 1}));
    EXPECT_EQ(timer->getBarChangeRate(), (Point{1, 0}));
    // Not-a-number compares false with everything, so a plain pair of limit checks would let it
    // through; it has to end as 0. The closing 42 shows that a value in range is kept unchanged
    // after the bad ones.
    const double values[] = {-5, 100.5, std::numeric_limits<double>::quiet_NaN(), 42};
    const double kept[] = {0, 100, 0, 42};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        timer->setPercentage(values[i]);
        EXPECT_DOUBLE_EQ(timer->getPercentage(), kept[i]);
    }
}

TEST_F(ProgressTimers, KeepsItsSpriteAndShowsTheTimersColour)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("chip.png");
    ProgressTimer* timer = ProgressTimer::create(sprite);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getSprite(), sprite);
    EXPECT_EQ(timer->getContentSize(), sprite->getContentSize());
    // The sprite is held apart from the child list, so code that walks the children does not meet
    // it. The opacity check below shows that the timer's colour state still reaches it.
    EXPECT_EQ(timer->getChildrenCount(), 0u);
    timer->setOpacity(40);
    EXPECT_EQ(sprite->getDisplayedOpacity(), 40);
    timer->setType(ProgressTimerType::Bar);
    timer->setPercentage(62.5);
    EXPECT_EQ(timer->dumpAttributes(), "frame=\"chip.png\" type=bar percentage=62.5");
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

// A radial timer does not cut its rectangle in proportion: 10 percent still reports all 24 x 16
// points. At 0 both sides are zero, whereas an empty horizontal bar keeps its height of 16.
TEST_F(ProgressTimers, RadialTimersShowTheWholeSpriteUntilEmpty)
{
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("chip.png"));
    EXPECT_EQ(timer->getType(), ProgressTimerType::Radial);
    timer->setPercentage(10);
    EXPECT_EQ(timer->getVisibleRect(), (Rect{0, 0, 24, 16}));
    timer->setPercentage(0);
    EXPECT_EQ(timer->getVisibleRect(), Rect{});
}

} // namespace
