// Where cards lie: by seat, hand and split, and where a hand's result mark goes.
#include "CardTableFixture.h"

#include "support/CaseNames.h"

#include "data/GameData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using card_testing::CardTable;
using card_testing::CaseName;
using test_support::PrintTo;

// The field order seat, index, hand matches getCardPosition. The dealing and reading calls take
// seat, hand, index, so the last two are easily swapped.
struct CardPlaceCase {
    const char* name;
    int seat, index, hand;
    bool split;
    /// The layout point; the table moves it by half the screen bonus.
    double x, y;
};

class CardPlaces : public CardTable, public ::testing::WithParamInterface<CardPlaceCase> {
protected:
    void SetUp() override
    {
        // Half the bonus, 20 and 11, is added to a row's point: seat 0's (350, 165) is expected at
        // (370, 176).
        CardTable::SetUp();
        LayoutUtility::nScreen_Bonus_Width = 40;
        LayoutUtility::nScreen_Bonus_Height = 22;
        openTable();
    }
};

// A place is the base point of the seat and hand plus 14 points for each card after the first; the
// height stays the same along a hand.
TEST_P(CardPlaces, EachSeatAndHandHasItsBasePointAndCardsStepRight)
{
    const CardPlaceCase& c = GetParam();
    // Split flags belong to player seats, so a true value in a dealer row would have no effect.
    if (GameData::isPlayerSeat(c.seat)) data().splitFlags[static_cast<std::size_t>(c.seat)] = c.split;
    EXPECT_TRUE(card_testing::near(pokers().getCardPosition(c.seat, c.index, c.hand), onTable(c.x, c.y)));
}

// Later cards reveal the base of their hand: seat 2's fifth card at 79 gives 79 - 4 * 14 = 23.
// Before a split, hand 1 shares the place of hand 0.
INSTANTIATE_TEST_SUITE_P(
    Seats, CardPlaces,
    ::testing::Values(CardPlaceCase{"seat0", 0, 1, 0, false, 350, 165},
                      CardPlaceCase{"seat0SecondHandBeforeASplit", 0, 1, 1, false, 350, 165},
                      CardPlaceCase{"seat0SplitHand0", 0, 1, 0, true, 364, 166},
                      CardPlaceCase{"seat0SplitHand1", 0, 1, 1, true, 306, 173.2},
                      CardPlaceCase{"seat1FirstCard", 1, 1, 0, false, 210, 157},
                      CardPlaceCase{"seat1ThirdCard", 1, 3, 0, false, 238, 157},
                      CardPlaceCase{"seat1SplitHand0", 1, 1, 0, true, 220, 154},
                      CardPlaceCase{"seat1SplitHand1SecondCard", 1, 2, 1, true, 175, 161},
                      CardPlaceCase{"seat2", 2, 1, 0, false, 64, 165},
                      CardPlaceCase{"seat2SplitHand0", 2, 1, 0, true, 81, 166},
                      CardPlaceCase{"seat2SplitHand1FifthCard", 2, 5, 1, true, 79, 173.2},
                      CardPlaceCase{"dealer", 3, 1, 0, false, 204, 233},
                      CardPlaceCase{"dealerSecondCard", 3, 2, 0, false, 218, 233}),
    CaseName{});

struct NowhereCase {
    const char* name;
    int seat, index, hand;
};

class NoCardPlace : public CardTable, public ::testing::WithParamInterface<NowhereCase> {};

// The bonus is set to non-zero values on purpose: a point shifted by habit would come out as (20,
// 11) instead of (0, 0).
TEST_P(NoCardPlace, GivesTheOriginWithoutTheBonus)
{
    LayoutUtility::nScreen_Bonus_Width = 40;
    LayoutUtility::nScreen_Bonus_Height = 22;
    openTable();
    const NowhereCase& c = GetParam();
    EXPECT_EQ(pokers().getCardPosition(c.seat, c.index, c.hand), (engine::Point{0, 0}));
}

// Seat and hand are each tried below and above their range. The huge seat must be turned away
// before it is used to look up a base point.
INSTANTIATE_TEST_SUITE_P(Seats, NoCardPlace,
                         ::testing::Values(NowhereCase{"seatMinus1", -1, 1, 0}, NowhereCase{"seat4", 4, 1, 0},
                                           NowhereCase{"hugeSeat", std::numeric_limits<int>::max(), 2, 0},
                                           NowhereCase{"hand2", 1, 1, 2},
                                           NowhereCase{"handMinus1", 0, 1, -1}),
                         CaseName{});

using CardPlaceEdges = CardTable;

// The step has to be computed in floating point: 14 * 2147483646 is about 3e10, far beyond an int,
// and taking 1 from the smallest int would overflow too.
TEST_F(CardPlaceEdges, AHugeIndexFromTheServerStaysAFinitePoint)
{
    openTable();
    const engine::Point far = pokers().getCardPosition(1, std::numeric_limits<int>::max(), 0);
    EXPECT_TRUE(std::isfinite(far.x));
    // A product that wrapped to a negative number would still be finite, so the side is checked as
    // well.
    EXPECT_GT(far.x, 210);
    const engine::Point before = pokers().getCardPosition(1, std::numeric_limits<int>::min(), 0);
    EXPECT_TRUE(std::isfinite(before.x));
}

// Two equal indices give the midpoint of a card with itself, which lets a single formula serve
// both odd and even counts.
struct MarkPlaceCase {
    const char* name;
    int cards;
    /// The mark lies between these two cards (the same twice: on that card).
    int left, right;
};

class ResultMarkPlace : public CardTable, public ::testing::WithParamInterface<MarkPlaceCase> {};

TEST_P(ResultMarkPlace, LiesAmidTheHandsCardsFivePointsDown)
{
    openTable();
    const MarkPlaceCase& c = GetParam();
    // Reading the missing cards creates them, which is how the hand gets its size. The split flag
    // stays down, so hand 1 lies at the seat's unsplit base.
    for (int index = 1; index <= c.cards; ++index)
        ASSERT_NE(pokers().readPokerByIndex(2, 1, index), nullptr);
    const engine::Point a = pokers().getCardPosition(2, c.left, 1);
    const engine::Point b = pokers().getCardPosition(2, c.right, 1);
    // With four cards the mark lies between cards 2 and 3: (78 + 92) / 2 = 85 and 165 - 5 = 160,
    // before the table's shift.
    const engine::Point expected{(a.x + b.x) / 2, (a.y + b.y) / 2 - 5};
    EXPECT_TRUE(card_testing::near(pokers().getCardSetMiddlePosition(2, 1), expected));
}

// Two to four cards are centred exactly. From five cards on the mark stays at the third place, and
// it also goes there for one card or none.
INSTANTIATE_TEST_SUITE_P(
    Hands, ResultMarkPlace,
    ::testing::Values(MarkPlaceCase{"twoCards", 2, 1, 2}, MarkPlaceCase{"threeCards", 3, 2, 2},
                      MarkPlaceCase{"fourCards", 4, 2, 3}, MarkPlaceCase{"fiveCards", 5, 3, 3},
                      MarkPlaceCase{"sixCards", 6, 3, 3}, MarkPlaceCase{"oneCard", 1, 3, 3},
                      MarkPlaceCase{"noCard", 0, 3, 3}),
    CaseName{});

} // namespace
