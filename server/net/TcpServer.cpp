/*
 * Accepts loopback connections, numbers them, cuts their incoming bytes into lines for the
 * listener and queues their outgoing bytes. The accept loop registers a connection, announces it
 * and starts its read loop; a completed read feeds the splitter, delivers the lines and arms the
 * next read. Writes leave one at a time from a queue. The shared State holds the connection map
 * and the stopped flag; handlers reach it through a weak pointer and check the flag before calling
 * the listener. A lost connection is reported through disconnected, while close and stop report
 * nothing.
 */
#include "server/net/TcpServer.h"

#include "server/game/ServerLog.h"
#include "server/net/LineFraming.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <vector>

namespace server::net {

struct TcpServer::State {
    State(asio::io_context& context, Listener& heard, std::FILE* logFile)
        : io(context), acceptor(context), listener(heard), log(logFile)
    {
    }
    asio::io_context& io;
    asio::ip::tcp::acceptor acceptor;
    Listener& listener;
    std::FILE* log;
    std::map<ClientId, std::shared_ptr<Connection>> connections;
    // Incremented before use, so the first client is 1 and a number is not handed out again after
    // a disconnect.
    ClientId lastClient = 0;
    bool stopped = false;
};

/// One client's socket: a read loop cutting lines, a queue of writes. Its
/// handlers hold it alive; they do nothing once the server is gone.
class TcpServer::Connection : public std::enable_shared_from_this<TcpServer::Connection> {
public:
    Connection(asio::ip::tcp::socket socket, ClientId client, std::weak_ptr<State> server)
        : socket_(std::move(socket)), client_(client), server_(std::move(server))
    {
    }

    void start() { read(); }

    void send(std::string bytes)
    {
        if (closing_) return;
        queuedBytes_ += bytes.size();
        writes_.push_back(std::move(bytes));
        // Starts a write only if the queue was empty. Otherwise written() sends this one in its
        // turn, since two async_write calls on one socket must not overlap.
        if (writes_.size() == 1) write();
    }

    std::size_t queuedBytes() const { return queuedBytes_; }

    /// No more reading; the socket closes after the queued writes.
    void closeAfterWrites()
    {
        // Set first, so later sends and received lines are ignored. With writes still queued,
        // written() shuts the socket after the last one.
        closing_ = true;
        if (writes_.empty()) shut();
    }

    /// Closes the socket at once.
    void shut()
    {
        closing_ = true;
        asio::error_code ignored;
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

private:
    void read()
    {
        socket_.async_read_some(asio::buffer(buffer_),
                                [self = shared_from_this()](const asio::error_code& error, std::size_t size) {
                                    self->received(error, size);
                                });
    }

    void received(const asio::error_code& error, std::size_t size)
    {
        const std::shared_ptr<State> server = server_.lock();
        if (closing_ || !server || server->stopped) return;
        // The peer's orderly end of stream arrives as an error as well, so the loss is not logged.
        if (error) {
            lose(*server, "");
            return;
        }
        std::vector<std::string> lines;
        const LineSplitter::Result result = splitter_.feed(std::string_view(buffer_.data(), size), lines);
        // Lines completed before an overlong one are still delivered; the disconnection follows
        // after them.
        for (std::string& line : lines) {
            // The listener may close this connection or stop the server on any line.
            server->listener.lineReceived(client_, std::move(line));
            if (closing_ || server->stopped) return;
        }
        if (result == LineSplitter::Result::TooLong) {
            lose(*server, "client " + std::to_string(client_) + " sent a line over " +
                              std::to_string(kMaxLineBytes) + " bytes: disconnected");
            return;
        }
        read();
    }

    void write()
    {
        writing_ = true;
        // The buffer refers to the front string without copying it. Appending to a deque leaves
        // references to its elements valid, so sends during the write do no harm.
        asio::async_write(socket_, asio::buffer(writes_.front()),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                              self->written(error);
                          });
    }

    void written(const asio::error_code& error)
    {
        writing_ = false;
        // The finished bytes leave the queue before any error check, so the count is right and
        // dropQueued, with writing_ now false, clears everything left.
        queuedBytes_ -= writes_.front().size();
        writes_.pop_front();
        const std::shared_ptr<State> server = server_.lock();
        if (error || !server || server->stopped) {
            dropQueued();
            if (!closing_ && server && !server->stopped)
                lose(*server, "client " + std::to_string(client_) + " could not be written to");
            return;
        }
        if (!writes_.empty())
            write();
        else if (closing_)
            shut();
    }

    /// Forgets what waits to be written. A write in flight keeps its bytes:
    /// the socket reads them until its handler runs, which pops them.
    void dropQueued()
    {
        const std::size_t keep = writing_ ? 1 : 0;
        // With three strings queued and a write in flight, the front one stays and two go; with no
        // write in flight, all go.
        writes_.erase(writes_.begin() + static_cast<std::ptrdiff_t>(std::min(keep, writes_.size())),
                      writes_.end());
        queuedBytes_ = writes_.empty() ? 0 : writes_.front().size();
    }

