/*
 * Checks the strategy's decisions against tables of hands, each row giving the hand, the dealer's
 * up card, two table rules, the decisions on offer and the expected answer. The rows go through
 * expectStrategy, which builds the rules, asks basicStrategy and compares names so that a failure
 * is readable. The rows cluster around the borders where a decision changes, so a shifted border
 * fails on one side. The last test calls basicStrategyByTotals directly with plain numbers,
 * including ones no hand can produce.
 */
#include "server/rules/BasicStrategy.h"

#include "RulesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace server::rules {
namespace {

using testing::cardsOf;

// The three flags are double, split and surrender, in that order. Offering all of them lets a row
// show that the strategy declines a choice, not merely that it could not make it.
constexpr Offered strategyFirstDecision{true, true, true};
// With nothing extra on offer the answer can be only hit or stand, so these rows test what a
// wanted double, split or surrender falls back to.
constexpr Offered strategyAfterHit{false, false, false};

// Starts from the game's own rules and sets just the two switches the tables vary, so every other
// rule keeps its value from RuleSet::game().
RuleSet strategyRules(bool hitsSoft17, bool doubleAfterSplit)
{
    RuleSet rules = RuleSet::game();
    rules.dealerHitsSoft17 = hitsSoft17;
    rules.doubleAfterSplit = doubleAfterSplit;
    return rules;
}

// There is no default case, so a compiler that checks enum switches can point out a decision added
// later. The final return covers a value outside the enum.
const char* decisionName(Decision decision)
{
    switch (decision) {
    case Decision::Hit:
        return "hit";
    case Decision::Stand:
        return "stand";
    case Decision::Double:
        return "double";
    case Decision::Split:
        return "split";
    case Decision::Surrender:
        return "surrender";
    }
    return "?";
}

struct StrategyCase {
    std::vector<Card> hand;
    // A card code such as "3K". It must be valid, because expectStrategy dereferences the parsed
    // card without checking it.
    const char* up;
    bool hitsSoft17;
    bool doubleAfterSplit;
    // What the player may do beyond hit and stand. It is stated per row and not worked out from
    // the hand, so a pair can be tested with splitting withheld.
    Offered offered;
    Decision decision;
};

void expectStrategy(const StrategyCase& c)
{
    const RuleSet rules = strategyRules(c.hitsSoft17, c.doubleAfterSplit);
    // Labels a failure with the whole situation: a ten and a six against a nine gives "2T 36
    // against 39 S17".
    std::string name;
    for (const Card& card : c.hand)
        name += card.code() + " ";
    name += std::string("against ") + c.up + (c.hitsSoft17 ? " H17" : " S17") +
            (c.doubleAfterSplit ? " DAS" : "");
    const Decision decision = basicStrategy(c.hand, *parseCard(c.up), rules, c.offered);
    EXPECT_STREQ(decisionName(decision), decisionName(c.decision)) << name;
}

// Each total is tried on both sides of a border. Nine doubles against 3 but hits against 2 and 7,
// twelve hits against 3 and stands against 4, and sixteen stands against 6 but hits against 7.
// Eleven against an ace depends on the rules: it hits when the dealer stands on soft 17 and
// doubles when the dealer hits it.
TEST(BasicStrategy, HardTotals)
{
    const StrategyCase cases[] = {
        {cardsOf({"23", "35"}), "36", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"24", "35"}), "32", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"24", "35"}), "33", false, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"24", "35"}), "37", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"24", "36"}), "39", false, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"24", "36"}), "3T", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"25", "36"}), "3K", false, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"25", "36"}), "31", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"25", "36"}), "31", true, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"2T", "32"}), "33", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"2T", "32"}), "34", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"2T", "32"}), "37", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"2T", "33"}), "32", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"2T", "36"}), "36", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"2T", "36"}), "37", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"2T", "37"}), "31", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"2T", "23", "34"}), "3T", false, false, strategyAfterHit, Decision::Stand},
        // A wanted double that is not offered hits.
        {cardsOf({"23", "24", "34"}), "36", false, false, strategyAfterHit, Decision::Hit},
    };
    for (const StrategyCase& c : cases)
        expectStrategy(c);
}

