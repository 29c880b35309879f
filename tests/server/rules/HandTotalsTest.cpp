/*
 * Checks how a hand is counted, with a table that holds the four counting functions to one
 * expected pair of totals per hand, and then separately when two cards make a natural.
 */
#include "server/rules/HandTotals.h"

#include "RulesTestSupport.h"

#include <gtest/gtest.h>

namespace server::rules {
namespace {

using testing::cardsOf;

TEST(HandTotals, TheWiresPairForHardSoftAndBustHands)
{
    struct Case {
        std::vector<Card> cards;
        // The larger total comes first and the smaller is 0 unless an ace can count as 11. An ace
        // and a king give 21 and 11. A five added to them would make 26, so the ace drops to 1 and
        // the totals become 16 and 0. In each row the hand is soft exactly when the second total
        // is not 0.
        Totals totals;
        bool soft;
        bool bust;
    };
    const Case cases[] = {
        {{}, {0, 0}, false, false},
        {cardsOf({"3T", "14"}), {14, 0}, false, false},
        {cardsOf({"21"}), {11, 1}, true, false},
        {cardsOf({"21", "47"}), {18, 8}, true, false},
        {cardsOf({"21", "3K"}), {21, 11}, true, false},
        // The soft hand turns hard once the ace would bust it.
        {cardsOf({"21", "3K", "45"}), {16, 0}, false, false},
        {cardsOf({"21", "46", "34"}), {21, 11}, true, false},
        // Two and more aces: one counts 11 at most.
        {cardsOf({"11", "21"}), {12, 2}, true, false},
        {cardsOf({"11", "21", "31", "41"}), {14, 4}, true, false},
        {cardsOf({"11", "21", "39"}), {21, 11}, true, false},
        {cardsOf({"11", "21", "3K"}), {12, 0}, false, false},
        {cardsOf({"11", "21", "3K", "49"}), {21, 0}, false, false},
        {cardsOf({"2T", "39"}), {19, 0}, false, false},
        {cardsOf({"1Q", "35", "4K"}), {25, 0}, false, true},
        {cardsOf({"1Q", "3J", "21"}), {21, 0}, false, false},
        {cardsOf({"1Q", "3J", "22"}), {22, 0}, false, true},
        {cardsOf({"1Q", "3J", "21", "31"}), {22, 0}, false, true},
    };
    for (const Case& c : cases) {
        std::string hand;
        for (const Card& card : c.cards)
            hand += card.code() + " ";
        EXPECT_EQ(totalsOf(c.cards), c.totals) << hand;
        EXPECT_EQ(bestTotal(c.cards), c.totals.largest) << hand;
        EXPECT_EQ(isSoft(c.cards), c.soft) << hand;
        EXPECT_EQ(isBust(c.cards), c.bust) << hand;
    }
}

// The flag says whether the hand came from a split. The same ace and king count as a natural
// without it and not with it.
TEST(HandTotals, ANaturalIsTwoCardsOf21OnAHandNotSplit)
{
    EXPECT_TRUE(isNatural(cardsOf({"21", "3K"}), false));
    EXPECT_TRUE(isNatural(cardsOf({"4T", "11"}), false));
    EXPECT_FALSE(isNatural(cardsOf({"21", "3K"}), true));
    EXPECT_FALSE(isNatural(cardsOf({"21", "35", "45"}), false));
    EXPECT_FALSE(isNatural(cardsOf({"2T", "3K"}), false));
}

} // namespace
} // namespace server::rules
