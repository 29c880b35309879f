// Stacks in motion: payouts landing on stakes, splits, settling, surrender and the round-end sweep.
#include "ChipTestSupport.h"

#include "support/CaseNames.h"

#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "table/ChipsLayer.h"
#include "table/PlayersLayer.h"
#include "toolkit/AutoSizeLabel.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using chip_test::midpoint;
using chip_test::pointsMatch;
using test_support::PrintTo;

// Each test starts a move, steps the clock with advance() to just before a deadline and again to
// the deadline itself, and checks the stacks on both sides of it. The helpers supply the points
// where moves end and the number of refresh notices posted so far.
class ChipsMoves : public chip_test::ChipsTable {
protected:
    engine::Point seatPoint(int seat) { return players().getPlayerPointByPos(seat); }
    // Lost stakes leave through this point. It is not where the dealer's stacks stand, which is 25
    // points further left on the same edge.
    engine::Point topEdgeCentre()
    {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        return {visible.width / 2, visible.height};
    }
    std::size_t refreshes() { return posts().count(notification_names::NotifyUpdateUIBetChipImage); }
};

// The payout flies for 0.5 s and then vanishes into the stake it was aimed at. The stake keeps its
// own object and only its amount changes, so pointers to it stay good across a merge.
TEST_F(ChipsMoves, ADealerPayoutLandsOnTheStakeAfterHalfASecond)
{
    ChipSet* stake = bet(1, 100);
    // The first two arguments say where the stack starts, seat 3 being the dealer. For a payout
    // the last two name the seat and hand it flies to, here seat 1, hand 0.
    chips().throwChip(3, 0, 150, ChipSet::kDealerPayout, 1, 0);
    ASSERT_EQ(sets().size(), 2u);
    // The owning pointer keeps the payout alive after the layer drops it, so its missing parent
    // can still be checked at the end.
    engine::RefPtr<ChipSet> payout = sets()[1];
    EXPECT_EQ(payout->getPlayerPos(), 3);
    EXPECT_EQ(payout->getChipsType(), ChipSet::kDealerPayout);
    EXPECT_EQ(payout->getZOrder(), 9);
    const engine::Point from = chips().getChipPosition(3, 0);
    EXPECT_TRUE(pointsMatch(payout->getPosition(), from));
    frame();
    EXPECT_EQ(payout->getChildrenCount(), 1u) << "it flies as a bare chip";

    // One frame has already run, so it is taken off to stop at exactly 0.25 s, half of the flight
    // and so half of the way.
    advance(0.25 - testing_support::kFrameSeconds);
    EXPECT_TRUE(pointsMatch(payout->getPosition(), midpoint(from, stake->getPosition())));
    advance(0.49 - 0.25);
    EXPECT_EQ(stake->getChipsMoney(), 100);
    EXPECT_TRUE(payout->getParent());
    advance(0.01);
    EXPECT_EQ(payout->getParent(), nullptr);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0], stake);
    // 100 staked plus 150 paid. The sum appears on landing, as the stake still held 100 at 0.49 s.
    EXPECT_EQ(stake->getChipsMoney(), 250);
    EXPECT_EQ(stake->getChipsType(), ChipSet::kHandStake);
}

// The target is found by seat and hand, whatever its type. The insurance stack of 40 at seat 2,
// hand 1 takes the 60 and ends as a hand stake of 100.
TEST_F(ChipsMoves, TheMergedStakeBecomesAHandStakeWhateverItWas)
{
    chips().throwChip(2, 1, 40, ChipSet::kInsuranceStake, 0, 0);
    chips().throwChip(3, 0, 60, ChipSet::kDealerPayout, 2, 1);
    advance(0.5);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0]->getChipsType(), ChipSet::kHandStake);
    EXPECT_EQ(sets()[0]->getChipsMoney(), 100);
}

// With no stack at the target no flight begins, and the payout stays at the dealer's point. The
// round-end sweep skips seat 3, so removeAllChipSet() is what takes such a stack off the felt.
TEST_F(ChipsMoves, APayoutWithoutAStakeWaitsAtTheDealerUntilTheTableIsCleared)
{
    chips().throwChip(3, 0, 150, ChipSet::kDealerPayout, 0, 0);
    advance(1.0);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_TRUE(pointsMatch(sets()[0]->getPosition(), chips().getChipPosition(3, 0)));
    chips().removeUnusedChip();
    advance(1.0);
    EXPECT_EQ(sets().size(), 1u) << "the sweep leaves the dealer's stacks";
    chips().removeAllChipSet();
    EXPECT_TRUE(sets().empty());
}

