// The server on a loopback port, run by whoever owns the event loop: the
// server's own program, or the desktop host that embeds it.
#pragma once

#include "server/game/ServerConfig.h"
#include "server/game/TableFactory.h"
#include "server/net/MessageCorrupter.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace asio {
class io_context;
}

namespace server::net {

class ServerRunner {
public:
    /// Opens a table that sends through `outbox`, the runner's own: a test's
    /// game tables, kept at hand (a stacked shoe), on the real transport.
    using SendingTableFactory =
        std::function<std::unique_ptr<Table>(const RoomSettings& room, std::uint64_t seed, Outbox& outbox)>;

    /// Listens on 127.0.0.1 at `config.port` (0: a free port) with handlers
    /// on `io`, and opens the game's tables. The caller runs or polls `io`.
    ServerRunner(asio::io_context& io, const ServerConfig& config);
    /// As above, with the tables `tables` opens (a test's own tables); an
    /// empty `tables` opens the game's.
    ServerRunner(asio::io_context& io, const ServerConfig& config, TableFactory tables);
    /// As above, with the tables `tables` opens on the runner's outbox.
    ServerRunner(asio::io_context& io, const ServerConfig& config, SendingTableFactory tables);
    ~ServerRunner();
    ServerRunner(const ServerRunner&) = delete;
    ServerRunner& operator=(const ServerRunner&) = delete;

    unsigned short port() const;
    /// Moves the server's clock on: time-outs, pacing, flood counting.
    void advance(double seconds);
    /// Advances on a steady timer of `io` from now on (the real clock).
    void runOnRealClock();
    /// Closes the listener and every connection.
    void stop();
    /// The messages sent so far and those spoiled on purpose (`corruptPercent`).
    const MessageCorrupter::Counts& corruptions() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace server::net
