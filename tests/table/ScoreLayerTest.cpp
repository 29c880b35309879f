// The score plates: where each hand's plate stands, what a plate shows, finding, splitting and clearing them.
#include "TableArtFixture.h"

#include "data/GameData.h"
#include "engine/node/Node.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"
#include "toolkit/LayoutUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace score_layer_test {

using table_art_test::CaseName;
using table_art_test::TableArtFixture;
using test_support::PrintTo;

// The halves added to a point are 20 and 12. They differ and neither is zero, so a point that left
// out the bonus or mixed up the axes would miss its expected value.
constexpr float kBonusWidth = 40;
constexpr float kBonusHeight = 24;

class ScoreLayerTest : public TableArtFixture {
protected:
    // The bonus sizes are shared static values, so they are written before openTable(): a plate
    // point worked out while the table opens or later then includes them.
    void SetUp() override
    {
        TableArtFixture::SetUp();
        LayoutUtility::nScreen_Bonus_Width = kBonusWidth;
        LayoutUtility::nScreen_Bonus_Height = kBonusHeight;
        openTable();
    }

    // Counts the container's children whatever their seat or hand, so a duplicate or leftover
    // plate shows up here even when a lookup would not return it.
    std::size_t plateCount() { return scores().getContainer()->getChildrenCount(); }

    /// A plate of that hand showing the totals, made as the cards layer makes it.
    ScoreSet& plate(int seat, int hand, int bigger, int smaller)
    {
        // Needs a seat and hand in range, because the lookup gives null for others, such as seat 4
        // or hand 2. A second call for the same hand returns the existing plate and overwrites its
        // totals.
        ScoreSet* set = scores().readScoreSetByInfo(seat, hand, true);
        EXPECT_NE(set, nullptr);
        set->setScore(bigger, smaller);
        return *set;
    }
};

// ---- Points ----

struct PointCase {
    const char* name;
    int seat;
    int hand;
    bool split;
    // The expected point before the bonus halves are added.
    engine::Point design;
};

class ScorePlatePoints : public ScoreLayerTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ScorePlatePoints, StandAtTheSeatsPointWithTheBonusHalves)
{
    const PointCase& c = GetParam();
    // The table also holds seats such as -1, which the cast would turn into a huge index, so a
    // flag is written only for a player seat.
    if (GameData::isPlayerSeat(c.seat)) data().splitFlags[static_cast<std::size_t>(c.seat)] = c.split;
    const engine::Point point = scores().getScorePosition(c.seat, c.hand);
    // Seat0SplitSecond, for example, expects 20 + 306 = 326 across and 12 + 142.5 = 154.5 up.
    EXPECT_DOUBLE_EQ(point.x, kBonusWidth / 2 + c.design.x);
    EXPECT_DOUBLE_EQ(point.y, kBonusHeight / 2 + c.design.y);
}

// Without a split both hands share one point. With it the first hand moves right and the second
// left: seat 0 goes from 350 to 364 and 306. The dealer and seats outside the table share one
// point, whatever the hand.
const PointCase kPointCases[] = {
    {"Seat0", 0, 0, false, {350, 133.5}},
    {"Seat0SecondHandUnsplit", 0, 1, false, {350, 133.5}},
    {"Seat0SplitFirst", 0, 0, true, {364, 135}},
    {"Seat0SplitSecond", 0, 1, true, {306, 142.5}},
    {"Seat1", 1, 0, false, {209, 125}},
    {"Seat1SplitFirst", 1, 0, true, {220, 122.5}},
    {"Seat1SplitSecond", 1, 1, true, {161, 130}},
    {"Seat2", 2, 0, false, {64, 133.5}},
    {"Seat2SplitFirst", 2, 0, true, {81, 135}},
    {"Seat2SplitSecond", 2, 1, true, {23, 142.5}},
    {"Dealer", 3, 0, false, {204, 202.5}},
    {"DealerSecondHand", 3, 1, false, {204, 202.5}},
    {"SeatAboveTheDealer", 7, 1, false, {204, 202.5}},
    {"NegativeSeat", -1, 0, false, {204, 202.5}},
};
INSTANTIATE_TEST_SUITE_P(Seats, ScorePlatePoints, ::testing::ValuesIn(kPointCases), CaseName{});

