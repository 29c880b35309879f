// Where stacks stand, and how throwing, reading and removing change the felt.
#include "ChipTestSupport.h"

#include "support/CaseNames.h"

#include "data/GameData.h"
#include "table/ChipsLayer.h"
#include "table/GameLayer.h"
#include "toolkit/AutoSizeLabel.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/MoneyUtility.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/sound/RecordingSoundEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using chip_test::pointsMatch;
using test_support::PrintTo;

class ChipsPlacement : public chip_test::ChipsTable {};

struct ChipStackPointCase {
    const char* name;
    int seat;
    int index;
    // While this is false the index makes no difference. When it is true, index 0 takes the first
    // point and the other indexes tried, 1, 7 and -1, take the second.
    bool split;
    /// In the 432 x 288 design space, before the bonus.
    engine::Point design;
};

const ChipStackPointCase kChipStackPointCases[] = {
    {"seat0_whole", 0, 0, false, {357, 118}},
    {"seat0_whole_any_index", 0, 1, false, {357, 118}},
    {"seat0_split_first", 0, 0, true, {373.5, 119}},
    {"seat0_split_second", 0, 1, true, {313, 126}},
    {"seat0_split_other_index", 0, 7, true, {313, 126}},
    {"seat1_whole", 1, 0, false, {218.5, 108}},
    {"seat1_split_first", 1, 0, true, {230, 108}},
    {"seat1_split_second", 1, 1, true, {169.5, 114.3}},
    {"seat2_whole", 2, 0, false, {78.5, 118}},
    {"seat2_split_first", 2, 0, true, {91, 119}},
    {"seat2_split_second", 2, -1, true, {31, 126}},
};

class ChipsStackPoint : public chip_test::ChipsTable,
                        public testing::WithParamInterface<ChipStackPointCase> {};

// Half of the 40 x 20 bonus moves a point by (20, 10), so seat 0 with a whole hand stands at (377,
// 128) instead of (357, 118).
TEST_P(ChipsStackPoint, IsTheSeatsPointPlusHalfTheBonus)
{
    const ChipStackPointCase& c = GetParam();
    LayoutUtility::nScreen_Bonus_Width = 40;
    LayoutUtility::nScreen_Bonus_Height = 20;
    data().splitFlags[static_cast<std::size_t>(c.seat)] = c.split;
    EXPECT_TRUE(pointsMatch(chips().getChipPosition(c.seat, c.index), c.design + engine::Point{20, 10}));
}

INSTANTIATE_TEST_SUITE_P(Seats, ChipsStackPoint, testing::ValuesIn(kChipStackPointCases),
                         [](const testing::TestParamInfo<ChipStackPointCase>& test) {
                             return test.param.name;
                         });