// The three calls cover a missing target, a missing source, and a source that is its own target.
// Merging a stack into itself would double the 100 or remove it, so the amount is checked as well
// as the count.
TEST_F(ChipsMoves, AMoveWithAMissingEndOrOntoItselfDoesNothing)
{
    bet(0, 100);
    chips().moveChip(0, 0, 2, 0);
    chips().moveChip(2, 0, 0, 0);
    chips().moveChip(0, 0, 0, 0);
    advance(1.0);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0]->getChipsMoney(), 100);
    // A flying stack is stripped to one child, so three children show that no flight was even
    // started.
    EXPECT_EQ(sets()[0]->getChildrenCount(), 3u);
}

// The target goes halfway through the flight. The payout must still end at 0.5 s and remove
// itself, without adding its money to a stack that has left the layer.
TEST_F(ChipsMoves, AStakeRemovedWhileAPayoutFliesLeavesNothingBehind)
{
    ChipSet* stake = bet(1, 100);
    chips().throwChip(3, 0, 150, ChipSet::kDealerPayout, 1, 0);
    advance(0.25);
    chips().removeChipSet(stake);
    advance(0.25);
    EXPECT_TRUE(sets().empty());
}

TEST_F(ChipsMoves, SplittingMakesTwoEqualStakesThatSlideToTheSplitPoints)
{
    ChipSet* first = bet(2, 500);
    const engine::Point start = first->getPosition();
    // getChipPosition() reads this flag, so it has to be set before the split for the two hands to
    // get different end points.
    data().splitFlags[2] = true;
    chips().splitChipSetByPos(2);

    ASSERT_EQ(sets().size(), 2u);
    // The order of the two stacks in the list is not relied on; the new one is whichever is not
    // the old one.
    ChipSet* second = sets()[0] == first ? sets()[1] : sets()[0];
    // A split does not divide the stake. Both hands hold the full 500, so the felt now carries
    // 1000.
    EXPECT_EQ(second->getChipsMoney(), 500);
    EXPECT_EQ(first->getChipsMoney(), 500);
    EXPECT_EQ(second->getChipsSetIdx(), 1);
    EXPECT_EQ(second->getChipsType(), ChipSet::kHandStake);
    EXPECT_EQ(second->getZOrder(), 0);
    EXPECT_TRUE(pointsMatch(second->getPosition(), start));

    // The slide takes 0.6 s. Before the bonus, a stake starting at x 78.5 ends at 91 for hand 0
    // and at 31 for hand 1, so halfway they are at 84.75 and 54.75.
    advance(0.3);
    EXPECT_TRUE(pointsMatch(first->getPosition(), midpoint(start, chips().getChipPosition(2, 0))));
    EXPECT_TRUE(pointsMatch(second->getPosition(), midpoint(start, chips().getChipPosition(2, 1))));
    advance(0.3);
    EXPECT_TRUE(pointsMatch(first->getPosition(), chips().getChipPosition(2, 0)));
    EXPECT_TRUE(pointsMatch(second->getPosition(), chips().getChipPosition(2, 1)));
    EXPECT_EQ(first->getChildrenCount(), 3u) << "split stakes keep their plate and amount";
}

// The stake at seat 0 shows that the split neither creates an empty pair at seat 1 nor touches
// another seat.
TEST_F(ChipsMoves, SplittingASeatWithoutAStackDoesNothing)
{
    bet(0, 500);
    chips().splitChipSetByPos(1);
    EXPECT_EQ(sets().size(), 1u);
}

struct ChipSettleCase {
    const char* name;
    bool won;
    // How many refresh notices have been posted once the stack is gone: one when it reaches the
    // seat, none when it is lost.
    std::size_t refreshes;
};

const ChipSettleCase kChipSettleCases[] = {
    {"won_goes_to_the_seat", true, 1},
    {"lost_goes_off_the_top_edge", false, 0},
};

class ChipsSettle : public ChipsMoves, public testing::WithParamInterface<ChipSettleCase> {};

