// The card advice after a hit: whose hand, which card, which totals, and when.
#include "CardTableFixture.h"

#include "support/CaseNames.h"

#include "engine/base/RefPtr.h"
#include "table/GameTipsLayer.h"

#include <gtest/gtest.h>

namespace {

using card_testing::CardTable;
using card_testing::CaseName;
using test_support::PrintTo;

// Deals cards to a hand and checks whether a tip layer turns up on the table under the tip tag.
// The set-up gives the user's hand a five and a three, 8 in total, in round 3, so the next card
// dealt is the hit that may be advised. Advice comes some time after the deal, so every test runs
// the clock before looking for it.
class CardAdvice : public CardTable {
protected:
    /// The user sits in seat 0 as a beginner; seat 0's hand has its first two cards.
    void SetUp() override
    {
        CardTable::SetUp();
        openTable();
        table().setTotalRound(3);
        pokers().dellingCard("15", 0, 0, 1, 5, 0);
        pokers().dellingCard("23", 0, 0, 2, 8, 0);
        advance(1);
    }

    GameTipsLayer* tip()
    {
        // The cast gives null for a node of another type that carries the same tag, so a
        // placeholder is not mistaken for a tip.
        return dynamic_cast<GameTipsLayer*>(table().getChildByTag(GameTipsLayer::kTipTag));
    }
};

// The card dealt last, with the hand's totals after it, and whether it should bring a tip.
struct CardAdviceCase {
    const char* name;
    int seat, hand, index, largest, smallest;
    int totalRound;
    bool advised;
    /// The hand lacks its third card (it came to another hand, say).
    bool thirdMissing = false;
};

class CardAdviceAfterAHit : public CardAdvice, public ::testing::WithParamInterface<CardAdviceCase> {};

TEST_P(CardAdviceAfterAHit, ComesForTheUsersOwnUnfinishedHand)
{
    const CardAdviceCase& c = GetParam();
    table().setTotalRound(c.totalRound);
    // Fills the places before the tested card and leaves cards already there alone. For a fifth
    // card this adds the third and fourth, with totals 12 and 16.
    for (int index = 1; index < c.index; ++index) {
        if (c.thirdMissing && index == 3) continue;
        if (!cardAt(c.seat, c.hand, index)) pokers().dellingCard("24", c.seat, c.hand, index, 4 * index, 0);
    }
    advance(1);
    // The filler cards can bring tips of their own, so any tip is removed before the card under
    // test is dealt.
    table().removeChildByTag(GameTipsLayer::kTipTag);
    pokers().dellingCard("31", c.seat, c.hand, c.index, c.largest, c.smallest);
    advance(1);
    // Rows that expect no tip would also pass if the plate were missing, so its presence is
    // settled first.
    ASSERT_NE(plateOf(c.seat, c.hand), nullptr) << "the deal made the hand's plate";
    EXPECT_EQ(tip() != nullptr, c.advised);
}

// Round 15 is still advised and round 16 is not. At 21 the smaller total decides: 21 with 11 is
// advised, 21 with 0 is not. The row without a third card has the same totals, 21 and 11, yet gets
// no tip.
INSTANTIATE_TEST_SUITE_P(
    Hands, CardAdviceAfterAHit,
    ::testing::Values(CardAdviceCase{"softEighteen", 0, 0, 3, 18, 8, 3, true},
                      CardAdviceCase{"lastBeginnerRound", 0, 0, 3, 18, 8, 15, true},
                      CardAdviceCase{"pastTheBeginnerRounds", 0, 0, 3, 18, 8, 16, false},
                      CardAdviceCase{"hardSeventeen", 0, 0, 3, 17, 0, 3, true},
                      CardAdviceCase{"bust", 0, 0, 3, 23, 13, 3, false},
                      CardAdviceCase{"softTwentyOne", 0, 0, 3, 21, 11, 3, true},
                      CardAdviceCase{"hardTwentyOne", 0, 0, 3, 21, 0, 3, false},
                      CardAdviceCase{"twentyOneWithoutAThirdCard", 0, 0, 4, 21, 11, 3, false, true},
                      CardAdviceCase{"fourthCard", 0, 0, 4, 19, 9, 3, true},
                      CardAdviceCase{"fifthCardUnderTwentyTwo", 0, 0, 5, 19, 9, 3, false},
                      CardAdviceCase{"secondCard", 0, 1, 2, 18, 8, 3, false},
                      CardAdviceCase{"anotherSeat", 1, 0, 3, 18, 8, 3, false}),
    CaseName{});

TEST_F(CardAdvice, ComesEightTenthsOfASecondAfterTheDealInPlaceOfTheLastTip)
{
    // The reference keeps the earlier node alive after the table drops it, so its parent can still
    // be read below.
    const engine::RefPtr<engine::Node> earlier(engine::Node::create());
    table().addChild(earlier.get(), 5, GameTipsLayer::kTipTag);
    pokers().dellingCard("31", 0, 0, 3, 18, 8);
    advance(0.79);
    EXPECT_EQ(table().getChildByTag(GameTipsLayer::kTipTag), earlier.get());
    advance(0.01);
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->getZOrder(), 0);
    EXPECT_EQ(earlier->getParent(), nullptr);
    // Counting the tagged children shows that the tip replaced the old node and was not added next
    // to it.
    int tagged = 0;
    for (engine::Node* child : table().getChildren())
        tagged += child->getTag() == GameTipsLayer::kTipTag;
    EXPECT_EQ(tagged, 1);
}

TEST_F(CardAdvice, TheCardAfterADoubleDownHasNoneAndClearsTheDouble)
{
    table().setWasClickDouble(true);
    pokers().dellingCard("31", 0, 0, 3, 18, 8);
    // The flag is cleared by the deal itself, before any time passes, so it silences one card
    // only.
    EXPECT_FALSE(table().getWasClickDouble());
    advance(1);
    EXPECT_EQ(tip(), nullptr);
    pokers().dellingCard("22", 0, 0, 4, 20, 10);
    advance(1);
    EXPECT_NE(tip(), nullptr) << "the next hit is advised again";
}

TEST_F(CardAdvice, AUserWhoStoodUpIsNotAdvisedOnTheSeatLeft)
{
    table().myPosProcess(-1);
    // The kept seat number still matches the hand being dealt to, so advice that compared only
    // seat numbers would come here.
    ASSERT_EQ(table().getMyPos(), 0) << "the seat still counts for the card lookups";
    pokers().dellingCard("31", 0, 0, 3, 18, 8);
    advance(1);
    EXPECT_EQ(tip(), nullptr);
}

TEST_F(CardAdvice, NeedsTheHandsPlate)
{
    pokers().dellingCard("31", 0, 0, 3, 18, 8);
    advance(0.5);
    // The plate goes 0.5 seconds after the deal, before the tip is due at 0.8, so it must be
    // looked up when the tip is made and not when the card is dealt.
    scores().removeAllScoreSet();
    advance(0.5);
    EXPECT_EQ(tip(), nullptr);
}

} // namespace