// An ace and a seven, soft 18, has the most borders: against 2 it stands or doubles depending on
// the dealer's soft 17 rule, against 6 it doubles, against 8 it stands, and against 9 or an ace it
// hits. Soft 19 against 6 doubles only in the row where the dealer hits soft 17.
TEST(BasicStrategy, SoftTotals)
{
    const StrategyCase cases[] = {
        {cardsOf({"11", "22"}), "34", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"11", "22"}), "35", false, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"11", "24"}), "34", false, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"11", "26"}), "32", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"11", "26"}), "33", false, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"11", "27"}), "32", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"11", "27"}), "32", true, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"11", "27"}), "36", false, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"11", "27"}), "38", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"11", "27"}), "39", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"11", "27"}), "31", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"11", "28"}), "36", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"11", "28"}), "36", true, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"11", "29"}), "36", true, false, strategyFirstDecision, Decision::Stand},
        // A soft double that is not offered stands on 18 and 19, hits below.
        {cardsOf({"11", "23", "34"}), "35", false, false, strategyAfterHit, Decision::Stand},
        {cardsOf({"11", "28"}), "36", true, false, strategyAfterHit, Decision::Stand},
        {cardsOf({"11", "22", "33"}), "35", false, false, strategyAfterHit, Decision::Hit},
        // A pair of aces that may not be split again is a soft 12.
        {cardsOf({"11", "21"}), "36", false, false, strategyAfterHit, Decision::Hit},
    };
    for (const StrategyCase& c : cases)
        expectStrategy(c);
}

// Twos against 2, fours against 5 and sixes against 2 appear twice, since they split only when a
// split hand may be doubled afterwards. Fives are played as a hard ten and double against 9.
// Eights split against a ten even with surrender on offer, so the pair is decided before its hard
// 16, which would be given up.
TEST(BasicStrategy, PairsWithAndWithoutDoubleAfterSplit)
{
    // Splitting and surrender are both withheld. If surrender stayed on offer, the eights against
    // a ten would be given up as a hard 16 instead of hitting.
    const Offered noResplit{true, false, false};
    const StrategyCase cases[] = {
        {cardsOf({"11", "21"}), "31", false, false, strategyFirstDecision, Decision::Split},
        {cardsOf({"22", "32"}), "32", false, true, strategyFirstDecision, Decision::Split},
        {cardsOf({"22", "32"}), "32", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"23", "33"}), "37", false, false, strategyFirstDecision, Decision::Split},
        {cardsOf({"23", "33"}), "38", false, true, strategyFirstDecision, Decision::Hit},
        {cardsOf({"24", "34"}), "35", false, true, strategyFirstDecision, Decision::Split},
        {cardsOf({"24", "34"}), "35", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"25", "35"}), "39", false, false, strategyFirstDecision, Decision::Double},
        {cardsOf({"26", "36"}), "32", false, true, strategyFirstDecision, Decision::Split},
        {cardsOf({"26", "36"}), "32", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"27", "37"}), "37", false, false, strategyFirstDecision, Decision::Split},
        {cardsOf({"27", "37"}), "38", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"28", "38"}), "3T", false, false, strategyFirstDecision, Decision::Split},
        {cardsOf({"28", "38"}), "31", false, false, strategyFirstDecision, Decision::Split},
        {cardsOf({"28", "38"}), "31", true, true, strategyFirstDecision, Decision::Surrender},
        {cardsOf({"28", "38"}), "31", true, true, noResplit, Decision::Hit},
        {cardsOf({"29", "39"}), "37", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"29", "39"}), "38", false, false, strategyFirstDecision, Decision::Split},
        {cardsOf({"29", "39"}), "3T", false, false, strategyFirstDecision, Decision::Stand},
        // Any two ten-valued cards are a pair, and never split.
        {cardsOf({"2K", "3Q"}), "36", false, false, strategyFirstDecision, Decision::Stand},
        // A hand that may not be split is played by its total.
        {cardsOf({"28", "38"}), "3T", false, false, noResplit, Decision::Hit},
        {cardsOf({"27", "37"}), "36", false, false, noResplit, Decision::Stand},
    };
    for (const StrategyCase& c : cases)
        expectStrategy(c);
}

