/*
 * Plays at the real game tables through a server and clients that share one io_context on one
 * thread. Commands are written to the sockets, polling moves them to the server and the answers
 * back, and the tests read the messages collected by each client. Time-outs pass only when a test
 * advances the runner's clock, so a wait in a round is a loop of small advances, each followed by
 * polling until idle.
 */
#include "server/net/ServerRunner.h"
#include "tests/server/net/LoopbackClient.h"

#include <gtest/gtest.h>

namespace server::testing {
namespace {

TEST(ServerRunnerGameTables, QuickPlayOverTheSocketSeatsThePlayerAtAGameTable)
{
    asio::io_context io;
    ServerConfig config;
    config.log = nullptr;
    net::ServerRunner runner(io, config);
    LoopbackClient client(io, runner.port());
    client.sendLine("login_guest [\"\"]");
    client.sendLine("quickJoinP 2");
    ASSERT_TRUE(pollUntil(io, [&] { return client.count(72) == 1; }));
    std::vector<std::string> lines;
    // Only message 71 is compared with its text; the others are checked by key and order.
    for (const net::Message& message : client.messages())
        lines.push_back(std::to_string(message.key) + (message.key == 71 ? " " + message.text : ""));
    EXPECT_EQ(lines, (std::vector<std::string>{"12", "28", "70", "71 -1", "71 0", "72"}));
    EXPECT_NE(client.messages()[2].text.find("\"NO\":2"), std::string::npos) << client.messages()[2].text;
}

TEST(ServerRunnerGameTables, AChangeOfTableAndTheWayBackFindTheOtherPlayerAgain)
{
    asio::io_context io;
    ServerConfig config;
    config.log = nullptr;
    net::ServerRunner runner(io, config);
    LoopbackClient alice(io, runner.port());
    LoopbackClient bob(io, runner.port());
    alice.sendLine("login_account [\"alice01@an\",\"pw\"]");
    bob.sendLine("login_account [\"bob77@an\",\"pw\"]");
    alice.sendLine("quickJoinP 2");
    // Alice must be seated before bob asks, or it would not be certain who finds whose table.
    ASSERT_TRUE(pollUntil(io, [&] { return alice.count(72) == 1; }));
    bob.sendLine("quickJoinP 2");
    // Alice's second 72 is the one caused by bob's arrival.
    ASSERT_TRUE(pollUntil(io, [&] { return bob.count(72) == 1 && alice.count(72) == 2; }));
    // Searches from the newest message back, because each 72 replaces the picture given by the one
    // before.
    auto lastSeats = [](const LoopbackClient& client) {
        for (auto it = client.messages().rbegin(); it != client.messages().rend(); ++it)
            if (it->key == 72) return it->text;
        return std::string();
    };
    EXPECT_NE(lastSeats(bob).find("alice01@an"), std::string::npos);

    // Alice changes table: a table of her own, and bob sees her seat empty.
    alice.sendLine("quickJoinP 2");
    // Waits for bob's message too; otherwise his last seats could still be the old ones.
    ASSERT_TRUE(
        pollUntil(io, [&] { return alice.count(70) == 2 && alice.count(72) == 3 && bob.count(72) == 2; }));
    EXPECT_EQ(lastSeats(alice).find("bob77@an"), std::string::npos);
    EXPECT_EQ(lastSeats(bob).find("alice01@an"), std::string::npos);

    // Back to the lobby and quick play again: bob's table has her seat.
    alice.sendLine("toLobby");
    alice.sendLine("quickJoinP 2");
    ASSERT_TRUE(pollUntil(io, [&] { return alice.count(70) == 3 && alice.count(72) == 4; }));
    EXPECT_NE(lastSeats(alice).find("bob77@an"), std::string::npos);
}

TEST(ServerRunnerGameTables, APlayerWhoVanishesMidRoundIsSettledAndTheOtherPlaysOn)
{
    asio::io_context io;
    ServerConfig config;
    config.log = nullptr;
    config.seed = 7;
    net::ServerRunner runner(io, config);
    LoopbackClient vanishing(io, runner.port());
    LoopbackClient staying(io, runner.port());
    for (LoopbackClient* client : {&vanishing, &staying}) {
        client->sendLine("login_guest [\"\"]");
        client->sendLine("quickJoinP 2");
        // The first 71 carries -1 and the second the seat, so two of them mean that the client
        // sits and may bet.
        ASSERT_TRUE(pollUntil(io, [&] { return client->count(71) == 2; }));
        client->sendLine("ST_HD set_bet 100");
    }
    // The loop runs to the end on purpose: the last 71 wins, and that is the one with the seat.
    const std::string vanishingSeat = [&] {
        std::string seat;
        for (const net::Message& message : vanishing.messages())
            if (message.key == 71) seat = message.text;
        return seat;
    }();
    // Gone once its cards are dealt.
    for (int step = 0; step < 400 && vanishing.count(84) == 0; ++step) {
        // At most 400 steps of a quarter second, 100 seconds of server time, to reach the deal.
        runner.advance(0.25);
        pollUntilIdle(io);
    }
    ASSERT_GT(vanishing.count(84), 0);
    // Without this the client could vanish after the settlement, and the test would prove nothing
    // about a round under way.
    ASSERT_EQ(staying.count(95), 0) << "the round is still on";
    vanishing.close();

    // Nobody answers for either client: the time-outs carry the round on.
    auto settledVanished = [&] {
        // `rfind` from position 0 matches only at the start, and the blank keeps seat 1 from
        // matching 10.
        for (const net::Message& message : staying.messages())
            if (message.key == 95 && message.text.rfind(vanishingSeat + " ", 0) == 0) return true;
        return false;
    };
    const int roundsBefore = staying.count(80);
    // Needs both the settlement and a later round, within 500 seconds of server time.
    for (int step = 0; step < 2000 && !(settledVanished() && staying.count(80) > roundsBefore); ++step) {
        runner.advance(0.25);
        pollUntilIdle(io);
    }
    EXPECT_TRUE(settledVanished());
    EXPECT_GT(staying.count(80), roundsBefore) << "a new round for the one who stayed";
    EXPECT_FALSE(staying.closed());
}

} // namespace
} // namespace server::testing
