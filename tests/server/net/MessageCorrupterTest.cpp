/*
 * Runs one fixed message many times through a corrupter that spoils a given percentage of
 * messages. The tests compare the share spoiled with its counters, check that a seed repeats its
 * choices, and compare each spoiled text with the original to see that it fits the reported kind.
 * No value means that the message was left as it was.
 */
#include "server/net/MessageCorrupter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace server::net {
namespace {

// Holds several blanks and commas, so there are fields to drop as well as bytes to cut or flip.
const std::string kCards = "84 0 [\"2T\",\"1K\"] [12,0] 0";

TEST(MessageCorrupter, SpoilsItsShareOfTheMessagesAndNoneAtZero)
{
    for (double percent : {0.0, 1.0, 25.0, 100.0}) {
        MessageCorrupter corrupter(percent, 7);
        int spoiled = 0;
        constexpr int kMessages = 100000;
        for (int i = 0; i < kMessages; ++i)
            spoiled += corrupter.corrupt(kCards).has_value();
        const double expected = kMessages * percent / 100;
        // Five standard deviations of a binomial count.
        const double slack = 5 * std::sqrt(expected * (1 - percent / 100)) + 1;
        // At 25 percent, 25000 are expected with a slack of about 686. At 0 and 100 percent the
        // deviation is zero and only the added 1 remains, which absorbs rounding.
        EXPECT_NEAR(spoiled, expected, slack) << percent << " %";
        EXPECT_EQ(corrupter.counts().messages, static_cast<std::uint64_t>(kMessages));
        EXPECT_EQ(corrupter.counts().corrupted(), static_cast<std::uint64_t>(spoiled));
        EXPECT_EQ(corrupter.enabled(), percent > 0);
    }
}

TEST(MessageCorrupter, TheSameSeedSpoilsTheSameMessagesTheSameWay)
{
    auto run = [](std::uint64_t seed) {
        MessageCorrupter corrupter(10, seed);
        std::vector<std::string> sent;
        // The index makes each text different, and "-" marks those left alone, so the comparison
        // covers which messages were spoiled as well as how.
        for (int i = 0; i < 2000; ++i)
            sent.push_back(corrupter.corrupt(kCards + std::to_string(i)).value_or("-"));
        return sent;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST(MessageCorrupter, EveryKindSpoilsTheTextAsItsNameSays)
{
    MessageCorrupter corrupter(100, 3);
    // Indexed by the value of the kind, which therefore has to lie between 0 and 2.
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        MessageCorrupter::Kind kind{};
        const std::optional<std::string> spoiled = corrupter.corrupt(kCards, kind);
        ASSERT_TRUE(spoiled);
        ASSERT_NE(*spoiled, kCards);
        ++seen[static_cast<int>(kind)];
        switch (kind) {
        case MessageCorrupter::Kind::Truncate:
            EXPECT_LT(spoiled->size(), kCards.size());
            EXPECT_EQ(kCards.compare(0, spoiled->size(), *spoiled), 0) << *spoiled;
            break;
        case MessageCorrupter::Kind::FlipByte: {
            ASSERT_EQ(spoiled->size(), kCards.size());
            int differ = 0;
            for (std::size_t at = 0; at < kCards.size(); ++at)
                differ += (*spoiled)[at] != kCards[at];
            EXPECT_EQ(differ, 1) << *spoiled;
            break;
        }
        case MessageCorrupter::Kind::DropField: {
            // One field and one separator gone: what is left is the text with a piece cut out.
            ASSERT_LT(spoiled->size(), kCards.size());
            // Where the piece was cut is not reported, so each position is tried until one gives
            // the spoiled text.
            const std::size_t cut = kCards.size() - spoiled->size();
            bool found = false;
            for (std::size_t at = 0; at + cut <= kCards.size() && !found; ++at)
                found = kCards.substr(0, at) + kCards.substr(at + cut) == *spoiled;
            EXPECT_TRUE(found) << *spoiled;
            EXPECT_EQ(std::count(spoiled->begin(), spoiled->end(), ' ') +
                          std::count(spoiled->begin(), spoiled->end(), ','),
                      std::count(kCards.begin(), kCards.end(), ' ') +
                          std::count(kCards.begin(), kCards.end(), ',') - 1)
                << *spoiled;
            break;
        }
        }
    }
    // An even split of 3000 would be 1000 each; 500 leaves wide room for chance.
    for (int count : seen)
        EXPECT_GT(count, 500);
}

TEST(MessageCorrupter, AnEmptyTextIsLeftAloneAndASingleFieldIsNeverDropped)
{
    MessageCorrupter corrupter(100, 11);
    EXPECT_FALSE(corrupter.corrupt(""));
    for (int i = 0; i < 200; ++i) {
        MessageCorrupter::Kind kind{};
        // One field is still spoiled at 100 percent, but by another kind, since there is no
        // separator to remove with it.
        ASSERT_TRUE(corrupter.corrupt("x", kind));
        EXPECT_NE(kind, MessageCorrupter::Kind::DropField);
    }
    EXPECT_EQ(corrupter.counts().dropped, 0u);
}

} // namespace
} // namespace server::net