TEST_F(ScoreLayerTest, SplitFlagOfAnotherSeatMovesNoPlate)
{
    // Only seat 1 is split, so the second hand of seat 0 must stay at 20 + 350 = 370. A lookup
    // that read the wrong flag would answer with 306 in place of 350.
    data().splitFlags[1] = true;
    const engine::Point point = scores().getScorePosition(0, 1);
    EXPECT_DOUBLE_EQ(point.x, kBonusWidth / 2 + 350);
    EXPECT_DOUBLE_EQ(point.y, kBonusHeight / 2 + 133.5);
}

using ScoreLayerAloneTest = TableArtFixture;

// This alias is the bare fixture, so the openTable() call in ScoreLayerTest::SetUp does not run
// and the layer is created on its own.
TEST_F(ScoreLayerAloneTest, PlatePointsAreTheOriginWithoutATableLayer)
{
    // With a width of 40, a layer that still added the bonus half would answer 20, so a result of
    // 0 shows that the whole sum is skipped.
    LayoutUtility::nScreen_Bonus_Width = kBonusWidth;
    ScoreLayer* layer = ScoreLayer::create();
    ASSERT_NE(layer, nullptr);
    for (int seat : {0, 1, 2, 3}) {
        const engine::Point point = layer->getScorePosition(seat, 0);
        EXPECT_EQ(point.x, 0) << seat;
        EXPECT_EQ(point.y, 0) << seat;
    }
}

// ---- One plate ----

TEST_F(ScoreLayerTest, PlateIsANineSlicePictureUnderABlackBoldLabel)
{
    ScoreSet* set = scores().readScoreSetByInfo(1, 0, true);
    ASSERT_NE(set, nullptr);
    const auto plates = childrenOf<engine::Scale9Sprite>(*set);
    const auto labels = childrenOf<engine::Label>(*set);
    ASSERT_EQ(plates.size(), 1u);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(plates[0]->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->spriteFrameByName("game_bg_card_point.png"));
    EXPECT_EQ(plates[0]->getPreferredSize(), (engine::Size{35, 16}));
    // The lower order draws the picture first; the other way round it would cover the text.
    EXPECT_LT(plates[0]->getZOrder(), labels[0]->getZOrder());
    EXPECT_EQ(labels[0]->getString(), "0");
    EXPECT_EQ(labels[0]->getFontName(), "Sans:Bold");
    EXPECT_EQ(labels[0]->getFontSize(), 12);
    EXPECT_EQ(labels[0]->getColor(), engine::colors::black);
    EXPECT_EQ(set->getScoreText(), "0");
    EXPECT_TRUE(set->isCascadeOpacityEnabled());
}

struct TextCase {
    const char* name;
    int bigger;
    int smaller;
    const char* text;
};

class ScorePlateTexts : public ScoreLayerTest, public ::testing::WithParamInterface<TextCase> {};

// A smaller total of 0 means there is no second total, and the bigger one stands alone: 17 and 7
// give "7/17", 20 and 0 give "20".
TEST_P(ScorePlateTexts, ShowTheSmallerTotalFirstWhenThereAreTwo)
{
    const TextCase& c = GetParam();
    ScoreSet& set = plate(0, 0, c.bigger, c.smaller);
    EXPECT_EQ(set.getScoreText(), c.text);
    EXPECT_EQ(set.getBiggerScore(), c.bigger);
    EXPECT_EQ(set.getSmallerScore(), c.smaller);
}

