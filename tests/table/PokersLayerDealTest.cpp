// Dealing: the flight from the shoe, the turn, the drawing order, face-down
// cards, the lookups, and a table that is not there.
#include "CardTableFixture.h"

#include "support/CaseNames.h"

#include "data/GameData.h"

#include <gtest/gtest.h>

namespace {

using card_testing::CardTable;
using card_testing::CaseName;
using card_testing::near;
using test_support::PrintTo;

using PokersLayerDeal = CardTable;

// The flight takes 0.15 s, then the turn 0.3 s: the face appears halfway, at 0.3 s, and the card
// is back at full width and idle at 0.45 s.
TEST_F(PokersLayerDeal, AFaceUpCardFliesFromTheShoeThenTurnsOver)
{
    // Half of 64 and 30 moves layout points by 32 and 15, so the landing place (210, 157) becomes
    // (242, 172).
    LayoutUtility::nScreen_Bonus_Width = 64;
    LayoutUtility::nScreen_Bonus_Height = 30;
    openTable();
    pokers().dellingCard("3K", 1, 0, 1, 10, 0);
    PokerCard* card = cardAt(1, 0, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(near(card->getPosition(), onTable(398.7, 227.9)));
    EXPECT_DOUBLE_EQ(card->getRotation(), -65);
    // The value is set at once although the back is still showing; code that asks for the game
    // colour must not wait for the picture.
    EXPECT_EQ(card->displayFrameName(), PokerCard::kBackFrame);
    EXPECT_EQ(card->getGameColor(), "3K");
    // The last two arguments of dellingCard are the largest and then the smallest score.
    EXPECT_EQ(card->getLargestScore(), 10);
    EXPECT_EQ(card->getSmallestScore(), 0);

    // One hundredth short of arrival, which pins both the end of the flight and the start of the
    // sound.
    advance(0.14);
    EXPECT_FALSE(near(card->getPosition(), onTable(210, 157)));
    EXPECT_EQ(timesHeard("turnCard.mp3"), 0);
    advance(0.01);
    EXPECT_TRUE(near(card->getPosition(), onTable(210, 157)));
    EXPECT_DOUBLE_EQ(card->getRotation(), 0);
    EXPECT_EQ(timesHeard("turnCard.mp3"), 1) << "the turn starts on arrival";
    advance(0.15);
    EXPECT_EQ(card->displayFrameName(), "3K.png");
    advance(0.15);
    EXPECT_DOUBLE_EQ(card->getScaleX(), 0.85);
    EXPECT_EQ(card->numberOfRunningActions(), 0u);
    EXPECT_EQ(diagnostics(), std::vector<std::string>{}) << "the sheet holds every frame the card showed";
}

// Cards step 14 points to the right, so the third lies at 210 + 2 * 14 = 238. The three are dealt
// together and land together, without queuing.
TEST_F(PokersLayerDeal, TheThirdCardOfAHandLandsTwoStepsRight)
{
    openTable();
    for (int index = 1; index <= 3; ++index)
        pokers().dellingCard("3K", 1, 0, index, 10, 0);
    advance(0.15);
    EXPECT_TRUE(near(cardAt(1, 0, 3)->getPosition(), onTable(238, 157)));
}

TEST_F(PokersLayerDeal, FirstHandCardsDrawAboveSecondHandCards)
{
    openTable();
    // The flag goes up before dealing, so both cards are dealt to a hand that is already split.
    data().splitFlags[0] = true;
    pokers().dellingCard("21", 0, 0, 1, 2, 0);
    pokers().dellingCard("22", 0, 1, 1, 2, 0);
    PokerCard* first = cardAt(0, 0, 1);
    PokerCard* second = cardAt(0, 1, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getZOrder(), 1);
    EXPECT_EQ(second->getZOrder(), 0);
    // The list follows the drawing order, bottom first, and not the order of dealing: the card
    // dealt last is at the front.
    const std::vector<PokerCard*> order = pokers().cards();
    EXPECT_EQ(order.front(), second);
    EXPECT_EQ(order.back(), first);
}

// Seat 3 is the dealer, and its second card lands at 204 + 14 = 218. The further second of waiting
// would reveal a turn that starts late.
TEST_F(PokersLayerDeal, AFaceDownCardFliesInAndStaysDown)
{
    openTable();
    pokers().dellingDefaultCard(3, 0, 2);
    PokerCard* card = cardAt(3, 0, 2);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(near(card->getPosition(), onTable(398.7, 227.9)));
    EXPECT_DOUBLE_EQ(card->getRotation(), -65);
    advance(0.15);
    EXPECT_TRUE(near(card->getPosition(), onTable(218, 233)));
    EXPECT_DOUBLE_EQ(card->getRotation(), 0);
    advance(1);
    EXPECT_EQ(card->displayFrameName(), PokerCard::kBackFrame);
    EXPECT_EQ(card->getGameColor(), "");
    EXPECT_EQ(timesHeard("turnCard.mp3"), 0);
    // The existence check wants a face-up card, while cardAt also finds one lying face down.
    EXPECT_FALSE(pokers().checkPokerExist(3, 0, 2)) << "face down";
}

// Reading has a side effect: where the place is empty, a card is created there without a flight,
// here at 64 + 2 * 14 = 92. Tests that must not add a card look with cardAt instead.
TEST_F(PokersLayerDeal, ReadingAMissingCardPlacesItFaceDownAtOnce)
{
    openTable();
    PokerCard* card = pokers().readPokerByIndex(2, 0, 3);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(near(card->getPosition(), onTable(92, 165)));
    EXPECT_EQ(card->numberOfRunningActions(), 0u);
    EXPECT_EQ(card->getGameColor(), "");
    EXPECT_EQ(card->getPlayerPos(), 2);
    EXPECT_EQ(card->getCardSet(), 0);
    EXPECT_EQ(card->getCardIndex(), 3);
    // The second read must return the same pointer, or repeated reads would pile up cards on one
    // place.
    EXPECT_EQ(pokers().readPokerByIndex(2, 0, 3), card) << "found, not made twice";
    EXPECT_EQ(pokers().cards().size(), 1u);
}

// Each lookup changes one coordinate, so a check that ignored index, hand or seat would fail on
// its own line.
TEST_F(PokersLayerDeal, AFaceUpCardExistsOnlyAtItsOwnPlace)
{
    openTable();
    pokers().dellingCard("4Q", 2, 0, 1, 10, 0);
    EXPECT_TRUE(pokers().checkPokerExist(2, 0, 1));
    EXPECT_FALSE(pokers().checkPokerExist(2, 0, 2));
    EXPECT_FALSE(pokers().checkPokerExist(2, 1, 1));
    EXPECT_FALSE(pokers().checkPokerExist(1, 0, 1));
}

struct BadPlaceCase {
    const char* name;
    int seat, hand, index;
};

class CardAtNoPlace : public CardTable, public ::testing::WithParamInterface<BadPlaceCase> {};

// Four entry points get the same bad place, and each must refuse it by itself; the read in
// particular must not fall back to creating a card.
TEST_P(CardAtNoPlace, IsNeitherDealtNorMade)
{
    openTable();
    const BadPlaceCase& c = GetParam();
    pokers().dellingCard("3K", c.seat, c.hand, c.index, 10, 0);
    pokers().dellingDefaultCard(c.seat, c.hand, c.index);
    EXPECT_EQ(pokers().readPokerByIndex(c.seat, c.hand, c.index), nullptr);
    EXPECT_FALSE(pokers().checkPokerExist(c.seat, c.hand, c.index));
    EXPECT_TRUE(pokers().cards().empty());
    advance(1);
    EXPECT_EQ(timesHeard("turnCard.mp3"), 0);
}

// The rows sit just outside the limits: seats run from 0 to 3, the dealer has one hand, the others
// have hands 0 and 1, and the index starts at 1.
INSTANTIATE_TEST_SUITE_P(
    Places, CardAtNoPlace,
    ::testing::Values(BadPlaceCase{"seatMinus1", -1, 0, 1}, BadPlaceCase{"seat4", 4, 0, 1},
                      BadPlaceCase{"dealerSecondHand", 3, 1, 1}, BadPlaceCase{"hand2", 0, 2, 1},
                      BadPlaceCase{"handMinus1", 1, -1, 1}, BadPlaceCase{"index0", 0, 0, 0},
                      BadPlaceCase{"indexMinus3", 2, 0, -3}),
    CaseName{});

class CardLookupWithoutAUserSeat : public CardTable, public ::testing::WithParamInterface<int> {};

TEST_P(CardLookupWithoutAUserSeat, FindsNothingAndMakesNothing)
{
    openTable();
    pokers().dellingCard("3K", 1, 0, 1, 10, 0);
    // The card is dealt first, so the lookups fail because of the user's seat and not because the
    // table is empty.
    table().myPosProcess(GetParam());
    // Guards the premise: if myPosProcess turned the parameter into a player seat, the
    // expectations below would test something else.
    ASSERT_FALSE(GameData::isPlayerSeat(table().getMyPos()));
    EXPECT_EQ(pokers().readPokerByIndex(1, 0, 1), nullptr);
    EXPECT_EQ(pokers().readPokerByIndex(1, 0, 2), nullptr);
    EXPECT_FALSE(pokers().checkPokerExist(1, 0, 1));
    EXPECT_EQ(pokers().cards().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seats, CardLookupWithoutAUserSeat, ::testing::Values(3, 7));

// The layer here has no table to ask, so each call has to return early. The two-second wait
// catches a message sent by a delayed action.
TEST_F(PokersLayerDeal, WithoutATableTheTableOperationsDoNothing)
{
    PokersLayer& layer = pokersWithoutTable();
    layer.dellingCard("3K", 1, 0, 1, 10, 0);
    EXPECT_TRUE(layer.cards().empty());
    EXPECT_EQ(layer.readPokerByIndex(1, 0, 1), nullptr);
    EXPECT_FALSE(layer.checkPokerExist(1, 0, 1));
    layer.showGameTipsLayer();
    layer.allPokerCardBackEnd();
    advance(2);
    EXPECT_TRUE(sentLines().empty());
    EXPECT_TRUE(posts().names().empty());
}

TEST_F(PokersLayerDeal, RemovingAllCardsEmptiesTheTableAtOnce)
{
    openTable();
    pokers().dellingCard("3K", 1, 0, 1, 10, 0);
    pokers().dellingDefaultCard(3, 0, 2);
    // This read is what puts the third card on the table, so removal is tried on a card in flight,
    // a face-down one and one placed directly.
    ASSERT_NE(pokers().readPokerByIndex(0, 0, 1), nullptr);
    pokers().removeAllPokerCard();
    EXPECT_TRUE(pokers().cards().empty());
    // Well past the 0.15 s at which the flying card would have landed and sounded.
    advance(1);
    EXPECT_EQ(timesHeard("turnCard.mp3"), 0) << "a removed card does not turn";
}

} // namespace
