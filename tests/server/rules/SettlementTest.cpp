/*
 * Checks how a finished hand is paid against the dealer's cards: which result word it gets and how
 * much money comes back. A table of cases goes through settle() one hand at a time, and
 * insuranceReturn() is checked apart from it. Amounts are what is handed back, the stake included,
 * not the profit.
 */
#include "server/rules/Settlement.h"

#include "RulesTestSupport.h"

#include <gtest/gtest.h>

namespace server::rules {
namespace {

using testing::cardsOf;

TEST(Settlement, EveryResultWordAndWhatItReturns)
{
    struct Case {
        const char* name;
        std::vector<Card> hand;
        std::vector<Card> dealer;
        // The stake as it stands at the end of play, so the doubled hand is entered with 1000 and
        // returns 2000.
        std::int64_t stake;
        // An ace and a ten after a split count as a plain 21: 500 returns 1000 instead of 1250,
        // and a dealer's three-card 21 makes it a push.
        bool fromSplit;
        bool surrendered;
        const char* word;
        // On a stake of 500 a loss returns 0, a push 500, a win 1000 and a blackjack 500 * 5 / 2 =
        // 1250. Halves are dropped: a stake of 25 returns 62 for a blackjack and 12 for a
        // surrender.
        std::int64_t returned;
    };
    const Case cases[] = {
        {"higher total wins", cardsOf({"2T", "39"}), cardsOf({"1K", "38"}), 500, false, false, "win", 1000},
        {"dealer bust wins", cardsOf({"2T", "32"}), cardsOf({"1K", "36", "4T"}), 500, false, false, "win",
         1000},
        {"lower total loses", cardsOf({"2T", "37"}), cardsOf({"1K", "38"}), 500, false, false, "lose", 0},
        {"equal totals push", cardsOf({"2T", "38"}), cardsOf({"1K", "38"}), 500, false, false, "push", 500},
        {"soft and hard equal totals push", cardsOf({"21", "37"}), cardsOf({"1K", "38"}), 500, false, false,
         "push", 500},
        {"bust loses though the dealer busts too", cardsOf({"1Q", "35", "4K"}), cardsOf({"1K", "36", "4T"}),
         500, false, false, "bust", 0},
        {"surrender returns half", cardsOf({"3T", "26"}), cardsOf({"2T", "39"}), 1000, false, true,
         "surrender", 500},
        {"surrender of an odd stake rounds down", cardsOf({"3T", "26"}), cardsOf({"2T", "39"}), 25, false,
         true, "surrender", 12},
        {"blackjack pays 3:2", cardsOf({"21", "3K"}), cardsOf({"1K", "39"}), 500, false, false, "blackjack",
         1250},
        {"blackjack of an odd stake rounds down", cardsOf({"21", "3K"}), cardsOf({"1K", "39"}), 25, false,
         false, "blackjack", 62},
        {"blackjack against a dealer's three-card 21", cardsOf({"21", "3K"}), cardsOf({"15", "36", "4K"}),
         100, false, false, "blackjack", 250},
        {"blackjacks on both sides push", cardsOf({"21", "3K"}), cardsOf({"11", "4Q"}), 500, false, false,
         "push", 500},
        {"dealer blackjack beats a three-card 21", cardsOf({"27", "37", "47"}), cardsOf({"11", "4Q"}), 500,
         false, false, "lose", 0},
        {"dealer blackjack beats 20", cardsOf({"2T", "3K"}), cardsOf({"11", "4Q"}), 500, false, false, "lose",
         0},
        {"a split hand's 21 is no blackjack", cardsOf({"21", "3K"}), cardsOf({"1K", "39"}), 500, true, false,
         "win", 1000},
        {"a split hand's 21 against the dealer's 21", cardsOf({"21", "3K"}), cardsOf({"15", "36", "4K"}), 500,
         true, false, "push", 500},
        {"a doubled stake wins double", cardsOf({"25", "36", "4K"}), cardsOf({"1K", "38"}), 1000, false,
         false, "win", 2000},
    };
    for (const Case& c : cases) {
        // The values are matched by position, so cards, stake, split and surrender must keep this
        // order.
        const FinishedHand hand{c.hand, c.stake, c.fromSplit, c.surrendered};
        const Settlement settlement = settle(hand, c.dealer);
        EXPECT_EQ(settlement.word, c.word) << c.name;
        EXPECT_EQ(settlement.returned, c.returned) << c.name;
    }
}

TEST(Settlement, InsurancePaysTwoToOneWithItsStake)
{
    // The 500 staked comes back with twice as much on top, 500 + 1000.
    EXPECT_EQ(insuranceReturn(500), 1500);
    EXPECT_EQ(insuranceReturn(0), 0);
}

} // namespace
} // namespace server::rules
