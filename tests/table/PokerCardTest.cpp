// A single card: its codes, its turns on the frame clock, and its hand's plate.
#include "CardTableFixture.h"

#include "support/CaseNames.h"

#include "data/GameData.h"
#include "table/HandScoreWord.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using card_testing::CardTable;
using test_support::PrintTo;

// Follows single cards from the code they are given to the frame they show, and hands from their
// dealt totals to the text on their plate. A test takes a card from an open table, or deals some,
// then steps the clock, because turns and deals finish only as time passes. A card code is two
// characters, suit then rank, so "3K" is a king and "21" is an ace, not a score. The plate's word
// comes from a separate function, which is tested on its own first and then through real deals.
class PokerCardTest : public CardTable {
protected:
    /// A face-down card on the table at seat 1, hand 0, index `index`.
    PokerCard& tableCard(int index = 1)
    {
        // The table is opened on every call, so a test that asks for a card inside a loop gets a
        // fresh one each time.
        openTable();
        PokerCard* card = pokers().readPokerByIndex(1, 0, index);
        EXPECT_NE(card, nullptr);
        return *card;
    }
};

TEST_F(PokerCardTest, ANewCardHasNoPlaceNoCodeAndTheCardScale)
{
    openTable();
    PokerCard* card = PokerCard::createWithSpriteFrameName("2Q.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->displayFrameName(), "2Q.png");
    EXPECT_EQ(card->getPlayerPos(), 0);
    EXPECT_EQ(card->getCardSet(), 0);
    EXPECT_EQ(card->getCardIndex(), 0);
    EXPECT_EQ(card->getGameColor(), "");
    EXPECT_DOUBLE_EQ(card->getScaleX(), 0.85);
    EXPECT_DOUBLE_EQ(card->getScaleY(), 0.85);
    // An unknown frame name gives null and not a blank card, so callers must check the result.
    EXPECT_EQ(PokerCard::createWithSpriteFrameName("5Z.png"), nullptr) << "a frame the sheet lacks";
}

// The two axes start from different scales, 0.3 and 0.5, so resetting only one of them would be
// noticed.
TEST_F(PokerCardTest, SettingTheIndexPutsTheCardBackToItsScale)
{
    PokerCard& card = tableCard();
    card.setScale(0.3, 0.5);
    card.setCardIndex(4);
    EXPECT_EQ(card.getCardIndex(), 4);
    EXPECT_DOUBLE_EQ(card.getScaleX(), 0.85);
    EXPECT_DOUBLE_EQ(card.getScaleY(), 0.85);
}

struct CardCodeCase {
    const char* name;
    const char* code;
    bool shown;
};

class PokerCardCodes : public PokerCardTest, public ::testing::WithParamInterface<CardCodeCase> {};

TEST_P(PokerCardCodes, OnlyCardCodesShowAFace)
{
    const CardCodeCase& c = GetParam();
    // Each code is tried on a card without a code and on one showing "21". A rejected code must
    // leave either state as it was, and must not turn a shown card back.
    for (const char* before : {"", "21"}) {
        SCOPED_TRACE(std::string("showing '") + before + "' before");
        PokerCard& card = tableCard();
        card.setCardColor(before);
        const std::string frameBefore = card.displayFrameName();
        card.setCardColor(c.code);
        if (c.shown) {
            EXPECT_EQ(card.getGameColor(), c.code);
            EXPECT_EQ(card.displayFrameName(), std::string(c.code) + ".png");
        } else {
            EXPECT_EQ(card.getGameColor(), before);
            EXPECT_EQ(card.displayFrameName(), frameBefore);
        }
    }
}

// "-1" has two characters like a real code, so a check of the length alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cards, PokerCardCodes,
    ::testing::Values(CardCodeCase{"kingOfSuit3", "3K", true}, CardCodeCase{"tenOfSuit4", "4T", true},
                      CardCodeCase{"aceOfSuit1", "11", true}, CardCodeCase{"empty", "", false},
                      CardCodeCase{"oneCharacter", "5", false}, CardCodeCase{"hiddenCard", "-1", false}),
    card_testing::CaseName{});

// The turn takes 0.3 seconds in two halves of 0.15. The picture and the code change at the moment
// the width is zero, so the swap is never seen, and only the x scale moves.
TEST_F(PokerCardTest, TurningFaceUpNarrowsShowsTheFaceAndWidensWithTheTurnSound)
{
    PokerCard& card = tableCard();
    card.turnCardToColor("3K");
    EXPECT_EQ(timesHeard("turnCard.mp3"), 1) << "at once";
    advance(0.14);
    EXPECT_EQ(card.displayFrameName(), PokerCard::kBackFrame);
    EXPECT_GT(card.getScaleX(), 0.0);
    advance(0.01);
    EXPECT_DOUBLE_EQ(card.getScaleX(), 0.0);
    EXPECT_DOUBLE_EQ(card.getScaleY(), 0.85);
    EXPECT_EQ(card.displayFrameName(), "3K.png");
    EXPECT_EQ(card.getGameColor(), "3K");
    advance(0.14);
    EXPECT_LT(card.getScaleX(), 0.85);
    advance(0.01);
    EXPECT_DOUBLE_EQ(card.getScaleX(), 0.85);
    // No action may be left on the card after the turn, or it could go on changing the scale.
    EXPECT_EQ(card.numberOfRunningActions(), 0u);
}

