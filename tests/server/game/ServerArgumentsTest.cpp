/*
 * Parses option lists and checks both outcomes: a filled `config`, or none and an exit code, which
 * is 2 for a bad option and 0 for --help.
 */
#include "server/game/ServerArguments.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ServerArguments, EveryOptionSetsItsPartOfTheConfiguration)
{
    // No options at all: the defaults hold, and the second argument, 42, becomes the seed.
    const ServerArguments none = parseServerArguments({}, 42);
    ASSERT_TRUE(none.config);
    EXPECT_EQ(none.config->port, 7650);
    EXPECT_EQ(none.config->seed, 42u);
    EXPECT_EQ(none.config->rules.decks, rules::RuleSet::game().decks);

    // The seed is 2^64 - 1, which needs an unsigned 64-bit integer; port 0 is accepted as well.
    const ServerArguments all = parseServerArguments(
        {"--port", "0", "--seed", "18446744073709551615", "--decks", "8", "--h17", "--das", "--no-surrender",
         "--bots", "3", "--time-scale", "12.5", "--corrupt-percent", "1.5", "--starting-money", "4000000"},
        42);
    ASSERT_TRUE(all.config) << all.error;
    EXPECT_EQ(all.config->port, 0);
    EXPECT_EQ(all.config->seed, UINT64_MAX);
    EXPECT_EQ(all.config->rules.decks, 8);
    EXPECT_TRUE(all.config->rules.dealerHitsSoft17);
    EXPECT_TRUE(all.config->rules.doubleAfterSplit);
    EXPECT_FALSE(all.config->rules.surrender);
    EXPECT_EQ(all.config->botsPerTable, 3);
    EXPECT_DOUBLE_EQ(all.config->timing.timeScale, 12.5);
    EXPECT_DOUBLE_EQ(all.config->corruptPercent, 1.5);
    EXPECT_EQ(all.config->startingMoney, 4000000);
    EXPECT_DOUBLE_EQ(none.config->corruptPercent, 0) << "nothing is corrupted unless asked";
}

TEST(ServerArguments, AValueOutOfRangeOrMissingEndsTheProgram)
{
    // Among these, 65536 is one above the largest port, 4 is one above the three bots accepted
    // before, and "6x" starts with a good number but does not end there. A missing value and an
    // unknown option are refused the same way.
    const std::vector<std::vector<std::string>> refused = {
        {"--port", "65536"},
        {"--port"},
        {"--seed", "-1"},
        {"--decks", "0"},
        {"--bots", "4"},
        {"--time-scale", "0"},
        {"--decks", "6x"},
        {"--frobnicate"},
        {"--corrupt-percent", "100.5"},
        {"--corrupt-percent", "-1"},
        {"--starting-money", "-5"},
    };
    for (const auto& arguments : refused) {
        const ServerArguments parsed = parseServerArguments(arguments, 1);
        EXPECT_FALSE(parsed.config) << arguments[0];
        EXPECT_EQ(parsed.exitCode, 2) << arguments[0];
        // The message names the option, so the user can tell which one was refused.
        EXPECT_NE(parsed.error.find(arguments[0]), std::string::npos) << parsed.error;
    }
    const ServerArguments help = parseServerArguments({"--help"}, 1);
    EXPECT_FALSE(help.config);
    EXPECT_EQ(help.exitCode, 0);
}

} // namespace
} // namespace server
