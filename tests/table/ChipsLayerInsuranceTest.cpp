// Insurance on the felt: a won insurance paid onto its stake and carried to the
// seat, the engine's release after it, and lost insurance taken away.
#include "ChipTestSupport.h"

#include "table/ChipsLayer.h"
#include "table/PlayersLayer.h"
#include "toolkit/AutoSizeLabel.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/MoneyUtility.h"

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using chip_test::midpoint;
using chip_test::pointsMatch;

// Follows insurance stacks across the felt by stepping time to just before and then onto each
// moment that matters. After winInsuranceChip a payout flies from the top edge and lands on the
// insurance stake at 0.5 s, the merged stake reaches the seat at 1.0 s, and a tagged action then
// holds the engine for one more second. loseInsuranceChip sends the insurance stacks to the top
// edge in half a second. Stacks and actions that are read after their removal are held in a
// RefPtr.
class ChipsInsurance : public chip_test::ChipsTable {
protected:
    /// The hold that lets the engine go on after the payout, or null.
    engine::Action* release() { return chips().getActionByTag(ChipsLayer::kEngineReleaseActionTag); }
    /// The insurance payout on the felt, or null.
    ChipSet* payout()
    {
        for (ChipSet* set : sets()) {
            if (set->getChipsType() == ChipSet::kInsurancePayout) return set;
        }
        return nullptr;
    }
    ChipSet* insure(int seat, std::int64_t money)
    {
        chips().throwChip(seat, 0, money, ChipSet::kInsuranceStake, 0, 0);
        // Takes the newest stack, the last in the list. setAt would not do, since it returns the
        // first match, and a hand's stake may stand at the same seat and index.
        return sets().back();
    }
};

TEST_F(ChipsInsurance, AStakeOf100Paid300GetsA200PayoutFromTheTopEdge)
{
    bet(0, 1000);
    ChipSet* stake = insure(0, 100);
    chips().winInsuranceChip(0, 300);

    // The hand's stake, the insurance stake and the new payout.
    ASSERT_EQ(sets().size(), 3u);
    engine::RefPtr<ChipSet> paid = payout();
    ASSERT_TRUE(paid);
    // The payout brings only what the stake lacks, 300 - 100 = 200, so that both together make the
    // 300 won.
    EXPECT_EQ(paid->getChipsMoney(), 200);
    EXPECT_EQ(paid->getPlayerPos(), 0);
    EXPECT_EQ(paid->getChipsSetIdx(), 0);
    EXPECT_EQ(paid->getZOrder(), 0);
    EXPECT_TRUE(pointsMatch(paid->getPosition(), {216, 288}));

    advance(0.25);
    EXPECT_EQ(paid->getChildrenCount(), 1u);
    // The flight takes half a second, so at 0.25 s the payout is halfway to the stake.
    EXPECT_TRUE(pointsMatch(paid->getPosition(), midpoint({216, 288}, stake->getPosition())));
    advance(0.24);
    EXPECT_TRUE(paid->getParent());
    // The money is not added in advance: at 0.49 s the stake still holds its own 100.
    EXPECT_EQ(stake->getChipsMoney(), 100);
    advance(0.01);
    EXPECT_EQ(paid->getParent(), nullptr) << "landed on the stake";
}

TEST_F(ChipsInsurance, ThePayoutAppearsAtTheTopEdgeWithoutTheBonus)
{
    // Half of this bonus would move the point to (236, 298). The payout starts at the bare (216,
    // 288) all the same.
    LayoutUtility::nScreen_Bonus_Width = 40;
    LayoutUtility::nScreen_Bonus_Height = 20;
    insure(2, 100);
    chips().winInsuranceChip(2, 300);
    ASSERT_TRUE(payout());
    EXPECT_TRUE(pointsMatch(payout()->getPosition(), {216, 288}));
}

TEST_F(ChipsInsurance, TheStakeShowsTheWholeAmountAtHalfASecondAndReachesTheSeatAtOne)
{
    ChipSet* handStake = bet(0, 1000);
    engine::RefPtr<ChipSet> stake = insure(0, 100);
    // Read before the win, because the stake itself flies later and its starting point is needed
    // for the midpoint.
    const engine::Point from = stake->getPosition();
    const engine::Point seat = players().getPlayerPointByPos(0);
    chips().winInsuranceChip(0, 300);

    advance(0.49);
    EXPECT_EQ(stake->getChipsMoney(), 100);
    EXPECT_EQ(stake->getChildrenCount(), 3u);
    advance(0.01);
    // The landing adds the payout to the stake, 100 + 200 = 300, and the second flight begins at
    // the same moment.
    EXPECT_EQ(stake->getChipsMoney(), 300);
    EXPECT_EQ(stake->getChipIcon()->displayFrameName(), ChipSet::chipFrameFor(300));
    EXPECT_EQ(stake->getChildrenCount(), 1u) << "stripped for its flight";
    advance(0.25);
    EXPECT_TRUE(pointsMatch(stake->getPosition(), midpoint(from, seat)));
    advance(0.24);
    EXPECT_TRUE(stake->getParent());
    advance(0.01);
    EXPECT_EQ(stake->getParent(), nullptr) << "reached the seat";
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0], handStake) << "the hand's stake stays";
}