// The code stays readable during the first half and is cleared together with the change to the
// back frame. Unlike turning face up, this turn makes no sound.
TEST_F(PokerCardTest, TurningFaceDownClearsTheCodeHalfway)
{
    PokerCard& card = tableCard();
    card.setCardColor("2Q");
    card.turnCardToBack();
    advance(0.14);
    EXPECT_EQ(card.getGameColor(), "2Q");
    advance(0.01);
    EXPECT_EQ(card.getGameColor(), "");
    EXPECT_EQ(card.displayFrameName(), PokerCard::kBackFrame);
    advance(0.15);
    EXPECT_DOUBLE_EQ(card.getScaleX(), 0.85);
    EXPECT_EQ(timesHeard("turnCard.mp3"), 0);
}

TEST_F(PokerCardTest, ALaterTurnReplacesOneStillRunning)
{
    PokerCard& card = tableCard();
    card.turnCardToColor("3K");
    // The first turn is two thirds through its narrowing here. The second must start from that
    // narrowed card, still end at the full 0.85, and keep the first from showing its king at 0.15.
    advance(0.1);
    card.turnCardToBack();
    advance(1);
    EXPECT_EQ(card.getGameColor(), "");
    EXPECT_EQ(card.displayFrameName(), PokerCard::kBackFrame);
    EXPECT_DOUBLE_EQ(card.getScaleX(), 0.85) << "not left narrowed by the first turn";
}

TEST_F(PokerCardTest, WithoutATableTurningFaceUpDoesNothing)
{
    pokersWithoutTable();
    PokerCard* card = PokerCard::createWithSpriteFrameName(PokerCard::kBackFrame);
    ASSERT_NE(card, nullptr);
    // Without a table the call returns before any effect: no action, no sound and no code, so the
    // card is not left half turned.
    card->turnCardToColor("3K");
    EXPECT_EQ(card->numberOfRunningActions(), 0u);
    EXPECT_EQ(timesHeard("turnCard.mp3"), 0);
    EXPECT_EQ(card->getGameColor(), "");
}

// One call of the word function with its answer; `std::nullopt` means that the hand has no word
// and its plate shows the totals.
struct PlateWordCase {
    const char* name;
    int seat, index, largest;
    bool split;
    std::optional<std::string> word;
};

class HandScoreWords : public ::testing::TestWithParam<PlateWordCase> {};

TEST_P(HandScoreWords, OnlyATwoCardTwentyOneHasAWord)
{
    const PlateWordCase& c = GetParam();
    EXPECT_EQ(handScoreWord(c.seat, c.index, c.largest, c.split), c.word);
}

// A word needs the second card and a largest total of exactly 21; a third card reaching 21, or a
// two-card 22, gives none. The split flag turns "BJ" into "21" for a player's seat, but seat 3,
// the dealer, ignores it.
INSTANTIATE_TEST_SUITE_P(Plates, HandScoreWords,
                         ::testing::Values(PlateWordCase{"wholeHand", 0, 2, 21, false, "BJ"},
                                           PlateWordCase{"splitHand", 1, 2, 21, true, "21"},
                                           PlateWordCase{"dealer", 3, 2, 21, false, "BJ"},
                                           PlateWordCase{"dealerNeverCountsAsSplit", 3, 2, 21, true, "BJ"},
                                           PlateWordCase{"thirdCardTwentyOne", 2, 3, 21, false, std::nullopt},
                                           PlateWordCase{"firstCard", 0, 1, 21, false, std::nullopt},
                                           PlateWordCase{"twoCardTwenty", 0, 2, 20, false, std::nullopt},
                                           PlateWordCase{"twoCardBust", 0, 2, 22, true, std::nullopt}),
                         card_testing::CaseName{});

// The plate itself belongs to the score layer; these hold once it keeps plates.
TEST_F(PokerCardTest, TheDealersHiddenCardRevealedAtTwentyOneShowsBJ)
{
    openTable();
    // The arguments are the card's code, seat, hand, index in the hand, then the larger and
    // smaller total after this card.
    pokers().dellingCard("3K", 3, 0, 1, 10, 0);
    pokers().dellingDefaultCard(3, 0, 2);
    advance(1);
    PokerCard* hidden = pokers().readPokerByIndex(3, 0, 2);
    ASSERT_NE(hidden, nullptr);
    // The face-down card was dealt without totals, so they are set on it before it turns. A king
    // with an ace makes 21 or 11.
    hidden->setLargestScore(21);
    hidden->setSmallestScore(11);
    hidden->turnCardToColor("21");
    advance(0.3);
    ScoreSet* plate = plateOf(3, 0);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getScoreText(), "BJ");
}

TEST_F(PokerCardTest, ASplitSeatsTwoCardTwentyOneShowsTwentyOne)
{
    openTable();
    // The split flag is set before dealing, so that it is already in place when the second card's
    // text is chosen.
    data().splitFlags[1] = true;
    pokers().dellingCard("2K", 1, 1, 1, 10, 0);
    pokers().dellingCard("31", 1, 1, 2, 21, 11);
    advance(1);
    ScoreSet* plate = plateOf(1, 1);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getScoreText(), "21");
    // A word stands for the totals: they are kept, so the stand that follows shows 21, not the first
    // card's 10.
    EXPECT_EQ(plate->getBiggerScore(), 21);
    EXPECT_EQ(plate->getSmallerScore(), 11);
}

// A seven and an ace make 18 or 8. This is a two-card hand too, but 18 earns no word, so the plate
// shows both totals, the smaller one first.
TEST_F(PokerCardTest, AnyOtherCardShowsTheTotals)
{
    openTable();
    pokers().dellingCard("17", 2, 0, 1, 7, 0);
    pokers().dellingCard("31", 2, 0, 2, 18, 8);
    advance(1);
    ScoreSet* plate = plateOf(2, 0);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getBiggerScore(), 18);
    EXPECT_EQ(plate->getSmallerScore(), 8);
    EXPECT_EQ(plate->getScoreText(), "8/18");
}

} // namespace