    // Ends a connection that failed by itself. It leaves the map before the listener is told, so a
    // send or close made from disconnected finds no such client. The calling handler's shared
    // pointer keeps this object alive after the erase.
    void lose(State& server, const std::string& why)
    {
        if (!why.empty()) writeLogLine(server.log, why);
        shut();
        dropQueued();
        server.connections.erase(client_);
        server.listener.disconnected(client_);
    }

    asio::ip::tcp::socket socket_;
    ClientId client_;
    std::weak_ptr<State> server_;
    std::array<char, 4096> buffer_{};
    LineSplitter splitter_;
    std::deque<std::string> writes_;
    std::size_t queuedBytes_ = 0;
    bool closing_ = false;
    /// An async_write of the front bytes is in flight.
    bool writing_ = false;
};

TcpServer::TcpServer(asio::io_context& io, unsigned short port, Listener& listener, std::FILE* log)
    : state_(std::make_shared<State>(io, listener, log))
{
    const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    // These calls take no error code, so a failure such as a port in use throws out of the
    // constructor.
    state_->acceptor.open(endpoint.protocol());
    state_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    state_->acceptor.bind(endpoint);
    state_->acceptor.listen();
    acceptOn(state_);
}

TcpServer::~TcpServer()
{
    stop();
}

unsigned short TcpServer::port() const
{
    asio::error_code error;
    const asio::ip::tcp::endpoint endpoint = state_->acceptor.local_endpoint(error);
    // After stop the acceptor is closed, the query fails and the port reads as 0.
    return error ? 0 : endpoint.port();
}

void TcpServer::send(ClientId client, std::string bytes)
{
    const auto it = state_->connections.find(client);
    if (it == state_->connections.end()) return;
    // Checked before queueing, so a client that stops reading cannot make its queue grow past the
    // limit.
    if (it->second->queuedBytes() + bytes.size() > kMaxQueuedBytes) {
        // Dropped like a lost connection, but from inside a send: the listener
        // hears of it later, never in the middle of its own call.
        const std::shared_ptr<Connection> connection = it->second;
        // The copy above keeps the connection alive past this erase, which would otherwise drop
        // the map's reference before shut is called.
        state_->connections.erase(it);
        writeLogLine(state_->log, "client " + std::to_string(client) + " reads nothing: disconnected");
        connection->shut();
        asio::post(state_->io, [weak = std::weak_ptr<State>(state_), client] {
            if (const std::shared_ptr<State> server = weak.lock(); server && !server->stopped)
                server->listener.disconnected(client);
        });
        return;
    }
    it->second->send(std::move(bytes));
}

void TcpServer::close(ClientId client)
{
    const auto it = state_->connections.find(client);
    if (it == state_->connections.end()) return;
    const std::shared_ptr<Connection> connection = it->second;
    state_->connections.erase(it);
    // The connection is already out of the map; a write in flight keeps it alive through its
    // handler until the queue is sent.
    connection->closeAfterWrites();
}

void TcpServer::stop()
{
    // A second call does nothing, so the destructor may follow an explicit stop.
    if (state_->stopped) return;
    // Set before anything is closed, so the handlers that closing aborts find it and do not report
    // a disconnection.
    state_->stopped = true;
    asio::error_code ignored;
    state_->acceptor.close(ignored);
    for (auto& [client, connection] : state_->connections)
        connection->shut();
    state_->connections.clear();
}

std::size_t TcpServer::connectionCount() const
{
    return state_->connections.size();
}

void TcpServer::acceptOn(const std::shared_ptr<State>& state)
{
    state->acceptor.async_accept(
        [weak = std::weak_ptr<State>(state)](const asio::error_code& error, asio::ip::tcp::socket socket) {
            const std::shared_ptr<State> server = weak.lock();
            // A closed acceptor ends the loop here; other accept errors fall through to the next
            // accept.
            if (!server || server->stopped || error == asio::error::operation_aborted) return;
            if (!error) {
                // Messages are small lines, each to be seen at once: no waiting to fill a segment.
                asio::error_code ignored;
                socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                const ClientId client = ++server->lastClient;
                auto connection = std::make_shared<Connection>(std::move(socket), client, server);
                // Registered before the listener hears of the client, so it can already send or
                // close from inside connected. Reading starts only afterwards, so no line comes
                // before connected.
                server->connections[client] = connection;
                writeLogLine(server->log, "client " + std::to_string(client) + " connected");
                server->listener.connected(client);
                connection->start();
            }
            // Arms the next accept, as one async_accept takes just one connection.
            acceptOn(server);
        });
}

} // namespace server::net
