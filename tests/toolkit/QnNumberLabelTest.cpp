// Number labels: jumps, the half-second count frame by frame, restarts and the 64-bit extremes.
#include "toolkit/QnNumberLabel.h"

#include "toolkit/CodeUtility.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Table rows print as their names.
using engine::Size;
using engine::TextHAlignment;
using toolkit_test::PrintTo;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
/// 0.25 s and 0.5 s of frames.
constexpr int kQuarterFrames = 15;
// A count lands on its target on the 30th frame, so loops that look at values on the way stop
// after frame 29.
constexpr int kCountFrames = 30;

class QnNumberLabelTest : public toolkit_test::ToolkitWidgetFixture {
protected:
    // The default placeholder is no number, so a test can tell a label that has not been written
    // yet from one that shows a value.
    QnNumberLabel* makeLabel(const std::string& placeholder = "---")
    {
        QnNumberLabel* label = QnNumberLabel::create(placeholder, "Sans", 10);
        scene->addChild(label);
        return label;
    }
};

struct JumpCase {
    const char* name;
    std::int64_t value;
    bool currency;
    bool moneySymbol;
    const char* text;
};

// WithParamInterface adds only the table parameter. The fixture already brings a gtest Test base,
// and TestWithParam would bring a second one.
class QnNumberLabelJump : public QnNumberLabelTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(QnNumberLabelJump, ShowsTheValueAtOnce)
{
    const JumpCase& c = GetParam();
    QnNumberLabel* label = makeLabel();
    ASSERT_NE(label, nullptr);
    // Both format settings come before the number, because the text checked below is the one that
    // setToNumber writes.
    label->isCurrency = c.currency;
    label->setAddMoneySymbol(c.moneySymbol);
    label->setToNumber(c.value, false);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getShownValue(), c.value);
    EXPECT_FALSE(label->isCounting());
}

// The money symbol goes before the sign, as in "$-1,234". The most negative row has a magnitude of
// 2^63, which does not fit in 64 signed bits, so the digits cannot come from simply negating the
// value.
INSTANTIATE_TEST_SUITE_P(
    Table, QnNumberLabelJump,
    ::testing::Values(JumpCase{"Plain", 1234567, false, false, "1234567"},
                      JumpCase{"Currency", 1234567, true, false, "1,234,567"},
                      JumpCase{"Zero", 0, true, false, "0"},
                      JumpCase{"NegativeWithSymbol", -1234, true, true, "$-1,234"},
                      JumpCase{"PlainWithSymbol", 42, false, true, "$42"},
                      JumpCase{"MostNegativeCurrency", kMin, true, false, "-9,223,372,036,854,775,808"},
                      JumpCase{"LargestPlain", kMax, false, false, "9223372036854775807"}),
    [](const ::testing::TestParamInfo<JumpCase>& test) { return std::string(test.param.name); });

TEST_F(QnNumberLabelTest, CountingToTheShownValueLeavesThePlaceholder)
{
    // The placeholder looks like a number but does not count as the shown value. That is still 0,
    // so a count to 0 has no distance to cover and writes no text.
    QnNumberLabel* label = makeLabel("999,999,999");
    label->setToNumber(0, true);
    // Five frames more than a whole count, so a write at the very end would be noticed too.
    frames(kCountFrames + 5);
    EXPECT_EQ(label->getString(), "999,999,999");
    EXPECT_FALSE(label->isCounting());
}

