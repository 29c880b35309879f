// Players who send anything at any time, come and go mid-round: the table
// never breaks, never takes money that is not there, and never stops dealing.
#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace server::tabletesting {
namespace {

TEST_F(TableTest, RandomCommandsComingAndGoingNeverStallTheTable)
{
    // Valid commands are mixed with broken ones: unknown or missing words, negative seats and
    // bets, a control character with quotes, and numbers too large for 64 bits (the bet) or 32
    // bits (a seat).
    const char* const lines[] = {"ST_HD hit",
                                 "ST_HD stand",
                                 "ST_HD double",
                                 "ST_HD split",
                                 "ST_HD surrender",
                                 "ST_HD insurance 1",
                                 "ST_HD insurance 0",
                                 "ST_HD deal_ok",
                                 "ST_HD end_ok",
                                 "ST_HD set_bet 500",
                                 "ST_HD set_bet 0",
                                 "ST_HD set_bet -5",
                                 "ST_HD set_bet 99999999999999999999",
                                 "ST_HD",
                                 "stand_up",
                                 "sit 0 1",
                                 "sit 1 1",
                                 "sit 2 1",
                                 "sit -1 0",
                                 "sit 99999999999 0",
                                 "say \x01\"\\",
                                 "moods mood_01",
                                 "bmoods",
                                 "",
                                 " ",
                                 "ST_HD insurance 2",
                                 "toLobby",
                                 "ST_HD set_bet 4999"};
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // The remainder gives 1, 2, 0, 1, 2, 0 decks over the six seeds, so the endless shoe is
        // covered as well.
        makeTable(static_cast<int>(seed % 3), seed);
        // The generator's raw output is fixed by the C++ standard, and only remainders of it are
        // used, so a failing seed can be run again with the same steps.
        std::mt19937_64 random(seed);
        std::vector<std::shared_ptr<Player>> players;
        for (ClientId client = 31; client <= 34; ++client)
            players.push_back(player(client, "p" + std::to_string(client) + "@an", "P", 20000));
        for (int step = 0; step < 3000; ++step) {
            const auto& who = players[random() % players.size()];
            // Of ten steps, on average one enters, one leaves, two let time pass and six send a
            // command. Nothing checks whether the client is at the table, so entering twice and
            // commands from outside are part of the run.
            switch (random() % 10) {
            case 0:
                table->enter(who);
                break;
            case 1:
                table->leave(who->client, random() % 2 == 0);
                break;
            case 2:
            case 3:
                // From 0 to 3.999 seconds, so some waits are cut short and others run out over
                // several steps.
                table->advance(static_cast<double>(random() % 4000) / 1000.0);
                break;
            default:
                table->command(who->client, lines[random() % std::size(lines)]);
            }
            for (const auto& p : players)
                ASSERT_GE(p->money, 0);
        }
        // Left to itself with a player betting, the table deals round after round.
        const ClientId watcher = 39;
        table->enter(player(watcher, "w@an", "W", 250000));
        table->enter(players[0]);
        table->command(players[0]->client, "ST_HD set_bet 100");
        // Drops the lines of entering, so that only rounds from here on are counted.
        newLinesTo(watcher);
        // Nobody answers now, so the time-outs must carry the rounds. With one betting hand the
        // longest round takes about 10 + 10 + 15 + 6 + 1 = 42 seconds, which leaves room for more
        // than the three ends expected.
        table->advance(200);
        const std::vector<std::string> seen = newLinesTo(watcher);
        EXPECT_GE(std::count(seen.begin(), seen.end(), "96 "), 3);
        EXPECT_EQ(outbox.dropped.size(), 0u);
    }
}

} // namespace
} // namespace server::tabletesting
