// Collecting the cards at the round end, then the deferred leave or the
// round-end acknowledgement.
#include "CardTableFixture.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace {

using card_testing::CardTable;
using card_testing::CaseName;
using card_testing::near;
using test_support::PrintTo;

// The line counted with timesSent, so a missing send and a doubled one both fail.
constexpr const char* kCardsCollected = "ST_HD end_ok";

class CardCollection : public CardTable {
protected:
    /// Three face-up cards on the table.
    void SetUp() override
    {
        CardTable::SetUp();
        // The halves of the two bonuses differ, 20 and 11, so a forgotten shift or swapped axes
        // would move a card off its expected point.
        LayoutUtility::nScreen_Bonus_Width = 40;
        LayoutUtility::nScreen_Bonus_Height = 22;
        openTable();
        pokers().dellingCard("18", 0, 0, 1, 8, 0);
        pokers().dellingCard("3T", 1, 0, 1, 10, 0);
        pokers().dellingCard("4Q", 3, 0, 1, 10, 0);
        // One second outlasts the flight and the turn, so collection starts from cards at rest.
        advance(1);
        dealt = pokers().cards();
        ASSERT_EQ(dealt.size(), 3u);
    }

    // Raw pointers, good only until the collection removes the cards; a test that reads one near
    // the end needs a RefPtr or a size check first.
    std::vector<PokerCard*> dealt;
};

// Timeline from the call: faces hidden at 0.15 s, turn done at 0.3 s, gathered in the middle at
// 0.8 s, gone and acknowledged at 1.55 s.
TEST_F(CardCollection, CardsTurnDownRestSpinToTheMiddleThenSlideToTheCorner)
{
    pokers().allPokerCardBack();
    advance(0.15);
    for (PokerCard* card : dealt)
        EXPECT_EQ(card->getGameColor(), "");
    advance(0.15);
    for (PokerCard* card : dealt)
        EXPECT_DOUBLE_EQ(card->getScaleX(), 0.85);
    EXPECT_TRUE(near(dealt[0]->getPosition(), pokers().getCardPosition(0, 1, 0))) << "resting";
    advance(0.5);
    for (PokerCard* card : dealt) {
        EXPECT_TRUE(near(card->getPosition(), onTable(216, 168)));
        EXPECT_NEAR(card->getRotation(), 360, 1e-9);
    }
    advance(0.74);
    // Stops the test if the cards went early, because the next line reads through dealt[0].
    ASSERT_EQ(pokers().cards().size(), 3u);
    // The corner's x is a plain 25 while its y gets half the height bonus, 11 + 234 = 245.
    EXPECT_FALSE(near(dealt[0]->getPosition(), {25, 22 / 2.0 + 234}));
    EXPECT_TRUE(sentLines().empty());
    advance(0.01);
    EXPECT_TRUE(pokers().cards().empty());
    EXPECT_EQ(timesSent(kCardsCollected), 1);
    advance(3);
    EXPECT_EQ(timesSent(kCardsCollected), 1);
}

TEST_F(CardCollection, TheSlideEasesInAndEndsSmallerAndTurnedFurther)
{
    engine::RefPtr<PokerCard> card = dealt[1];
    pokers().allPokerCardBack();
    advance(0.8);
    const engine::Point gather = card->getPosition();
    // The slide lasts 0.75 s, so this is its midpoint; x alone gives the share travelled.
    advance(0.375);
    const engine::Point half = card->getPosition();
    const double travelled = (half.x - gather.x) / (25 - gather.x);
    EXPECT_GT(travelled, 0);
    EXPECT_LT(travelled, 0.1) << "an ease-in of rate 5 has gone 1/32 of the way at half time";
    // Now 1.535 s after the call, 0.015 s before the cards go, hence the loose tolerances around
    // the final scale and angle.
    advance(0.36);
    EXPECT_NEAR(card->getScaleX(), 0.7, 0.01);
    EXPECT_NEAR(card->getRotation(), 370, 0.5);
}

// The second call comes at 0.2 s. Had it restarted the cards, they would reach the middle at 1.0 s
// rather than at 0.8 s, where they are checked.
TEST_F(CardCollection, CollectingAgainLeavesCardsOnTheirWayAndAcknowledgesOnce)
{
    pokers().allPokerCardBack();
    advance(0.2);
    pokers().allPokerCardBack();
    advance(0.6);
    for (PokerCard* card : dealt) {
        EXPECT_TRUE(near(card->getPosition(), onTable(216, 168))) << "not sent round again";
        EXPECT_NEAR(card->getRotation(), 360, 1e-9);
    }
    advance(3);
    EXPECT_EQ(timesSent(kCardsCollected), 1);
}

// The new card is collected in the same instant it is dealt, so its own turn to the face must not
// win over the turn to the back.
TEST_F(CardCollection, ACardStillFlyingInIsCollectedFaceDown)
{
    pokers().dellingCard("2K", 2, 0, 1, 10, 0);
    pokers().allPokerCardBack();
    advance(1);
    PokerCard* late = cardAt(2, 0, 1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getGameColor(), "");
    EXPECT_EQ(late->displayFrameName(), PokerCard::kBackFrame);
    advance(1);
    EXPECT_TRUE(pokers().cards().empty());
    EXPECT_EQ(timesSent(kCardsCollected), 1);
}

using EmptyTableCollection = CardTable;

TEST_F(EmptyTableCollection, WithNoCardsTheRoundEndSendsNothing)
{
    openTable();
    pokers().allPokerCardBack();
    advance(3);
    EXPECT_TRUE(sentLines().empty());
    EXPECT_TRUE(posts().names().empty());
}

struct CollectLeaveCase {
    const char* name;
    GameLayer::GameLeaveType leave;
    const char* posted;
};

// The parameter comes from WithParamInterface because the fixture already brings in the gtest base
// class.
class CollectionThenLeave : public CardCollection, public ::testing::WithParamInterface<CollectLeaveCase> {};

// The leave is set before collecting and must be posted at 1.55 s, the moment the acknowledgement
// would otherwise go out.
TEST_P(CollectionThenLeave, IsAskedForAfterTheLastCardInsteadOfTheAcknowledgement)
{
    const CollectLeaveCase& c = GetParam();
    table().setGameLeaveType(c.leave);
    pokers().allPokerCardBack();
    advance(1.54);
    EXPECT_EQ(posts().count(c.posted), 0u);
    advance(0.01);
    EXPECT_EQ(posts().count(c.posted), 1u);
    EXPECT_EQ(posts().lastObject(c.posted), nullptr);
    advance(2);
    EXPECT_EQ(timesSent(kCardsCollected), 0);
    EXPECT_EQ(posts().count(c.posted), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, CollectionThenLeave,
    ::testing::Values(CollectLeaveCase{"toLobby", GameLayer::kLeaveToLobby, "NotifyGameBackToLobby"},
                      CollectLeaveCase{"standUp", GameLayer::kLeaveStandUp, "NotifyGameStandUp"},
                      CollectLeaveCase{"changeTable", GameLayer::kLeaveChangeRoom, "NotifyGameChangeRoom"}),
    CaseName{});

} // namespace