// The stake rests until 0.5 s, then moves and fades together until 1.0 s, when it is removed. The
// steps 0.49, 0.01, 0.25, 0.24 and 0.01 stop just before and at each of those moments.
TEST_P(ChipsSettle, WaitsHalfASecondThenFliesAndFadesInHalfASecond)
{
    const ChipSettleCase& c = GetParam();
    engine::RefPtr<ChipSet> stake = bet(0, 200);
    // Insurance in the same seat and hand has to survive, because settling a hand picks out the
    // hand stake.
    chips().throwChip(0, 0, 50, ChipSet::kInsuranceStake, 0, 0);
    const engine::Point from = stake->getPosition();
    const engine::Point to = c.won ? seatPoint(0) : topEdgeCentre();
    chips().seperateChips(0, 0, c.won);

    advance(0.49);
    EXPECT_EQ(stake->getChildrenCount(), 3u);
    EXPECT_TRUE(pointsMatch(stake->getPosition(), from));
    advance(0.01);
    EXPECT_EQ(stake->getChildrenCount(), 1u) << "stripped when it leaves";
    advance(0.25);
    EXPECT_TRUE(pointsMatch(stake->getPosition(), midpoint(from, to)));
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(stake->getOpacity(), 128, 1);
    advance(0.24);
    EXPECT_TRUE(stake->getParent());
    EXPECT_EQ(refreshes(), 0u);
    advance(0.01);
    EXPECT_EQ(stake->getParent(), nullptr);
    EXPECT_EQ(refreshes(), c.refreshes);
    ASSERT_EQ(sets().size(), 1u) << "insurance stays";
    EXPECT_EQ(sets()[0]->getChipsType(), ChipSet::kInsuranceStake);
}

INSTANTIATE_TEST_SUITE_P(Results, ChipsSettle, testing::ValuesIn(kChipSettleCases),
                         [](const testing::TestParamInfo<ChipSettleCase>& test) { return test.param.name; });

// Payout flight and settling wait both last 0.5 s and end in the same frame. The payout has to be
// added before the stake flies off, or its 300 would be left behind; the two then leave as one
// stack with one refresh.
TEST_F(ChipsMoves, AWonHandLeavesWithItsPayoutMerged)
{
    ChipSet* stake = chips().readChipSet(1, 1);
    chips().throwChip(1, 1, 300, ChipSet::kHandStake, 0, 0);
    // The throw replaced the empty stack made by the first read with a new one, so the earlier
    // pointer must not be used any more and the stake is read again.
    stake = chips().readChipSet(1, 1);
    chips().throwChip(3, 0, 300, ChipSet::kDealerPayout, 1, 1);
    chips().seperateChips(1, 1, true);

    advance(0.5);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(stake->getChipsMoney(), 600) << "the payout landed as the stake left";
    advance(0.5);
    EXPECT_TRUE(sets().empty());
    EXPECT_EQ(refreshes(), 1u);
}

// Seat 0 has two hands and seat 1 shares hand 0, so a match on the seat alone or on the hand alone
// would remove the wrong stack.
TEST_F(ChipsMoves, SettlingTouchesOnlyThatSeatAndHand)
{
    bet(0, 100);
    bet(0, 100, 1);
    bet(1, 100);
    chips().seperateChips(0, 1, false);
    advance(1.0);
    EXPECT_EQ(sets().size(), 2u);
    EXPECT_TRUE(chips().checkChipSet(0, 0));
    EXPECT_TRUE(chips().checkChipSet(1, 0));
}

struct ChipSurrenderCase {
    const char* name;
    std::int64_t stake;
    // Integer division by two, which drops the fraction towards zero: 101 gives 50 and -101 gives
    // -50. Both stacks get this amount, so the odd unit of 101 appears in neither.
    std::int64_t half;
};

const ChipSurrenderCase kChipSurrenderCases[] = {
    {"odd_rounds_down", 101, 50},
    {"negative_rounds_towards_zero", -101, -50},
    {"one_leaves_nothing", 1, 0},
    {"largest", std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max() / 2},
    {"smallest", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() / 2},
};

class ChipsSurrender : public ChipsMoves, public testing::WithParamInterface<ChipSurrenderCase> {};

TEST_P(ChipsSurrender, TheStakeBecomesTwoHalves)
{
    const ChipSurrenderCase& c = GetParam();
    engine::RefPtr<ChipSet> stake = bet(2, c.stake);
    chips().surrenderChips(2);
    // No time has passed, so the original is taken away within the call and not at the end of a
    // flight.
    EXPECT_EQ(stake->getParent(), nullptr);
    ASSERT_EQ(sets().size(), 2u);
    // The two halves have the same hand index and type and stand on the same point. They must
    // remain two stacks, not merge as a second throw to a hand would.
    for (ChipSet* half : sets()) {
        EXPECT_EQ(half->getChipsMoney(), c.half);
        EXPECT_EQ(half->getChipsType(), ChipSet::kHandStake);
        EXPECT_EQ(half->getChipsSetIdx(), 0);
        EXPECT_EQ(half->getZOrder(), 9);
        EXPECT_EQ(half->getChildrenCount(), 3u) << "halves keep their plate and amount";
        EXPECT_TRUE(pointsMatch(half->getPosition(), chips().getChipPosition(2, 0)));
    }
}