// Sixteen is given up against 9, ten and ace but not against 8. Fifteen and seventeen against an
// ace are given up only when the dealer hits soft 17.
TEST(BasicStrategy, LateSurrender)
{
    // With surrender withheld the hand falls back to its ordinary play: seventeen against an ace
    // stands and sixteen against a ten hits.
    const Offered noSurrender{true, true, false};
    const StrategyCase cases[] = {
        {cardsOf({"2T", "36"}), "39", false, false, strategyFirstDecision, Decision::Surrender},
        {cardsOf({"2T", "36"}), "3K", false, false, strategyFirstDecision, Decision::Surrender},
        {cardsOf({"2T", "36"}), "31", false, false, strategyFirstDecision, Decision::Surrender},
        {cardsOf({"2T", "36"}), "38", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"2T", "35"}), "3T", false, false, strategyFirstDecision, Decision::Surrender},
        {cardsOf({"2T", "35"}), "31", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"2T", "35"}), "31", true, false, strategyFirstDecision, Decision::Surrender},
        {cardsOf({"2T", "37"}), "31", false, false, strategyFirstDecision, Decision::Stand},
        {cardsOf({"2T", "37"}), "31", true, false, strategyFirstDecision, Decision::Surrender},
        {cardsOf({"2T", "37"}), "31", true, false, noSurrender, Decision::Stand},
        {cardsOf({"2T", "36"}), "3T", false, false, noSurrender, Decision::Hit},
        // Soft hands and hands after a hit are never given up.
        {cardsOf({"11", "25"}), "3T", false, false, strategyFirstDecision, Decision::Hit},
        {cardsOf({"2T", "34", "32"}), "3T", false, false, strategyAfterHit, Decision::Hit},
    };
    for (const StrategyCase& c : cases)
        expectStrategy(c);
}

TEST(BasicStrategy, TheClientsTotalsGiveTheSameDecisionAndNonsenseStands)
{
    const RuleSet rules = RuleSet::game();
    // The numbers are the larger total, the smaller total or 0 for a hard hand, the value of a
    // paired card or 0, and the up card's value. So 18 and 8 is an ace with a seven, and 12, 2 and
    // 1 below is a pair of aces.
    EXPECT_EQ(basicStrategyByTotals(18, 8, 0, 6, rules, strategyFirstDecision), Decision::Double);
    EXPECT_EQ(basicStrategyByTotals(16, 0, 8, 10, rules, strategyFirstDecision), Decision::Split);
    EXPECT_EQ(basicStrategyByTotals(12, 2, 1, 1, rules, strategyFirstDecision), Decision::Split);
    EXPECT_EQ(basicStrategyByTotals(2, 0, 0, 10, rules, strategyAfterHit), Decision::Hit);
    // An up card outside 1 to 10 gives stand and not a table lookup, as does a total above 21.
    for (int up : {0, 11, -3})
        EXPECT_EQ(basicStrategyByTotals(12, 0, 0, up, rules, strategyFirstDecision), Decision::Stand) << up;
    EXPECT_EQ(basicStrategyByTotals(25, 0, 0, 6, rules, strategyAfterHit), Decision::Stand);
    // A pair value of 11 is ignored, so the hand is played as a hard 16 against a ten and given
    // up, where a pair value of 8 above splits.
    EXPECT_EQ(basicStrategyByTotals(16, 0, 11, 10, rules, strategyFirstDecision), Decision::Surrender);
    EXPECT_FALSE(takesInsurance());
}

} // namespace
} // namespace server::rules