const TextCase kTextCases[] = {
    {"SoftSeventeen", 17, 7, "7/17"},
    {"Twenty", 20, 0, "20"},
    {"PairOfAces", 12, 2, "2/12"},
    {"Bust", 24, 0, "24"},
};
INSTANTIATE_TEST_SUITE_P(Totals, ScorePlateTexts, ::testing::ValuesIn(kTextCases), CaseName{});

TEST_F(ScoreLayerTest, ScoreStringReplacesTheTextAndKeepsTheTotals)
{
    ScoreSet& set = plate(0, 0, 21, 11);
    // Only the shown text changes. The totals stay readable, so code that needs the hand's value
    // must not parse the text.
    set.setScoreString("BJ");
    EXPECT_EQ(set.getScoreText(), "BJ");
    EXPECT_EQ(set.getBiggerScore(), 21);
    EXPECT_EQ(set.getSmallerScore(), 11);
}

TEST_F(ScoreLayerTest, DelayedStringShowsTheBiggerTotalAloneHalfASecondLater)
{
    ScoreSet& set = plate(2, 0, 17, 7);
    set.setScoreStringWithDelay(0.5);
    // Half a second is 30 frames of 1/60 s: after 29 the old text still stands, and the next frame
    // changes it.
    frames(29);
    EXPECT_EQ(set.getScoreText(), "7/17");
    frame();
    EXPECT_EQ(set.getScoreText(), "17");
}

// ---- Finding plates ----

TEST_F(ScoreLayerTest, ReadingMakesAMissingPlateOnlyWhenAsked)
{
    // With false the call is a pure lookup: it returns null and leaves the container empty.
    EXPECT_EQ(scores().readScoreSetByInfo(1, 0, false), nullptr);
    EXPECT_EQ(plateCount(), 0u);

    // Making a plate also adds it to the container, stores its seat and hand for later lookups and
    // places it at that hand's point.
    ScoreSet* made = scores().readScoreSetByInfo(1, 0, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), scores().getContainer());
    EXPECT_EQ(made->getPlayerPos(), 1);
    EXPECT_EQ(made->getScoreIdx(), 0);
    EXPECT_EQ(made->getPosition(), scores().getScorePosition(1, 0));

    // Once the plate exists the last argument makes no difference: both calls return the same
    // object, while the other hand of the seat still has none.
    EXPECT_EQ(scores().readScoreSetByInfo(1, 0, false), made);
    EXPECT_EQ(scores().readScoreSetByInfo(1, 0, true), made);
    EXPECT_EQ(scores().readScoreSetByInfo(1, 1, false), nullptr);
    EXPECT_EQ(plateCount(), 1u);
}

TEST_F(ScoreLayerTest, ReadingTakesTheLastPlateOfTheHand)
{
    // Both plates are built by hand, since readScoreSetByInfo() would return the first one instead
    // of making a duplicate. When two match, the one added later wins.
    ScoreSet* first = ScoreSet::create();
    ScoreSet* second = ScoreSet::create();
    first->setScoreInfo(0, 1);
    second->setScoreInfo(0, 1);
    scores().getContainer()->addChild(first);
    scores().getContainer()->addChild(second);
    EXPECT_EQ(scores().readScoreSetByInfo(0, 1, false), second);
}

TEST_F(ScoreLayerTest, NoPlateIsMadeForASeatOrHandOutOfRange)
{
    // Each pair has just one value out of range, so seat and hand are checked separately. This is
    // stricter than getScorePosition(), which answers with the dealer's point for seat -1.
    for (auto [seat, hand] : {std::pair{4, 0}, {-1, 0}, {0, 2}, {1, -1}}) {
        EXPECT_EQ(scores().readScoreSetByInfo(seat, hand, true), nullptr) << seat << " " << hand;
    }
    EXPECT_EQ(plateCount(), 0u);
}

TEST_F(ScoreLayerTest, RemovingTakesEveryPlateAtOnce)
{
    plate(0, 0, 12, 0);
    plate(3, 0, 17, 0);
    // The dealer's plate goes along with the player's, and no frame runs before the count, so
    // removal does not wait for an action.
    scores().removeAllScoreSet();
    EXPECT_EQ(plateCount(), 0u);
    EXPECT_EQ(scores().readScoreSetByInfo(0, 0, false), nullptr);
}

