// Clients on a loopback port: accepting, reading lines, writing queued bytes.
// Single-threaded: every handler runs on the io_context's one thread.
#pragma once

#include "server/game/ServerTypes.h"

#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace asio {
class io_context;
}

namespace server::net {

class TcpServer {
public:
    /// Who hears of the connections and their lines.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void connected(ClientId client) = 0;
        /// One line as it came, still escaped, without its line feed.
        virtual void lineReceived(ClientId client, std::string line) = 0;
        /// The connection ended without the server closing it: the peer went,
        /// the socket failed, or it sent a line over the limit.
        virtual void disconnected(ClientId client) = 0;
    };

    /// Listens on 127.0.0.1 at `port` (0: a free one).
    TcpServer(asio::io_context& io, unsigned short port, Listener& listener, std::FILE* log);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    unsigned short port() const;
    /// Queues `bytes` for the client; nothing when it is gone.
    void send(ClientId client, std::string bytes);
    /// Ends the connection once what was queued is written. The listener does
    /// not hear of it.
    void close(ClientId client);
    /// Closes the listener and every connection at once.
    void stop();
    std::size_t connectionCount() const;

    /// Bytes a client may leave unread before it is dropped: a client that
    /// stops reading must not make the server hold everything sent to it.
    static constexpr std::size_t kMaxQueuedBytes = 1 << 20;

private:
    class Connection;
    struct State;
    /// Takes the next connection; the handlers hold the state, not the server.
    static void acceptOn(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

} // namespace server::net
