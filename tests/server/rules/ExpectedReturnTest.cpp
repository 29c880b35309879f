#include "server/rules/ExpectedReturn.h"

#include "server/rules/StrategySimulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace server::rules {
namespace {

RuleSet expectedRules(bool hitsSoft17)
{
    RuleSet rules = RuleSet::game();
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
                    EXPECT_EQ(outcomes.chance[DealerOutcomes::blackjack], 0.0) << up;
                }
            }
        }
    }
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
        EXPECT_NEAR(simulated.mean(), exact, simulated.halfWidth(3.29));
    }
}

} // namespace
} // namespace server::rules
