/*
 * Checks the card source of the game: a seeded shoe of whole decks, or an endless one when the
 * deck count is zero or less. The tests draw cards and compare their codes and the count left,
 * which shows that a seed fixes the order, that decks are dealt complete and when a shuffle is
 * due. Cards put on top with stack() come out first and are taken from the rest of a finite shoe.
 */
#include "server/rules/Shoe.h"

#include "RulesTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace server::rules {
namespace {

using testing::cardsOf;

// The shoe is taken by reference, so the cards drawn here are gone for the caller and the next
// call goes on from there.
std::vector<std::string> drawCodes(Shoe& shoe, int count)
{
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back(shoe.draw().code());
    return codes;
}

TEST(Shoe, ASeedDealsTheSameCardsAgainAndAnotherSeedOthers)
{
    for (int decks : {0, 1, 6}) {
        Shoe first(decks, 42);
        Shoe again(decks, 42);
        Shoe other(decks, 43);
        // Forty cards fit into a single deck of 52, so no new shuffle falls into the compared
        // stretch.
        const auto dealt = drawCodes(first, 40);
        EXPECT_EQ(drawCodes(again, 40), dealt) << decks;
        EXPECT_NE(drawCodes(other, 40), dealt) << decks;
        EXPECT_EQ(first.seed(), 42u);
    }
}

TEST(Shoe, TheOrderOfASeedIsFixedOnEveryStandardLibrary)
{
    // Replays and logged seeds depend on this order: the shuffle uses only
    // the generator's raw output, never a library distribution.
    Shoe shoe(1, 1);
    EXPECT_EQ(drawCodes(shoe, 6), (std::vector<std::string>{"16", "12", "46", "45", "29", "4J"}));
    Shoe infinite(0, 1);
    EXPECT_EQ(drawCodes(infinite, 6), (std::vector<std::string>{"37", "31", "4Q", "39", "3J", "34"}));
}

TEST(Shoe, EachDeckIsDealtWholeThenAFreshShoeFollows)
{
    Shoe shoe(2, 7);
    // Two decks of 52 cards.
    EXPECT_EQ(shoe.size(), 104);
    std::map<std::string, int> seen;
    for (int i = 0; i < 104; ++i) {
        EXPECT_EQ(shoe.left(), 104 - i);
        ++seen[shoe.draw().code()];
    }
    // With 104 cards drawn, 52 different codes at two each mean that nothing is missing or
    // repeated.
    EXPECT_EQ(seen.size(), 52u);
    for (const auto& [code, count] : seen)
        EXPECT_EQ(count, 2) << code;
    EXPECT_EQ(shoe.left(), 0);
    // Dealing on past the end shuffles a new shoe rather than reading past it.
    shoe.draw();
    // The extra draw takes its card from the new shoe, so 104 - 1 are left.
    EXPECT_EQ(shoe.left(), 103);
}

TEST(Shoe, TheCutCardAsksForAShuffleAtThePenetration)
{
    Shoe shoe(6, 3, 0.75);
    EXPECT_EQ(shoe.size(), 312);
    // The cut lies at 312 * 0.75 = 234 cards dealt: 233 are one too few, and the next draw reaches
    // it.
    drawCodes(shoe, 233);
    EXPECT_FALSE(shoe.needsShuffle());
    shoe.draw();
    EXPECT_TRUE(shoe.needsShuffle());
    shoe.shuffle();
    EXPECT_FALSE(shoe.needsShuffle());
    EXPECT_EQ(shoe.left(), 312);
}

TEST(Shoe, AnInfiniteShoeNeverRunsOutNorAsksForAShuffle)
{
    for (int decks : {0, -2}) {
        Shoe shoe(decks, 5);
        std::map<std::string, int> seen;
        // This is 10400 draws, about 200 for each code, far more than 312, so the count left must
        // stay put while cards are dealt.
        for (int i = 0; i < 52 * 200; ++i)
            ++seen[shoe.draw().code()];
        EXPECT_EQ(seen.size(), 52u) << decks;
        EXPECT_FALSE(shoe.needsShuffle()) << decks;
        EXPECT_EQ(shoe.left(), 312) << decks;
        EXPECT_EQ(shoe.size(), 312) << decks;
    }
}

TEST(Shoe, StackedCardsComeFirstAndLeaveTheShoe)
{
    for (int decks : {0, 1, 6}) {
        Shoe shoe(decks, 9);
        Shoe unstacked(decks, 9);
        shoe.stack(cardsOf({"21", "3K", "45"}));
        // A second stack() queues behind the first instead of going on top of it.
        shoe.stack(cardsOf({"4T"}));
        EXPECT_EQ(drawCodes(shoe, 4), (std::vector<std::string>{"21", "3K", "45", "4T"})) << decks;
        if (decks == 0) {
            // An infinite shoe goes on with its own stream.
            EXPECT_EQ(drawCodes(shoe, 10), drawCodes(unstacked, 10));
            continue;
        }
        EXPECT_EQ(shoe.left(), shoe.size() - 4) << decks;
        // The four cards already drawn are counted in advance, so the total of each code must come
        // to the number of decks once the shoe is empty.
        std::map<std::string, int> seen{{"21", 1}, {"3K", 1}, {"45", 1}, {"4T", 1}};
        while (shoe.left() > 0)
            ++seen[shoe.draw().code()];
        for (const auto& [code, count] : seen)
            EXPECT_EQ(count, decks) << code;
    }
}

TEST(Shoe, ACardStackedMoreOftenThanTheShoeHoldsIsStillDealt)
{
    Shoe shoe(1, 11);
    shoe.stack(cardsOf({"11", "11"}));
    EXPECT_EQ(drawCodes(shoe, 2), (std::vector<std::string>{"11", "11"}));
    // One deck holds a single 11, so only one of the two cards dealt lowers the count: 52 - 1 =
    // 51.
    EXPECT_EQ(shoe.left(), 51);
}

} // namespace
} // namespace server::rules