TEST_F(ChipsInsurance, TheEngineGoesOnOneSecondAfterThePayoutReachesTheSeat)
{
    insure(1, 100);
    chips().winInsuranceChip(1, 300);

    advance(0.99);
    EXPECT_EQ(release(), nullptr) << "the payout is still flying";
    advance(0.01);
    ASSERT_TRUE(release()) << "held from the moment the stake reaches the seat";
    // The layer drops the action once it has finished; this reference keeps it alive so that
    // isDone can still be asked.
    engine::RefPtr<engine::Action> hold = release();
    advance(0.99);
    EXPECT_FALSE(hold->isDone());
    EXPECT_EQ(release(), hold.get());
    advance(0.01);
    EXPECT_TRUE(hold->isDone()) << "released two seconds after the payout began";
    EXPECT_EQ(release(), nullptr);
}

TEST_F(ChipsInsurance, ReleasingAfterThePayoutWaitsOneSecond)
{
    // Called on its own with no stack on the felt, so the second of waiting belongs to busydone
    // and not to the flights before it.
    chips().busydone();
    engine::RefPtr<engine::Action> hold = release();
    ASSERT_TRUE(hold);
    advance(0.99);
    EXPECT_FALSE(hold->isDone());
    advance(0.01);
    EXPECT_TRUE(hold->isDone());
}

TEST_F(ChipsInsurance, WithoutAnInsuranceStakeNothingMovesAndNothingHolds)
{
    // The seat does have a stack, but it is a hand's stake and must not be taken for insurance.
    bet(1, 100);
    chips().winInsuranceChip(1, 300);
    EXPECT_EQ(sets().size(), 1u);
    EXPECT_EQ(release(), nullptr) << "the engine is released at once";
    advance(2.0);
    EXPECT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0]->getChipsMoney(), 100);
}

TEST_F(ChipsInsurance, OnlyThatSeatsInsuranceIsPaid)
{
    insure(0, 100);
    insure(2, 100);
    chips().winInsuranceChip(2, 300);
    // One second covers both flights, so seat 2's insurance is gone and only seat 0's stack is
    // left.
    advance(1.0);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0]->getPlayerPos(), 0);
    EXPECT_EQ(sets()[0]->getChipsMoney(), 100);
}

TEST_F(ChipsInsurance, APayoutBelowTheStakeOrAtTheEndsOfTheRangeNeverWraps)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t stake;
        std::int64_t amount;
        std::int64_t payout;
    };
    // The payout is the amount less the stake: 50 - 100 = -50. The other two differences do not
    // fit into 64 bits, so the largest less the smallest stops at the largest, and the reverse at
    // the smallest.
    for (const Case c : {Case{100, 50, -50}, Case{kMin, kMax, kMax}, Case{kMax, kMin, kMin}}) {
        SCOPED_TRACE(c.stake);
        // Clears the stacks of the case before, so that the count of two means this case's stake
        // and payout alone.
        chips().removeAllChipSet();
        insure(0, c.stake);
        chips().winInsuranceChip(0, c.amount);
        ASSERT_EQ(sets().size(), 2u);
        ASSERT_TRUE(payout());
        EXPECT_EQ(payout()->getChipsMoney(), c.payout);
        EXPECT_EQ(payout()->getMoneyLabel()->getString(), MoneyUtility::getSimpleMoneyString(c.payout));
    }
}

TEST_F(ChipsInsurance, LostInsuranceFliesToTheTopEdgeAndTheStakesStay)
{
    LayoutUtility::nScreen_Bonus_Width = 40;
    LayoutUtility::nScreen_Bonus_Height = 20;
    bet(0, 1000);
    bet(2, 1000);
    engine::RefPtr<ChipSet> first = insure(0, 100);
    engine::RefPtr<ChipSet> second = insure(2, 100);
    // Here the top edge does include half the bonus, 20 and 10, unlike the point where a payout
    // appears.
    const engine::Point drain{216 + 20, 288 + 10};
    const engine::Point from = first->getPosition();
    chips().loseInsuranceChip();

    advance(0.25);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_TRUE(pointsMatch(first->getPosition(), midpoint(from, drain)));
    advance(0.24);
    EXPECT_TRUE(first->getParent());
    advance(0.01);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    ASSERT_EQ(sets().size(), 2u);
    for (ChipSet* set : sets()) {
        EXPECT_EQ(set->getChipsType(), ChipSet::kHandStake);
        // Three parts show that the hands' stakes were not stripped for a flight along with the
        // insurance.
        EXPECT_EQ(set->getChildrenCount(), 3u);
    }
}

} // namespace