TEST_F(QnNumberLabelTest, CountsToAMillionInHalfASecond)
{
    QnNumberLabel* label = makeLabel();
    label->isCurrency = true;
    label->setToNumber(1000000, true);
    // Starting a count writes nothing by itself; the text first changes with a frame.
    EXPECT_EQ(label->getString(), "---");

    std::int64_t previous = 0;
    for (int frame = 1; frame < kCountFrames; ++frame) {
        // The loop variable hides the fixture's method of the same name, so the call needs this->.
        this->frame();
        const std::int64_t shown = label->getShownValue();
        EXPECT_GE(shown, previous) << "frame " << frame;
        // The bound is strict: the target may not show before the 30th frame.
        EXPECT_LT(shown, 1000000) << "frame " << frame;
        EXPECT_EQ(label->getString(), CodeUtility::getCurrencyString(shown)) << "frame " << frame;
        if (frame == kQuarterFrames) {
            // 15 of 30 frames are half the way. The tolerance of 2 leaves room for
            // single-precision progress and truncation.
            EXPECT_NEAR(static_cast<double>(shown), 500000, 2);
        }
        previous = shown;
    }
    // 29 frames have run here, and the next one ends the count.
    EXPECT_TRUE(label->isCounting());
    frame();
    EXPECT_EQ(label->getString(), "1,000,000");
    EXPECT_FALSE(label->isCounting());
    // Frames after the end must leave the final text alone.
    frames(10);
    EXPECT_EQ(label->getString(), "1,000,000");
}

TEST_F(QnNumberLabelTest, ANewValueMidCountRestartsFromTheShownValue)
{
    QnNumberLabel* label = makeLabel();
    label->setToNumber(1000000, true);
    frames(kQuarterFrames);
    const std::int64_t mid = label->getShownValue();
    // Makes sure the first count is well under way, so that a restart from the shown value differs
    // clearly from one that starts at 0 or at 1,000,000.
    ASSERT_GT(mid, 400000);

    label->setToNumber(0, true);
    frame();
    // One frame of a fresh half-second count from `mid` down to 0.
    EXPECT_NEAR(static_cast<double>(label->getShownValue()), static_cast<double>(mid) * 29 / 30, 2);
    // With the frame above this makes 29 of 30. About mid / 30 is left, roughly 16,667 for a mid
    // of 500,000, so the value is still above 0.
    frames(kCountFrames - 2);
    EXPECT_GT(label->getShownValue(), 0);
    frame();
    EXPECT_EQ(label->getString(), "0");
    EXPECT_FALSE(label->isCounting());
}

TEST_F(QnNumberLabelTest, AJumpMidCountEndsTheCount)
{
    QnNumberLabel* label = makeLabel();
    label->setToNumber(1000, true);
    frames(5);
    label->setToNumber(77, false);
    EXPECT_EQ(label->getString(), "77");
    EXPECT_FALSE(label->isCounting());
    // A count that was still running would reach 1000 within these frames and overwrite the 77.
    frames(kCountFrames);
    EXPECT_EQ(label->getString(), "77");
}

TEST_F(QnNumberLabelTest, EveryStepRefitsTheFont)
{
    QnNumberLabel* label = QnNumberLabel::create("0", "Sans", 10, Size{30, 12}, TextHAlignment::Right);
    scene->addChild(label);
    label->autoSizeToFit(5);
    label->isCurrency = true;
    // A single digit fits the 30 wide box, so the font keeps its full size.
    EXPECT_EQ(label->getFontSize(), 10);
    label->setToNumber(1000000, true);
    frames(kCountFrames);
    // "1,000,000" is 45 wide at 10: trunc(10 x 30 / 45.5) = 6.
    EXPECT_EQ(label->getFontSize(), 6);
    // The size returns to 10 and does not stay at 6, so each fit must start from the size given at
    // creation and not from the last shrunken one.
    label->setToNumber(7, false);
    EXPECT_EQ(label->getFontSize(), 10);
}

struct ExtremeCase {
    const char* name;
    std::int64_t start;
    std::int64_t target;
};

class QnNumberLabelExtremes : public QnNumberLabelTest, public ::testing::WithParamInterface<ExtremeCase> {};

