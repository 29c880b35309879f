/*
 * Tests the server's network side over real loopback sockets, with recording tables in place of
 * the game. Bytes from a client are split into lines, limited in length and number, unescaped and
 * handed to the server, whose answers come back as keyed messages. The tests look at three places:
 * the messages a client received, the journal of the tables and the log, which is kept in memory.
 * The clock stands still unless a test advances it, while the sockets move only when `io` is
 * polled.
 */
#include "server/net/ServerRunner.h"
#include "server/game/JsonText.h"
#include "tests/server/game/ServerTestDoubles.h"
#include "tests/server/net/LoopbackClient.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace server::testing {
namespace {

class ServerRunnerSocket : public ::testing::Test {
protected:
    // The stream allocates the buffer itself and updates the pointer and size on a flush or close.
    ServerRunnerSocket() { config.log = open_memstream(&logBuffer_, &logSize_); }
    ~ServerRunnerSocket() override
    {
        // The order matters: the runner has to be gone before the log it may write to is closed,
        // and the buffer may be freed only after the stream is closed.
        clients_.clear();
        runner_.reset();
        std::fclose(config.log);
        std::free(logBuffer_);
    }

    net::ServerRunner& runner()
    {
        // Built on first use, so a test can still change `config` before its first call of
        // `runner` or `connect`.
        if (!runner_) runner_ = std::make_unique<net::ServerRunner>(io, config, tables.factory());
        return *runner_;
    }
    LoopbackClient& connect()
    {
        clients_.push_back(std::make_unique<LoopbackClient>(io, runner().port()));
        // Lets the server accept the connection before the test goes on.
        pollUntilIdle(io);
        return *clients_.back();
    }
    /// A client logged in to `account`, its login answers received.
    LoopbackClient& loggedIn(const std::string& account)
    {
        LoopbackClient& client = connect();
        client.sendLine("login_account [\"" + account + "\",\"pw\"]");
        EXPECT_TRUE(pollUntil(io, [&] { return client.count(28) == 1; })) << account;
        return client;
    }
    std::string logText()
    {
        // Until the flush, the buffer and size may lag behind what was written.
        std::fflush(config.log);
        return std::string(logBuffer_, logSize_);
    }
    int logLinesWith(const std::string& words)
    {
        const std::string log = logText();
        int n = 0;
        // Counts occurrences, not lines, so the words should appear just once in a log line.
        for (std::size_t at = log.find(words); at != std::string::npos; at = log.find(words, at + 1))
            ++n;
        return n;
    }

