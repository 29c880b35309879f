/*
 * Checks the computed returns from several sides: the dealer's outcome chances must add up to one
 * and match known figures, the overall edge must lie in a known range, and a simulation must agree
 * with the exact result. The last test then uses the computed value of each first decision to
 * check the strategy tables themselves. All of it works with cards valued 1 to 10, where 10 stands
 * for four of the thirteen ranks.
 */
#include "server/rules/ExpectedReturn.h"

#include "server/rules/StrategySimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace server::rules {
namespace {

RuleSet expectedRules(bool hitsSoft17)
{
    RuleSet rules = RuleSet::game();
    // Zero decks selects the infinite shoe, in which card chances never change as cards are dealt.
    // The fractions of 13 in these tests hold only for it.
    rules.decks = 0;
    rules.dealerHitsSoft17 = hitsSoft17;
    return rules;
}

TEST(ExpectedReturn, EachUpCardsDealerOutcomesAddUpToOne)
{
    for (bool hitsSoft17 : {false, true}) {
        for (bool knownNoBlackjack : {false, true}) {
            for (int up = 1; up <= 10; ++up) {
                const DealerOutcomes outcomes =
                    dealerOutcomes(up, expectedRules(hitsSoft17), knownNoBlackjack);
                double sum = 0.0;
                for (double chance : outcomes.chance)
                    sum += chance;
                EXPECT_NEAR(sum, 1.0, 1e-12) << up;
                if (knownNoBlackjack) {
                    // Compared exactly, because a blackjack already ruled out must have no chance
                    // at all, not a small one.
                    EXPECT_EQ(outcomes.chance[DealerOutcomes::blackjack], 0.0) << up;
                }
            }
        }
    }
    // An ace needs one of the four ten-valued ranks to make a blackjack, while a ten needs an ace,
    // one rank in thirteen.
    EXPECT_NEAR(dealerOutcomes(1, expectedRules(false), false).chance[DealerOutcomes::blackjack], 4.0 / 13,
                1e-12);
    EXPECT_NEAR(dealerOutcomes(10, expectedRules(false), false).chance[DealerOutcomes::blackjack], 1.0 / 13,
                1e-12);
}

TEST(ExpectedReturn, TheDealersBustChancesAreThePublishedOnes)
{
    // The usual infinite-deck figures for a dealer standing on soft 17.
    struct Case {
        int up;
        double bust;
    };
    const Case cases[] = {{2, 0.3536}, {4, 0.3945}, {6, 0.4232}, {7, 0.2623}, {10, 0.2121}, {1, 0.1153}};
    double overall = 0.0;
    for (const Case& c : cases)
        EXPECT_NEAR(dealerOutcomes(c.up, expectedRules(false), false).chance[DealerOutcomes::bust], c.bust,
                    5e-5)
            << c.up;
    // Weights each up card by how often it is dealt: nine values at 1/13 and the tens at 4/13 add
    // up to one.
    for (int up = 1; up <= 10; ++up)
        overall += (up == 10 ? 4.0 : 1.0) / 13 *
                   dealerOutcomes(up, expectedRules(false), false).chance[DealerOutcomes::bust];
    EXPECT_NEAR(overall, 0.2816, 5e-5);
    // Hitting soft 17 busts more often behind an ace or a six, never less.
    for (int up = 1; up <= 10; ++up)
        EXPECT_GE(dealerOutcomes(up, expectedRules(true), true).chance[DealerOutcomes::bust],
                  dealerOutcomes(up, expectedRules(false), true).chance[DealerOutcomes::bust])
            << up;
}

TEST(ExpectedReturn, TheHouseEdgeLiesInThePublishedRange)
{
    RuleSet standard = RuleSet::standard();
    standard.decks = 0;
    for (const RuleSet& rules : {expectedRules(false), standard}) {
        // The return is the player's, so the house edge is its negative.
        const double edge = -basicStrategyExpectedReturn(rules);
        EXPECT_GT(edge, 0.004);
        EXPECT_LT(edge, 0.008);
    }
    // Surrender and hitting soft 17 move it the known ways.
    RuleSet noSurrender = expectedRules(false);
    noSurrender.surrender = false;
    EXPECT_LT(basicStrategyExpectedReturn(noSurrender), basicStrategyExpectedReturn(expectedRules(false)));
    EXPECT_LT(basicStrategyExpectedReturn(expectedRules(true)),
              basicStrategyExpectedReturn(expectedRules(false)));
}

TEST(ExpectedReturn, AShortSimulationOfTheEngineAgreesWithinAWideInterval)
{
    // The long check (ten million hands and more) is the house_edge program.
    RuleSet standard = RuleSet::standard();
    standard.decks = 0;
    for (const RuleSet& rules : {expectedRules(false), standard}) {
        const SimulatedReturn simulated = simulateBasicStrategy(rules, 200'000, 15, 2);
        EXPECT_EQ(simulated.rounds, 200'000u);
        const double exact = basicStrategyExpectedReturn(rules);
        // The tolerance comes from the simulation's own result and is not a fixed number.
        EXPECT_NEAR(simulated.mean(), exact, simulated.halfWidth(3.29));
    }
}

// A cell where the multi-deck tables double and, from an infinite shoe, a
// hit is slightly better.
struct ExpectedKnownCell {
    int first;
    int second;
    int up;
    bool hitsSoft17;
};
constexpr ExpectedKnownCell expectedKnownCells[] = {{1, 2, 5, false}, {1, 2, 5, true}, {1, 4, 4, false}};

// The cards must be given smaller first, as the table lists them, because the pair is not tried in
// reverse.
bool expectedIsKnownCell(int first, int second, int up, bool hitsSoft17)
{
    for (const ExpectedKnownCell& cell : expectedKnownCells)
        if (cell.first == first && cell.second == second && cell.up == up && cell.hitsSoft17 == hitsSoft17)
            return true;
    return false;
}

// What the strategy's decision on a first hand loses against the best one.
double expectedStrategyLoss(const DecisionValues& values, const RuleSet& rules, int first, int second, int up)
{
    const int hard = first + second;
    // Relies on an ace being the first card. An ace and a four have a hard total of 5, so the
    // strategy is given 15 and 5. Two eights are passed as 16, 0 and a pair value of 8.
    const bool soft = first == 1 && hard + 10 <= 21;
    const Decision chosen =
        basicStrategyByTotals(soft ? hard + 10 : hard, soft ? hard : 0, first == second ? first : 0, up,
                              rules, Offered{true, first == second, rules.surrender});
    const double value = values.of(first, second, chosen);
    // Starting from the chosen decision's own value keeps the loss from going negative and makes
    // it exactly zero when nothing beats it. If the chosen decision had no value, the loss would
    // be NaN and the caller's check would fail.
    double best = value;
    // Runs over the five decisions by number, so a sixth would go uncompared until this bound is
    // raised.
    for (int decision = 0; decision < 5; ++decision) {
        const double other = values.of(first, second, static_cast<Decision>(decision));
        // NaN marks a decision that has no value for this hand.
        if (!std::isnan(other) && other > best) best = other;
    }
    return best - value;
}

TEST(ExpectedReturn, EveryFirstDecisionOfTheStrategyIsTheBestButTheKnownOnes)
{
    // A wrong letter in a table shows here as a decision worth less than another.
    for (int variant = 0; variant < 8; ++variant) {
        RuleSet rules = expectedRules((variant & 1) != 0);
        rules.doubleAfterSplit = (variant & 2) != 0;
        rules.surrender = (variant & 4) != 0;
        const std::string name = std::string(rules.dealerHitsSoft17 ? " H17" : " S17") +
                                 (rules.doubleAfterSplit ? " DAS" : "") +
                                 (rules.surrender ? " surrender" : "");
        for (int up = 1; up <= 10; ++up) {
            const DecisionValues values = firstDecisionValues(rules, up);
            for (int first = 1; first <= 10; ++first) {
                // Starts at the first card so that each pair of values is tried once, smaller card
                // first, as the helpers expect.
                for (int second = first; second <= 10; ++second) {
                    // An ace and a ten are a natural, which leaves nothing to decide.
                    if (first == 1 && second == 10) continue;
                    const double loss = expectedStrategyLoss(values, rules, first, second, up);
                    const bool known = expectedIsKnownCell(first, second, up, rules.dealerHitsSoft17);
                    EXPECT_LE(loss, known ? 0.008 : 1e-12)
                        << first << "," << second << " against " << up << name;
                    // Works both ways: an unlisted cell may lose nothing at all, and a listed one
                    // must really lose something, so an outdated exception fails here.
                    EXPECT_EQ(loss > 0.0, known) << first << "," << second << " against " << up << name;
                }
            }
        }
    }
}

} // namespace
} // namespace server::rules
