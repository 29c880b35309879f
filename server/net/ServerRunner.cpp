/*
 * Joins the socket transport, the flood gate, the corrupter and the game server on one event loop.
 * An incoming line passes the gate, is unescaped and goes to the game; an outgoing message may be
 * spoiled, then is framed and handed to the transport. The inner State is both the transport's
 * listener and the game's outbox, and it holds the clock by which lines are counted. That clock
 * moves only through advance, called by the owner or by a repeating timer once runOnRealClock has
 * started it.
 */
#include "server/net/ServerRunner.h"

#include "server/game/GameServer.h"
#include "server/game/ServerLog.h"
#include "server/net/FloodGate.h"
#include "server/net/LineFraming.h"
#include "server/net/TcpServer.h"
#include "server/table/GameTable.h"

#include <asio.hpp>

#include <chrono>

namespace server::net {
namespace {

/// How often the real clock moves the server on.
constexpr std::chrono::milliseconds kRunnerTick{20};

} // namespace

/// The socket's listener and the server's outbox: lines pass the flood gate
/// and are unescaped on their way in, messages are framed on their way out.
struct ServerRunner::State final : TcpServer::Listener, Outbox {
    // An empty factory tests false, and the game's own tables are used in its place.
    State(asio::io_context& io, const ServerConfig& config, TableFactory tables)
        : log(config.log), corrupter(config.corruptPercent, config.seed),
          game(config, *this, tables ? std::move(tables) : gameTables(config)),
          tcp(io, config.port, *this, config.log), timer(io)
    {
    }
    State(asio::io_context& io, const ServerConfig& config, SendingTableFactory tables)
        : log(config.log), corrupter(config.corruptPercent, config.seed),
          game(config, *this,
               [this, tables = std::move(tables)](const RoomSettings& room, std::uint64_t seed) {
                   return tables(room, seed, *this);
               }),
          tcp(io, config.port, *this, config.log), timer(io)
    {
    }

    /// The game's own tables, with the configuration's rules, pace and bots,
    /// sending through this runner.
    TableFactory gameTables(const ServerConfig& config)
    {
        // The settings are captured by value, so the factory does not depend on the caller's
        // config staying alive. It does hold this, and so must not outlive the State.
        return [this, rules = config.rules, timing = config.timing, bots = config.botsPerTable,
                tableLog = config.log](const RoomSettings& room, std::uint64_t seed) {
            return makeGameTable(room, rules, timing, seed, bots, *this, tableLog);
        };
    }

    void connected(ClientId client) override { game.connected(client); }

    void lineReceived(ClientId client, std::string line) override
    {
        // The gate comes before unescaping, so malformed lines count towards the limit too.
        switch (flood.admit(client, now)) {
        case FloodGate::Verdict::Pass:
            break;
        case FloodGate::Verdict::DropAndLog:
            writeLogLine(log,
                         "client " + std::to_string(client) +
                             " sends more than 100 lines a second: the rest of this second's lines dropped");
            return;
        case FloodGate::Verdict::Drop:
            return;
        }
        const std::optional<std::string> text = unescapeLine(line);
        if (!text) {
            malformed.write(log, now,
                            "client " + std::to_string(client) + ": a line with a malformed escape ignored");
            return;
        }
        game.receive(client, *text);
    }

    void disconnected(ClientId client) override
    {
        flood.forget(client);
        game.disconnected(client);
    }

    void send(ClientId client, int key, std::string_view text) override
    {
        MessageCorrupter::Kind kind{};
        // Only the text is spoiled, before framing, so the key and the line's end stay intact.
        // Dropping the last field of "10,0" under key 84 sends "84 10" and a line feed.
        if (const std::optional<std::string> spoiled = corrupter.corrupt(text, kind)) {
            writeLogLine(log, "client " + std::to_string(client) + " key " + std::to_string(key) +
                                  ": message " + kindName(kind) + " on purpose");
            tcp.send(client, frameMessage(key, *spoiled));
            return;
        }
        tcp.send(client, frameMessage(key, text));
    }

    void drop(ClientId client) override
    {
        // The transport does not report a close that was asked for here, so disconnected will not
        // clear this client's count.
        flood.forget(client);
        tcp.close(client);
    }

    void tick()
    {
        timer.expires_after(kRunnerTick);
        timer.async_wait([this, alive = std::weak_ptr<bool>(alive)](const asio::error_code& error) {
            // A cancelled wait arrives as an error. A handler already queued as successful when
            // the runner is destroyed is caught by the weak pointer, before any member is touched.
            if (error || alive.expired()) return;
            // Read once and stored after the advance, so time spent inside advance counts towards
            // the next tick. A timer that fires after 23 ms moves the clock by 0.023, not by the
            // nominal 20 ms.
            const auto tickTime = std::chrono::steady_clock::now();
            advance(std::chrono::duration<double>(tickTime - lastTick).count());
            lastTick = tickTime;
            tick();
        });
    }

    void advance(double seconds)
    {
        now += seconds;
        game.advance(seconds);
    }

    std::FILE* log;
    MessageCorrupter corrupter;
    GameServer game;
    // Declared after game, so it is built when the game already exists and destroyed before it.
    TcpServer tcp;
    FloodGate flood;
    LogThrottle malformed;
    double now = 0;
    asio::steady_timer timer;
    std::chrono::steady_clock::time_point lastTick;
    /// Expires with the runner, so a timer handler that runs later does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

ServerRunner::ServerRunner(asio::io_context& io, const ServerConfig& config)
    : ServerRunner(io, config, TableFactory{})
{
}

ServerRunner::ServerRunner(asio::io_context& io, const ServerConfig& config, TableFactory tables)
    : state_(std::make_unique<State>(io, config, std::move(tables)))
{
}

ServerRunner::~ServerRunner()
{
    stop();
}

unsigned short ServerRunner::port() const
{
    return state_->tcp.port();
}

ServerRunner::ServerRunner(asio::io_context& io, const ServerConfig& config, SendingTableFactory tables)
    : state_(std::make_unique<State>(io, config, std::move(tables)))
{
}

void ServerRunner::advance(double seconds)
{
    state_->advance(seconds);
}

void ServerRunner::runOnRealClock()
{
    // Must be set before the first tick; otherwise the first step would be measured from the
    // steady clock's epoch.
    state_->lastTick = std::chrono::steady_clock::now();
    state_->tick();
}

const MessageCorrupter::Counts& ServerRunner::corruptions() const
{
    return state_->corrupter.counts();
}

void ServerRunner::stop()
{
    // Cancelling ends the tick chain, because the handler re-arms the timer only when it gets no
    // error.
    state_->timer.cancel();
    state_->tcp.stop();
}

} // namespace server::net