// The distance between the ends can be as large as 2^64 - 1, more than a signed 64-bit value
// holds. An overflow on the way would show as a value outside the ends or as a step backwards.
TEST_P(QnNumberLabelExtremes, CountsWithinTheEndsAndEndsOnTheTarget)
{
    const ExtremeCase& c = GetParam();
    QnNumberLabel* label = makeLabel();
    // The jump makes the start the shown value, and the count in the next call sets out from
    // there.
    label->setToNumber(c.start, false);
    label->setToNumber(c.target, true);
    const std::int64_t low = std::min(c.start, c.target);
    const std::int64_t high = std::max(c.start, c.target);
    std::int64_t previous = c.start;
    for (int frame = 1; frame < kCountFrames; ++frame) {
        this->frame();
        const std::int64_t shown = label->getShownValue();
        // The bounds include both ends, unlike in the count to a million: NearMaxStep has no value
        // between its start and its target.
        EXPECT_GE(shown, low) << "frame " << frame;
        EXPECT_LE(shown, high) << "frame " << frame;
        if (c.target > c.start) {
            EXPECT_GE(shown, previous) << "frame " << frame;
        } else {
            EXPECT_LE(shown, previous) << "frame " << frame;
        }
        previous = shown;
    }
    frame();
    // The last frame must give the target exactly, although single precision cannot hold a value
    // such as 2^63 - 1.
    EXPECT_EQ(label->getShownValue(), c.target);
    EXPECT_EQ(label->getString(), std::to_string(c.target));
}

// MinToZero and MinusOneToMax cover a distance of 2^63, one more than the signed maximum, while
// ZeroToMax just fits with 2^63 - 1.
INSTANTIATE_TEST_SUITE_P(
    Table, QnNumberLabelExtremes,
    ::testing::Values(ExtremeCase{"MinToMax", kMin, kMax}, ExtremeCase{"MaxToMin", kMax, kMin},
                      ExtremeCase{"MinToZero", kMin, 0}, ExtremeCase{"ZeroToMax", 0, kMax},
                      ExtremeCase{"MinusOneToMax", -1, kMax}, ExtremeCase{"MaxToMinusOne", kMax, -1},
                      ExtremeCase{"NearMaxStep", kMax - 1, kMax}),
    [](const ::testing::TestParamInfo<ExtremeCase>& test) { return std::string(test.param.name); });

struct StepCase {
    const char* name;
    std::int64_t start;
    std::int64_t target;
    float progress;
    std::int64_t expected;
};

// countedValue is static and works on its arguments alone, so these rows need neither a scene nor
// the widget fixture.
class QnNumberLabelStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(QnNumberLabelStep, SinglePrecisionTruncatedAndClamped)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(QnNumberLabel::countedValue(c.start, c.target, c.progress), c.expected);
}

// MaxStartRoundsBeyond has no progress at all and still needs care: as a float its start becomes
// 2^63, one past the largest value, and must come back as kMax.
INSTANTIATE_TEST_SUITE_P(
    Table, QnNumberLabelStep,
    ::testing::Values(StepCase{"Start", 0, 1000000, 0.0f, 0}, StepCase{"Half", 0, 1000000, 0.5f, 500000},
                      StepCase{"TruncatesPositive", 0, 10, 0.39f, 3},
                      StepCase{"TruncatesTowardZero", 0, -10, 0.39f, -3},
                      StepCase{"Down", 1000, 0, 0.25f, 750},
                      // Single precision holds 1,000,000,001 as 1e9, below both ends: clamped to the start.
                      StepCase{"ClampedToTheStart", 1000000001, 1000000002, 0.5f, 1000000001},
                      // -2^63 + 2^64 x 0.5 = 0.
                      StepCase{"OppositeExtremesHalfway", kMin, kMax, 0.5f, 0},
                      // 2^63 is beyond the range: saturated, then the target.
                      StepCase{"OppositeExtremesFull", kMin, kMax, 1.0f, kMax},
                      StepCase{"MaxStartRoundsBeyond", kMax, kMin, 0.0f, kMax},
                      StepCase{"MinStart", kMin, kMax, 0.0f, kMin}),
    [](const ::testing::TestParamInfo<StepCase>& test) { return std::string(test.param.name); });

} // namespace
