/*
 * Checks the basic strategy player that plays whole rounds against a shoe and adds up the result.
 * Single rounds run on stacked cards, so each decision and its payment can be followed by hand.
 * Whole runs are then compared with each other to show that the same input gives the same sums.
 */
#include "server/rules/StrategySimulation.h"

#include "RulesTestSupport.h"

#include <gtest/gtest.h>

namespace server::rules {
namespace {

using testing::cardsOf;

TEST(StrategySimulation, ARoundIsPlayedAndSettledInHalfStakes)
{
    // Cards in the order dealt: player, dealer's up card, player, hole card, then draws.
    struct Case {
        const char* name;
        std::vector<Card> cards;
        bool standardRules;
        // The net result in half stakes, so that a surrender (-1) and a 3:2 blackjack (3) stay
        // whole numbers. A plain win is 2, a doubled win 4 and a lost stake -2. In the last split
        // case 8 and 3 are doubled to 21 and the other hand has 18; the dealer breaks with 22,
        // giving 4 + 2 = 6.
        int returned;
    };
    const Case cases[] = {
        {"16 against a ten is given up", cardsOf({"2T", "3T", "36", "47"}), false, -1},
        {"without surrender 16 against a ten hits", cardsOf({"2T", "3T", "36", "47", "45"}), true, 2},
        {"11 doubles and the dealer busts", cardsOf({"25", "46", "36", "3T", "2K", "37"}), false, 4},
        {"eights split, no double after it", cardsOf({"28", "36", "38", "3T", "23", "4T", "2K", "46"}), false,
         4},
        {"eights split, doubled after it", cardsOf({"28", "36", "38", "3T", "23", "4T", "2K", "46"}), true,
         6},
        {"split aces take one card each", cardsOf({"11", "39", "21", "37", "3K", "25", "2T"}), false, 4},
        {"a peeked dealer blackjack ends the round", cardsOf({"2T", "11", "39", "3K"}), false, -2},
        {"a blackjack pays 3:2", cardsOf({"11", "37", "2K", "38"}), false, 3},
        {"blackjack against blackjack pushes", cardsOf({"11", "1K", "2K", "31"}), false, 0},
    };
    for (const Case& c : cases) {
        RuleSet rules = c.standardRules ? RuleSet::standard() : RuleSet::game();
        // Zero decks matches the endless shoe made below, which also has cards to give if a round
        // draws past the stacked ones.
        rules.decks = 0;
        Shoe shoe(0, 1);
        shoe.stack(c.cards);
        StrategyRound round(rules);
        EXPECT_EQ(round.play(shoe), c.returned) << c.name;
    }
}

TEST(StrategySimulation, ARunDependsOnlyOnItsSeedRoundsAndThreads)
{
    const RuleSet rules = RuleSet::game();
    const SimulatedReturn first = simulateBasicStrategy(rules, 3000, 8, 3);
    const SimulatedReturn again = simulateBasicStrategy(rules, 3000, 8, 3);
    EXPECT_EQ(first.rounds, 3000u);
    // The sums must match exactly, in whatever order the three threads finish.
    EXPECT_EQ(again.halfStakes, first.halfStakes);
    EXPECT_EQ(again.halfStakesSquared, first.halfStakesSquared);
    EXPECT_NE(simulateBasicStrategy(rules, 3000, 9, 3).halfStakesSquared, first.halfStakesSquared);
}

} // namespace
} // namespace server::rules