TEST_F(ChipsPlacement, TheDealerAndEverySeatNumberOutsideTheTableStandAtTheTopEdge)
{
    // The bonus is set to show that it has no part in the dealer's point, which follows from the
    // visible size alone.
    LayoutUtility::nScreen_Bonus_Width = 40;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point dealer{visible.width / 2 - 25, visible.height};
    // Seat 3 is the dealer. The others must fall back to the same point and not be used to look up
    // a seat's place or split flag.
    for (const int seat : {3, -1, 4, 99, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(seat);
        for (const int index : {0, 1})
            EXPECT_TRUE(pointsMatch(chips().getChipPosition(seat, index), dealer));
    }
}

// The offset belongs to the stack's type, and getChipPosition() knows only seat and hand, so
// callers have to add it themselves. Before the bonus, a whole hand at (78.5, 118) puts its
// insurance at (78.5, 196).
TEST_F(ChipsPlacement, AnInsuranceStakeStands78PointsAboveTheHand)
{
    chips().throwChip(2, 0, 100, ChipSet::kInsuranceStake, 0, 0);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_TRUE(pointsMatch(sets()[0]->getPosition(), chips().getChipPosition(2, 0) + engine::Point{0, 78}));
    EXPECT_EQ(sets()[0]->getChipsType(), ChipSet::kInsuranceStake);
}

// Throwing onto an existing stake builds a new stack of 1000 + 1000 and drops the old one. A
// pointer taken before the throw is therefore stale; this test may look at the old stack only
// because it owns a reference.
TEST_F(ChipsPlacement, ADoubleReplacesTheStakeByOneHoldingTheSum)
{
    engine::RefPtr<ChipSet> first = bet(0, 1000);
    chips().throwChip(0, 0, 1000, ChipSet::kHandStake, 0, 0);

    ASSERT_EQ(sets().size(), 1u);
    ChipSet* stake = sets()[0];
    EXPECT_EQ(first->getParent(), nullptr) << "the first stack is gone";
    EXPECT_EQ(stake->getChipsMoney(), 2000);
    EXPECT_EQ(stake->getMoneyLabel()->getString(), MoneyUtility::getSimpleMoneyString(2000));
    EXPECT_EQ(stake->getChipsType(), ChipSet::kHandStake);
    EXPECT_EQ(stake->getChipsSetIdx(), 0);
    EXPECT_EQ(stake->getZOrder(), 9);
    EXPECT_TRUE(pointsMatch(stake->getPosition(), chips().getChipPosition(0, 0)));
}

struct ChipThrowCase {
    const char* name;
    int seat;
    int index;
    ChipSet::ChipType type;
    std::size_t stacks;
    // Amount of the stake at seat 1, hand 0 once 50 has been thrown: 150 if the throw matched it,
    // otherwise still 100.
    std::int64_t stakeAfter;
};

// On a table where seat 1 has a stake of 100 in hand 0.
const ChipThrowCase kChipThrowCases[] = {
    {"same_seat_type_and_hand", 1, 0, ChipSet::kHandStake, 1, 150},
    {"other_seat", 2, 0, ChipSet::kHandStake, 2, 100},
    {"other_type", 1, 0, ChipSet::kInsuranceStake, 2, 100},
    {"other_hand", 1, 1, ChipSet::kHandStake, 2, 100},
};

class ChipsThrow : public chip_test::ChipsTable, public testing::WithParamInterface<ChipThrowCase> {};

TEST_P(ChipsThrow, ReplacesOnlyTheStackOfTheSameSeatTypeAndHand)
{
    const ChipThrowCase& c = GetParam();
    bet(1, 100);
    chips().throwChip(c.seat, c.index, 50, c.type, 0, 0);
    EXPECT_EQ(sets().size(), c.stacks);
    // readChipSet() would not do here. It returns the last stack of a hand whatever its type,
    // which in the other_type case is the insurance, so the search compares seat, hand and type.
    ChipSet* handStake = nullptr;
    for (ChipSet* set : sets()) {
        if (set->getPlayerPos() == 1 && set->getChipsSetIdx() == 0 &&
            set->getChipsType() == ChipSet::kHandStake)
            handStake = set;
    }
    ASSERT_TRUE(handStake);
    EXPECT_EQ(handStake->getChipsMoney(), c.stakeAfter);
}

INSTANTIATE_TEST_SUITE_P(Throws, ChipsThrow, testing::ValuesIn(kChipThrowCases),
                         [](const testing::TestParamInfo<ChipThrowCase>& test) { return test.param.name; });

// Adding the two amounts directly would overflow a signed 64-bit integer, which is undefined in
// C++. The sum has to stop at the maximum instead.
TEST_F(ChipsPlacement, SumsOfHugeStakesHoldAtTheLargestAmount)
{
    constexpr std::int64_t kHugeStake = std::numeric_limits<std::int64_t>::max();
    bet(0, kHugeStake);
    chips().throwChip(0, 0, kHugeStake, ChipSet::kHandStake, 0, 0);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0]->getChipsMoney(), kHugeStake);
}

TEST_F(ChipsPlacement, NoChipSoundWhileTheLoadingViewIsUp)
{
    // The silence means something only while the loading view is still up, so that is checked
    // first.
    ASSERT_FALSE(table().getRemovedLoadingView());
    bet(0, 100);
    // Casting to a reference throws if another sound engine is installed, which fails the test
    // instead of leaving a null pointer.
    auto& sound = dynamic_cast<engine::RecordingSoundEngine&>(engine::getSoundEngine());
    EXPECT_TRUE(sound.effects().empty());
}

// Hand stake and insurance share a seat and hand. The later stack wins, so the read gives the 40
// of insurance and not the 100 staked; code that needs a certain type has to check it.
TEST_F(ChipsPlacement, ReadingFindsTheLastStackOfTheHandWhateverItsType)
{
    bet(1, 100);
    chips().throwChip(1, 0, 40, ChipSet::kInsuranceStake, 0, 0);
    ChipSet* read = chips().readChipSet(1, 0);
    EXPECT_EQ(read->getChipsType(), ChipSet::kInsuranceStake);
    EXPECT_EQ(read->getChipsMoney(), 40);
    EXPECT_EQ(sets().size(), 2u);
}