INSTANTIATE_TEST_SUITE_P(Stakes, ChipsSurrender, testing::ValuesIn(kChipSurrenderCases),
                         [](const testing::TestParamInfo<ChipSurrenderCase>& test) {
                             return test.param.name;
                         });

// Both halves set off at once. The seat's half flies for 0.4 s and is gone at 0.6 s; the dealer's
// flies for 0.8 s and is gone at 1.0 s. Each fades during its last 0.2 s, after it has arrived,
// unlike a settled stake, which fades on the way.
TEST_F(ChipsMoves, SurrenderedHalvesReachTheSeatAndTheDealerAndFade)
{
    bet(2, 101);
    chips().surrenderChips(2);
    ASSERT_EQ(sets().size(), 2u);
    // The halves look alike, so they are told apart by list order alone: the dealer's comes first,
    // the seat's second.
    engine::RefPtr<ChipSet> toDealer = sets()[0];
    engine::RefPtr<ChipSet> toSeat = sets()[1];
    const engine::Point from = chips().getChipPosition(2, 0);

    advance(0.2);
    EXPECT_TRUE(pointsMatch(toSeat->getPosition(), midpoint(from, seatPoint(2))));
    advance(0.2);
    EXPECT_TRUE(pointsMatch(toSeat->getPosition(), seatPoint(2)));
    EXPECT_TRUE(pointsMatch(toDealer->getPosition(), midpoint(from, seatPoint(3))));
    EXPECT_EQ(toSeat->getOpacity(), 255);
    advance(0.19);
    EXPECT_TRUE(toSeat->getParent());
    EXPECT_EQ(refreshes(), 0u);
    advance(0.01);
    EXPECT_EQ(toSeat->getParent(), nullptr);
    EXPECT_EQ(refreshes(), 1u) << "the seat's money text is refreshed";

    advance(0.2);
    EXPECT_TRUE(pointsMatch(toDealer->getPosition(), seatPoint(3)));
    EXPECT_EQ(toDealer->getOpacity(), 255);
    advance(0.1);
    EXPECT_NEAR(toDealer->getOpacity(), 128, 1);
    advance(0.09);
    EXPECT_TRUE(toDealer->getParent());
    advance(0.01);
    EXPECT_EQ(toDealer->getParent(), nullptr);
    EXPECT_EQ(refreshes(), 1u) << "the dealer's half refreshes nothing";
}

// A missing stake counts as 0, which halves to 0 and 0. The empty stacks still make their trips,
// and one second is enough for the slower one to disappear.
TEST_F(ChipsMoves, SurrenderWithoutAStakeReturnsTwoEmptyHalves)
{
    chips().surrenderChips(0);
    ASSERT_EQ(sets().size(), 2u);
    EXPECT_EQ(sets()[0]->getChipsMoney(), 0);
    advance(1.0);
    EXPECT_TRUE(sets().empty());
}

TEST_F(ChipsMoves, TheRoundEndSweepTakesEverySeatsStacksToTheDealer)
{
    data().splitFlags[0] = true;
    bet(0, 100);
    bet(0, 100, 1);
    chips().throwChip(1, 0, 40, ChipSet::kInsuranceStake, 0, 0);
    bet(2, 300);
    // Seat 2 has no hand 1, so this payout never takes off and is still at the dealer when the
    // sweep runs.
    chips().throwChip(3, 0, 150, ChipSet::kDealerPayout, 2, 1); // no such hand: it stays
    ChipSet* handOne = setAt(0, 1);
    const engine::Point from = handOne->getPosition();
    chips().removeUnusedChip();

    frame();
    EXPECT_EQ(handOne->getChildrenCount(), 1u);
    advance(0.25 - testing_support::kFrameSeconds);
    EXPECT_TRUE(pointsMatch(handOne->getPosition(), midpoint(from, seatPoint(3))));
    advance(0.24);
    // Four swept stacks, insurance included, plus the dealer's own. They are all still there at
    // 0.49 s and the four go together at 0.5 s, as the sweep has no waiting time before its
    // flight.
    EXPECT_EQ(sets().size(), 5u);
    advance(0.01);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0]->getPlayerPos(), 3);
}

} // namespace