// ---- Splitting ----

struct SplitCase {
    const char* name;
    int bigger;
    int smaller;
    const char* half;
};

class ScorePlateSplits : public ScoreLayerTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ScorePlateSplits, GiveEachHandHalfTheTotal)
{
    const SplitCase& c = GetParam();
    plate(1, 0, c.bigger, c.smaller);
    // The flag must be set before the split, because getScorePosition() gives both hands the same
    // point until then.
    data().splitFlags[1] = true;
    scores().splitScoreByPos(1);

    ScoreSet* first = scores().readScoreSetByInfo(1, 0, false);
    ScoreSet* second = scores().readScoreSetByInfo(1, 1, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getScoreText(), c.half);
    EXPECT_EQ(second->getScoreText(), c.half);
    // The smaller total is cleared on both plates; a value left there would bring back the
    // two-part text.
    EXPECT_EQ(first->getSmallerScore(), 0);
    EXPECT_EQ(second->getSmallerScore(), 0);
    EXPECT_EQ(plateCount(), 2u);
}

// Aces and sixes both have 12 as the bigger total but split differently: with a smaller total of 2
// the half is 2 / 2 = 1, without one it is 12 / 2 = 6. An odd 17 gives 8 by whole-number division.
const SplitCase kSplitCases[] = {
    {"PairOfAces", 12, 2, "1"},  {"PairOfSixes", 12, 0, "6"},        {"PairOfEights", 16, 0, "8"},
    {"PairOfTens", 20, 0, "10"}, {"OddTotalRoundsDown", 17, 0, "8"},
};
INSTANTIATE_TEST_SUITE_P(Totals, ScorePlateSplits, ::testing::ValuesIn(kSplitCases), CaseName{});

TEST_F(ScoreLayerTest, SplitPlatesSlideFromTheOldPointToTheirHandsInSixTenths)
{
    ScoreSet& old = plate(0, 0, 16, 0);
    // Copied before the split, because the old plate becomes the first hand's and moves away. The
    // new plate must start on this same point.
    const engine::Point start = old.getPosition();
    data().splitFlags[0] = true;
    scores().splitScoreByPos(0);
    ScoreSet* second = scores().readScoreSetByInfo(0, 1, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPosition(), start);

    // Six tenths of a second are 36 frames: after 35 both plates are still on their way, and one
    // more frame puts them exactly on their points.
    frames(35);
    EXPECT_NE(old.getPosition(), scores().getScorePosition(0, 0));
    EXPECT_NE(second->getPosition(), scores().getScorePosition(0, 1));
    frame();
    EXPECT_EQ(old.getPosition(), scores().getScorePosition(0, 0));
    EXPECT_EQ(second->getPosition(), scores().getScorePosition(0, 1));
}

TEST_F(ScoreLayerTest, SplittingCancelsTheSeatsPendingTotal)
{
    ScoreSet& old = plate(2, 0, 16, 0);
    // Left running, this delayed change would replace the halved text with the bigger total after
    // the split. Advancing a full second goes well past its half second, so "8" shows that it was
    // dropped.
    old.setScoreStringWithDelay(0.5);
    data().splitFlags[2] = true;
    scores().splitScoreByPos(2);
    advance(1.0);
    EXPECT_EQ(old.getScoreText(), "8");
}

TEST_F(ScoreLayerTest, SplittingASeatWithoutAPlateMakesNone)
{
    plate(0, 0, 16, 0);
    // Seat 0 has a plate and seat 1 has none, so the count of 1 shows that the split neither made
    // plates for seat 1 nor touched its neighbour.
    scores().splitScoreByPos(1);
    EXPECT_EQ(plateCount(), 1u);
    EXPECT_EQ(scores().readScoreSetByInfo(1, 1, false), nullptr);
}

} // namespace score_layer_test