TEST_F(ChipsPlacement, ReadingAMissingStakeCreatesAnEmptyOneAtTheHand)
{
    // Without the split, hand 1 of seat 0 would stand on the same point as hand 0, and the
    // position check could not tell them apart.
    data().splitFlags[0] = true;
    for (const auto& [seat, index] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{-4, 0}}) {
        SCOPED_TRACE(seat);
        ChipSet* read = chips().readChipSet(seat, index);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getPlayerPos(), seat);
        EXPECT_EQ(read->getChipsSetIdx(), index);
        EXPECT_EQ(read->getChipsMoney(), 0);
        EXPECT_EQ(read->getChipsType(), ChipSet::kHandStake);
        // A stack made by reading lies at order 0, while a thrown one gets 9.
        EXPECT_EQ(read->getZOrder(), 0);
        EXPECT_TRUE(pointsMatch(read->getPosition(), chips().getChipPosition(seat, index)));
        // The new stack joins the layer at once, so repeated reads give the same object and do not
        // pile up empty stakes.
        EXPECT_EQ(chips().readChipSet(seat, index), read) << "a second read finds it";
    }
}

TEST_F(ChipsPlacement, CheckingFindsAStackOfAnyTypeInThatHandOnly)
{
    chips().throwChip(2, 0, 40, ChipSet::kInsuranceStake, 0, 0);
    EXPECT_TRUE(chips().checkChipSet(2, 0));
    EXPECT_FALSE(chips().checkChipSet(2, 1));
    EXPECT_FALSE(chips().checkChipSet(1, 0));
}

TEST_F(ChipsPlacement, RemovingOneStackLeavesTheOthers)
{
    ChipSet* first = bet(0, 100);
    bet(1, 200);
    // Null and a stack that was never added to this layer are both ignored, and the two real
    // stacks stay.
    chips().removeChipSet(nullptr);
    ChipSet* stray = ChipSet::create();
    chips().removeChipSet(stray);
    EXPECT_EQ(sets().size(), 2u);

    chips().removeChipSet(first);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0]->getPlayerPos(), 1);
}

TEST_F(ChipsPlacement, RemovingAllClearsTheFeltAtOnceEvenMidFlight)
{
    bet(0, 100);
    bet(1, 200);
    chips().throwChip(3, 0, 100, ChipSet::kDealerPayout, 1, 0);
    // Half of the payout's 0.5 s flight. The second that follows the clearing would bring up
    // anything the flight still tried to do on landing.
    advance(0.25);
    chips().removeAllChipSet();
    EXPECT_TRUE(sets().empty());
    advance(1.0);
    EXPECT_TRUE(sets().empty());
}

// Has a chips layer but no game layer, so calls that need the table's data must manage without it.
class ChipsWithoutTable : public testing_support::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        layer = ChipsLayer::create();
    }
    // Not owned here. The autorelease pool holds the layer until the next frame, so a test that
    // runs frames must keep its own reference or stop using this pointer.
    ChipsLayer* layer = nullptr;
};

TEST_F(ChipsWithoutTable, PointsAreTheOriginAndNothingIsThrownSplitOrPaid)
{
    ASSERT_EQ(GameLayer::gameLayer(), nullptr);
    ASSERT_EQ(ChipsLayer::chipsLayer(), layer);
    LayoutUtility::nScreen_Bonus_Width = 40;
    // Even with a bonus set the answer is the plain origin, as no seat point is worked out without
    // a table.
    EXPECT_TRUE(pointsMatch(layer->getChipPosition(0, 0), {0, 0}));
    EXPECT_TRUE(pointsMatch(layer->getChipPosition(3, 0), {0, 0}));

    layer->throwChip(0, 0, 100, ChipSet::kHandStake, 0, 0);
    EXPECT_TRUE(layer->chipSets().empty());

    ChipSet* read = layer->readChipSet(0, 0);
    ASSERT_TRUE(read) << "reading never fails";
    // Reading makes a stack even without a table. Turning it into insurance gives
    // winInsuranceChip() something to find, so the missing table is what has to stop it.
    layer->readChipSet(0, 0)->setChipsType(ChipSet::kInsuranceStake);
    layer->splitChipSetByPos(0);
    layer->winInsuranceChip(0, 300);
    EXPECT_EQ(layer->chipSets().size(), 1u);
    // Neither the layer nor the stack may be left with an action, since one would start moving
    // chips on a later frame.
    EXPECT_EQ(layer->numberOfRunningActions() + read->numberOfRunningActions(), 0u);
}

TEST_F(ChipsWithoutTable, TheLayerIsTheInstanceOnlyWhileItLives)
{
    {
        // When this reference ends at the closing brace the pool still holds the layer, so the
        // layer is destroyed in the following frame and not at the brace.
        engine::RefPtr<ChipsLayer> held = layer;
        EXPECT_EQ(ChipsLayer::chipsLayer(), layer);
    }
    frame(); // the pool lets go of the layer
    EXPECT_EQ(ChipsLayer::chipsLayer(), nullptr);
}

} // namespace