    asio::io_context io;
    ServerConfig config;
    RecordingTables tables;

private:
    char* logBuffer_ = nullptr;
    std::size_t logSize_ = 0;
    std::unique_ptr<net::ServerRunner> runner_;
    std::vector<std::unique_ptr<LoopbackClient>> clients_;
};

TEST_F(ServerRunnerSocket, LinesTravelBothWaysWithEveryByteIntact)
{
    LoopbackClient& client = connect();
    // The nickname's backslash and line break travel escaped both ways.
    client.sendLine(
        "login_register [\"alice01@an\",\"Pa55-word\",\"A\\\\li\\nce\",null,\"f\",\"1990\",\"5\",\"17\",\"\","
        "\"Android\"]");
    client.sendLine("session_status [1]");
    ASSERT_TRUE(pollUntil(io, [&] { return client.count(5) == 1; }));
    std::vector<int> keys;
    for (const net::Message& message : client.messages())
        keys.push_back(message.key);
    // Compared as a whole list, so a missing, extra or reordered message fails.
    EXPECT_EQ(keys, (std::vector<int>{6, 28, 68, 5}));
    const Json::Value profile = parseJson(client.messages().back().text).value_or(Json::Value());
    EXPECT_EQ(profile["nick"].asString(), "A\\li\nce");
    EXPECT_EQ(profile["gender"].asString(), "f");
    // The password went through the server, but must not turn up in its log.
    EXPECT_EQ(logText().find("Pa55-word"), std::string::npos) << logText();

    // A malformed escape: that line alone is ignored.
    client.sendBytes("moods_backpack\\x\nmoods_backpack\r\n");
    ASSERT_TRUE(pollUntil(io, [&] { return client.count(118) == 1; }));
    // Polling on until idle gives a wrong second answer the time to arrive.
    pollUntilIdle(io);
    EXPECT_EQ(client.count(118), 1);
}

TEST_F(ServerRunnerSocket, CorruptedMessagesKeepTheirKeysAndAreCountedAndLogged)
{
    // Has to be set before `connect`, which builds the runner.
    config.corruptPercent = 100;
    LoopbackClient& client = connect();
    client.sendLine("login_account [\"alice01@an\",\"pw\"]");
    client.sendLine("session_status [1]");
    ASSERT_TRUE(pollUntil(io, [&] { return client.count(5) == 1; }));
    std::vector<int> keys;
    for (const net::Message& message : client.messages())
        keys.push_back(message.key);
    EXPECT_EQ(keys, (std::vector<int>{3, 28, 68, 5}));
    const net::MessageCorrupter::Counts& counts = runner().corruptions();
    EXPECT_EQ(counts.messages, 4u);
    EXPECT_EQ(static_cast<int>(counts.corrupted()), logLinesWith("on purpose"));
    // An empty text cannot be spoiled, so one of the four messages may be exempt even at 100
    // percent.
    EXPECT_GE(counts.corrupted(), 3u) << "every message with a text";
}

TEST_F(ServerRunnerSocket, ALineOverTheLimitDisconnectsOnlyItsClient)
{
    LoopbackClient& flooder = loggedIn("mallory@an");
    LoopbackClient& other = loggedIn("alice01@an");
    flooder.sendLine("quickJoinP 2");
    other.sendLine("quickJoinP 2");
    ASSERT_TRUE(pollUntil(io, [&] { return tables.journal->size() == 2; }));

    // No line break is sent: two bytes over the limit are enough to end the connection.
    flooder.sendBytes(std::string(net::kMaxLineBytes + 2, 'a'));
    ASSERT_TRUE(pollUntil(io, [&] { return flooder.closed(); }));
    EXPECT_EQ(tables.takeJournal().back(), "T1 leave 1 lost") << "the server heard of the loss";
    EXPECT_EQ(logLinesWith("over 8192 bytes"), 1);

    // A line of exactly the limit is a line.
    other.sendLine("say " + std::string(net::kMaxLineBytes - 4, 'b'));
    other.sendLine("moods_backpack");
    ASSERT_TRUE(pollUntil(io, [&] { return other.count(118) == 1; }));
    EXPECT_FALSE(other.closed());
    // The journal was emptied above, so its first entry is this line, in full length behind its
    // prefix.
    EXPECT_EQ(tables.takeJournal().at(0).size(), std::string("T1 command 2 ").size() + net::kMaxLineBytes);
}

TEST_F(ServerRunnerSocket, AFloodKeepsAHundredLinesOfItsSecondWithOneLogLine)
{
    LoopbackClient& client = loggedIn("alice01@an");
    // The login line was counted in the second before and would otherwise use up part of the
    // hundred.
    runner().advance(1); // a second of its own for the flood
    std::string flood;
    for (int i = 0; i < 1000; ++i)
        flood += "moods_backpack\n";
    client.sendBytes(flood);
    ASSERT_TRUE(pollUntil(io, [&] { return client.count(118) == 100; }));
    pollUntilIdle(io);
    EXPECT_EQ(client.count(118), 100);
    EXPECT_EQ(logLinesWith("more than 100 lines a second"), 1);

    // The next second has its hundred again, and its own log line.
    runner().advance(1);
    // A line is 15 bytes with its line break, so this is 150 whole lines, of which 100 are
    // answered.
    client.sendBytes(flood.substr(0, 150 * 15));
    ASSERT_TRUE(pollUntil(io, [&] { return client.count(118) == 200; }));
    pollUntilIdle(io);
    EXPECT_EQ(client.count(118), 200);
    EXPECT_EQ(logLinesWith("more than 100 lines a second"), 2);
    EXPECT_FALSE(client.closed());
}

TEST_F(ServerRunnerSocket, AClientThatNeverLogsInIsDroppedAfterTheTimeOut)
{
    LoopbackClient& silent = connect();
    LoopbackClient& player = loggedIn("alice01@an");
    // The drop comes at 30 seconds: 29.9 is still too early, and the next 0.1 reaches it. The hour
    // that follows shows that a logged-in client is not subject to it.
    runner().advance(29.9);
    pollUntilIdle(io);
    EXPECT_FALSE(silent.closed());
    runner().advance(0.1);
    ASSERT_TRUE(pollUntil(io, [&] { return silent.closed(); }));
    runner().advance(3600);
    pollUntilIdle(io);
    EXPECT_FALSE(player.closed());
}

TEST_F(ServerRunnerSocket, AClientThatVanishesIsReportedToTheServer)
{
    LoopbackClient& client = loggedIn("alice01@an");
    client.sendLine("quickJoinP 2");
    ASSERT_TRUE(pollUntil(io, [&] { return tables.journal->size() == 1; }));
    client.close();
    // The second entry can come only from the server noticing the closed socket, as the client
    // sent no command to leave.
    ASSERT_TRUE(pollUntil(io, [&] { return tables.journal->size() == 2; }));
    EXPECT_EQ(tables.journal->back(), "T1 leave 1 lost");
}

TEST_F(ServerRunnerSocket, ADroppedClientReceivesWhatWasSentBeforeTheDrop)
{
    LoopbackClient& first = loggedIn("alice01@an");
    LoopbackClient& second = connect();
    // A second login to the same account pushes out the first client, which must still receive
    // message 2 before its connection ends.
    second.sendLine("login_account [\"alice01@an\",\"pw\"]");
    ASSERT_TRUE(pollUntil(io, [&] { return first.closed(); }));
    ASSERT_FALSE(first.messages().empty());
    EXPECT_EQ(first.messages().back().key, 2);

    second.sendLine("logout");
    ASSERT_TRUE(pollUntil(io, [&] { return second.closed(); }));
}

TEST_F(ServerRunnerSocket, StopClosesEveryConnection)
{
    LoopbackClient& a = loggedIn("alice01@an");
    // Left without a login, so that stopping is tested on connections in both states.
    LoopbackClient& b = connect();
    runner().stop();
    ASSERT_TRUE(pollUntil(io, [&] { return a.closed() && b.closed(); }));
}

} // namespace
} // namespace server::testing
