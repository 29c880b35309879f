/*
 * Asks dealerDraws about each hand twice, under rules that differ only in what the dealer does on
 * a soft 17, so a row with two different answers must be a soft 17.
 */
#include "server/rules/DealerPlay.h"

#include "RulesTestSupport.h"

#include <gtest/gtest.h>

namespace server::rules {
namespace {

using testing::cardsOf;

TEST(DealerPlay, DrawsBelow17AndOnASoft17OnlyWhenTheTableSaysSo)
{
    // Left as RuleSet::game() gives it. The expected answers need that default to stand on soft
    // 17.
    RuleSet stands = RuleSet::game();
    RuleSet hits = RuleSet::game();
    hits.dealerHitsSoft17 = true;
    struct Case {
        std::vector<Card> dealer;
        bool drawsStanding;
        bool drawsHitting;
    };
    // An ace, a five and an ace make 11 + 5 + 1, still a soft 17. An ace, a six and a king make 1
    // + 6 + 10, a hard 17. The last hand is bust at 23 and must not draw.
    const Case cases[] = {
        {cardsOf({"29"}), true, true},
        {cardsOf({"2T", "36"}), true, true},
        {cardsOf({"2T", "37"}), false, false},
        {cardsOf({"11", "36"}), false, true},
        {cardsOf({"11", "25", "31"}), false, true},
        // A soft hand that turned hard stands at 17.
        {cardsOf({"11", "26", "3K"}), false, false},
        {cardsOf({"11", "15"}), true, true},
        {cardsOf({"11", "37"}), false, false},
        {cardsOf({"2T", "38", "45"}), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dealerDraws(c.dealer, stands), c.drawsStanding) << c.dealer.front().code();
        EXPECT_EQ(dealerDraws(c.dealer, hits), c.drawsHitting) << c.dealer.front().code();
    }
}

} // namespace
} // namespace server::rules
