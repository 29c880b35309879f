// The library, started as the desktop host starts it, against the reference
// server over a real loopback socket in this process, on one simulated clock:
// each frame the socket's and the server's handlers run until nothing is
// left to do, and the server moves by the frame's step. A test writes what
// the user does as a script of steps (wait for this, tap that) run at the
// frame boundaries, and checks the lines each side sent.
#pragma once

#include "support/GameFixture.h"
#include "support/SessionTrace.h"
#include "tests/e2e/RawPlayer.h"

#include "server/game/ServerConfig.h"
#include "server/net/ServerRunner.h"
#include "server/rules/Card.h"

#include <asio/io_context.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace host {
class InProcessHost;
}

namespace server {
class GameTable;
}

namespace desktop {
class SocketHost;
}

namespace e2e {

/// The cards of codes like "2T" "39", in dealing order.
std::vector<server::rules::Card> cards(const std::vector<std::string>& codes);

/// A tap at a button's place, as a person's finger (or the automatic player) makes it.
bool tapButton(const engine::Node* button);

class EndToEnd : public testing_support::GameFixture {
protected:
    /// A step of the user's script: true once done (the next one runs at the same boundary).
    using Step = std::function<bool()>;

    EndToEnd();
    ~EndToEnd() override;

    /// The server, started on first use with `config` (one room: "r2_normal").
    server::net::ServerRunner& server();
    /// A player of the test's own, connected (and logged in to `account` unless empty).
    RawPlayer& rawPlayer(const std::string& account);
    /// The game tables opened so far, in order.
    const std::vector<server::GameTable*>& tables() const { return tables_; }

    // --- the script
    /// `what` names the step when the script stops at it.
    void then(std::string what, Step step) { script_.push_back({std::move(what), std::move(step)}); }
    void waitFor(std::string what, std::function<bool()> condition)
    {
        then(std::move(what), std::move(condition));
    }
    /// Logs in as a guest on the login screen.
    void loginAsGuest();
    /// Logs in as a guest on the login screen and takes quick play in the lobby.
    void loginAndQuickPlay();
    /// Waits until the bar offers `decision` ("hit", "insurance"...) and taps it.
    void tapWhenOffered(const std::string& decision);
    /// Opens the option menu under the back button and taps one of its items.
    enum class Option { StandUp, ChangeTable, BackToLobby };
    void tapOption(Option option);
    /// While held the server's clock stands still (lines are still read and answered).
    void holdServerClock(bool held);

    /// Runs the session until the script has run out; fails the test with the step it waited on
    /// if that takes more than `limitSeconds` of the clock.
    void runScript(double limitSeconds);

    double now() const { return now_; }
    /// The lines the library sent (DataProcess sendString), in order.
    std::vector<std::string> sentLines() const;
    /// The library's lines from the first one that starts with `start` on.
    std::vector<std::string> sentFrom(const std::string& start) const;
    /// What the desktop host handed the library, as "key text", in order: its own connection phases
    /// (22 to 25) and every message of the server.
    const std::vector<std::string>& received() const { return received_; }
    /// The server's messages from the `nth` (1-based) one of `key` on.
    std::vector<std::string> receivedFrom(int key, int nth = 1) const;
    /// What the session printed so far (host calls, scenes, message boxes).
    std::string sessionTrace() { return trace_.text(); }
    /// The server's log so far.
    std::string serverLog();

    server::ServerConfig config;
    /// Called with each game table the server opens (its index from 0), before anyone enters it.
    std::function<void(server::GameTable& table, int index)> onTableOpened;

private:
    struct Driver;
    void pollNetwork();
    bool boundary(double now);

    asio::io_context io_;
    char* logBuffer_ = nullptr;
    std::size_t logSize_ = 0;
    std::unique_ptr<server::net::ServerRunner> server_;
    std::vector<server::GameTable*> tables_;
    std::vector<std::unique_ptr<RawPlayer>> raw_;
    std::unique_ptr<desktop::SocketHost> socket_;
    host::InProcessHost* host_ = nullptr;
    std::vector<std::string> received_;
    struct ScriptStep {
        std::string what;
        Step step;
    };
    std::vector<ScriptStep> script_;
    std::size_t nextStep_ = 0;
    bool clockHeld_ = false;
    std::ptrdiff_t turnsAtLastTap_ = 0;
    double now_ = 0;
    testing_support::SessionTrace trace_;
};

/// Compares `actual` with `expected` line by line; an expected line ending in "…" matches every line that
/// starts with what precedes it. The message names the first line that differs and shows both lists.
::testing::AssertionResult linesMatch(const std::vector<std::string>& expected,
                                      const std::vector<std::string>& actual);

} // namespace e2e
