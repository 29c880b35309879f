/*
 * Checks that two-character card codes parse into a suit, rank and value and are written back
 * unchanged, and that malformed codes give no card.
 */
#include "server/rules/Card.h"

#include <gtest/gtest.h>

namespace server::rules {
namespace {

TEST(Card, CodesReadBackAsTheSameCardAndValue)
{
    struct Case {
        const char* code;
        int suit;
        char rank;
        int value;
    };
    const Case cases[] = {
        {"11", 1, '1', 1},  {"29", 2, '9', 9},  {"32", 3, '2', 2},  {"4T", 4, 'T', 10},
        {"1J", 1, 'J', 10}, {"2Q", 2, 'Q', 10}, {"3K", 3, 'K', 10},
    };
    for (const Case& c : cases) {
        const auto card = parseCard(c.code);
        ASSERT_TRUE(card) << c.code;
        EXPECT_EQ(card->suit, c.suit) << c.code;
        EXPECT_EQ(card->rank, c.rank) << c.code;
        EXPECT_EQ(card->value(), c.value) << c.code;
        EXPECT_EQ(card->isAce(), c.rank == '1') << c.code;
        EXPECT_EQ(card->code(), c.code);
    }
}

// The rejected codes cover wrong lengths, suits outside 1 to 4 and unknown ranks. An ace is
// written '1', so "1A" fails, and letters are case-sensitive, so "1t" fails too.
TEST(Card, AnyOtherTextIsNoCard)
{
    for (const char* code : {"", "1", "111", "01", "51", "10", "1A", "1t", "x1", "1 "})
        EXPECT_FALSE(parseCard(code)) << '"' << code << '"';
}

} // namespace
} // namespace server::rules
