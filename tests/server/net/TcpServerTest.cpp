/*
 * Runs a real server and loopback clients on one io_context, so nothing happens until a test polls
 * the loop, and the order of sends, closes and polls decides which events meet in one turn. The
 * listeners record what the server reports, and the tests compare those records with what the
 * clients saw. Clients are known by number in order of connection, starting at 1, which is why
 * literal ids appear in the sends.
 */
#include "server/net/TcpServer.h"
#include "tests/server/net/LoopbackClient.h"

#include <gtest/gtest.h>

#include <vector>

namespace server::testing {
namespace {

struct RecordingListener final : net::TcpServer::Listener {
    void connected(ClientId client) override { connections.push_back(client); }
    void lineReceived(ClientId client, std::string line) override
    {
        lines.push_back(std::to_string(client) + " " + line);
    }
    void disconnected(ClientId client) override { losses.push_back(client); }

    std::vector<ClientId> connections;
    std::vector<std::string> lines;
    std::vector<ClientId> losses;
};

TEST(TcpServer, AClientWhoseUnreadBytesPassTheLimitIsDroppedAsALostConnection)
{
    asio::io_context io;
    RecordingListener listener;
    net::TcpServer tcp(io, 0, listener, nullptr);
    LoopbackClient reader(io, tcp.port());
    LoopbackClient slow(io, tcp.port());
    ASSERT_TRUE(pollUntil(io, [&] { return listener.connections.size() == 2; }));

    // Neither half passes the limit alone. With an even limit the two add up to one byte more, and
    // the loop is not polled between them, so no write completion can shrink the queue first.
    tcp.send(2, std::string(net::TcpServer::kMaxQueuedBytes / 2, 'x'));
    tcp.send(2, std::string(net::TcpServer::kMaxQueuedBytes / 2 + 1, 'x'));
    tcp.send(1, "5 {}\n");
    EXPECT_TRUE(listener.losses.empty()) << "heard of later, never inside a send";
    ASSERT_TRUE(pollUntil(io, [&] { return !listener.losses.empty() && reader.count(5) == 1; }));
    EXPECT_EQ(listener.losses, std::vector<ClientId>{2});
    EXPECT_EQ(tcp.connectionCount(), 1u);
    ASSERT_TRUE(pollUntil(io, [&] { return slow.closed(); }));
    EXPECT_FALSE(reader.closed());
}

/// Sends to `to` on every line, as a table tells its other players of a move.
struct RelayingListener final : net::TcpServer::Listener {
    void connected(ClientId) override {}
    void lineReceived(ClientId, std::string) override { tcp->send(to, "5 {}\n"); }
    void disconnected(ClientId client) override { losses.push_back(client); }

    // Set after the server is built, because the server's constructor already needs the listener.
    // It must be set before the loop is polled, since lineReceived dereferences it.
    net::TcpServer* tcp = nullptr;
    ClientId to = 0;
    std::vector<ClientId> losses;
};

TEST(TcpServer, AClientThatLeavesWhileAWriteToItIsInFlightIsLostOnce)
{
    // The other client's line and the leaver's end come in one turn of the loop: the line's handler writes
    // to the leaver, whose end is handled before that write's completion.
    asio::io_context io;
    RelayingListener listener;
    net::TcpServer tcp(io, 0, listener, nullptr);
    listener.tcp = &tcp;
    listener.to = 2;
    LoopbackClient other(io, tcp.port());
    // Polling here lets the first client be accepted alone, so it is 1 and the leaver is 2, the id
    // in `to`.
    pollUntilIdle(io);
    asio::ip::tcp::socket leaver(io);
    leaver.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), tcp.port()));
    pollUntilIdle(io);
    ASSERT_EQ(tcp.connectionCount(), 2u);
    for (int turn = 0; turn < 3; ++turn) {
        other.sendLine("stand");
        pollUntilIdle(io);
    }
    // No poll may come between this line and the close, or the two events would no longer wait for
    // the same turn.
    other.sendLine("stand");
    leaver.close();
    ASSERT_TRUE(pollUntil(io, [&] { return !listener.losses.empty(); }));
    // Gives a second loss report time to arrive before the list is compared.
    pollUntilIdle(io);
    EXPECT_EQ(listener.losses, std::vector<ClientId>{2});
    EXPECT_EQ(tcp.connectionCount(), 1u);
    other.sendLine("stand");
    pollUntilIdle(io);
    EXPECT_FALSE(other.closed());
}

TEST(TcpServer, LinesComeInOrderAndAClosedClientIsNotReportedLost)
{
    asio::io_context io;
    RecordingListener listener;
    net::TcpServer tcp(io, 0, listener, nullptr);
    LoopbackClient client(io, tcp.port());
    // The bytes are cut inside "two" to show that a line is joined across reads. A carriage return
    // before the newline is dropped, an empty line is still reported, and a backslash followed by
    // n is ordinary text.
    client.sendBytes("one\r\ntw");
    client.sendBytes("o\n\nthree\\n\n");
    ASSERT_TRUE(pollUntil(io, [&] { return listener.lines.size() == 4; }));
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"1 one", "1 two", "1 ", "1 three\\n"}));

    tcp.send(1, "96 \n");
    tcp.close(1);
    tcp.send(1, "97 {}\n");
    ASSERT_TRUE(pollUntil(io, [&] { return client.closed(); }));
    EXPECT_EQ(client.count(96), 1);
    EXPECT_EQ(client.count(97), 0);
    EXPECT_TRUE(listener.losses.empty());
}

} // namespace
} // namespace server::testing
