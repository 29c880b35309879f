/*
 * Runs a test's queued steps against a live server: then() only stores a step, and runScript()
 * starts the session, which calls boundary() through Driver. Each boundary moves the server's
 * clock, drains the network, lets the raw players react and then runs steps in order until one is
 * not yet done. Steps and checks read what gathers on the way: received_ from the socket's
 * observer, the sent lines from the host's recorded calls, the log from a memory stream. Changes
 * to config belong before the first server() call, which rawPlayer() and runScript() also make.
 */
#include "tests/e2e/EndToEndFixture.h"

#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/widgets/MenuItem.h"
#include "host/InProcessHost.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/SocketHost.h"
#include "host/desktop/Transcript.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyTableLayer.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"
#include "server/game/RoomList.h"
#include "server/table/GameTableState.h"
#include "table/UILayer.h"
#include "table/UIOptionLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace e2e {
namespace {

// Two levels above the fixtures folder. The macro must not end in a slash: parent_path() would
// spend its first step on removing it and stop one folder short.
const std::filesystem::path kEndToEndCheckoutRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

/// The room of the examples (the lobby's room 2, the only one here): bet 100 to 5 000, chips of 100, 500 and
/// 1 000.
server::RoomSettings exampleRoom()
{
    // The index counts from 0, so at(1) is the second default room. It goes through
    // numberedRooms() as a list of one, and front() takes it out again.
    return server::numberedRooms({server::defaultRooms().at(1)}).front();
}

/// Retries of a tap that a curtain or a pop-up may have taken.
constexpr double kRetapSeconds = 1.0;

} // namespace

// A code that does not parse fails the test but is skipped, so the cards after it move up one
// place in the result.
std::vector<server::rules::Card> cards(const std::vector<std::string>& codes)
{
    std::vector<server::rules::Card> made;
    for (const std::string& code : codes) {
        const auto card = server::rules::parseCard(code);
        EXPECT_TRUE(card) << code;
        if (card) made.push_back(*card);
    }
    return made;
}

// Returns false without touching anything when the button is null, detached or hidden, so a step
// can call it at each boundary until it succeeds. A node's position is in its parent's
// coordinates, which is why the parent converts it. The touch is delivered as a transcript line
// whose text is the point, such as "640.0000 360.0000".
bool tapButton(const engine::Node* button)
{
    if (!button || !button->getParent() || !button->isVisibleInHierarchy()) return false;
    const engine::Point point = button->getParent()->convertToWorldSpace(button->getPosition());
    char text[64];
    std::snprintf(text, sizeof text, "%.4f %.4f", point.x, point.y);
    return desktop::deliverTouch(desktop::TranscriptLine{0, "Tap", 0, text});
}

// Passes the session's callbacks on to the fixture; being nested, it may reach the fixture's
// private members. The host it stores is not owned, and sentLines() stays empty until
// registerHost() has run.
struct EndToEnd::Driver final : desktop::SessionDriver {
    explicit Driver(EndToEnd& owner) : test(owner) {}
    void registerHost(host::InProcessHost& host) override
    {
        test.host_ = &host;
        test.socket_->registerOn(host);
    }
    bool boundary(double now) override { return test.boundary(now); }
    EndToEnd& test;
};

EndToEnd::EndToEnd()
{
    // The stream writes to a buffer that it allocates and moves as it grows; logBuffer_ and
    // logSize_ are only up to date after a flush or close.
    config.log = open_memstream(&logBuffer_, &logSize_);
    config.seed = 11;
    config.rooms = {exampleRoom()};
}

// The players, the socket and the server go first, while the log they may still write to is open.
// Closing the stream updates logBuffer_ one last time and leaves the buffer to the caller, so the
// free has to come after it.
EndToEnd::~EndToEnd()
{
    raw_.clear();
    socket_.reset();
    server_.reset();
    std::fclose(config.log);
    std::free(logBuffer_);
}

server::net::ServerRunner& EndToEnd::server()
{
    if (!server_) {
        server_ = std::make_unique<server::net::ServerRunner>(
            io_, config,
            server::net::ServerRunner::SendingTableFactory(
                [this](const server::RoomSettings& room, std::uint64_t seed, server::Outbox& outbox) {
                    auto table = std::make_unique<server::GameTable>(room, config.rules, config.timing, seed,
                                                                     config.botsPerTable, outbox, config.log);
                    // The returned pointer owns the table; tables_ only observes it. The hook runs
                    // before the table is handed over, so a test can stack the shoe before the
                    // first deal. The first table gets index 0.
                    tables_.push_back(table.get());
                    if (onTableOpened) onTableOpened(*table, static_cast<int>(tables_.size()) - 1);
                    return table;
                }));
    }
    return *server_;
}

RawPlayer& EndToEnd::rawPlayer(const std::string& account)
{
    // Each player has its own allocation, so references handed out earlier stay valid when raw_
    // grows. The poll that follows lets the connection's handlers run before the caller uses the
    // player.
    raw_.push_back(std::make_unique<RawPlayer>(io_, server().port(), account));
    pollNetwork();
    return *raw_.back();
}

std::string EndToEnd::serverLog()
{
    // Without the flush, the buffer and size could lag behind what the server has written.
    std::fflush(config.log);
    return std::string(logBuffer_, logSize_);
}

void EndToEnd::loginAsGuest()
{
    // The step captures this by value and is mutable, so its copy keeps the time of the next try
    // from one boundary to the next: after a try at 2.0 s the next comes at 3.0 s. The login count
    // ends the step, not the tap, because a tap may be swallowed.
    double nextTap = 0;
    then("a guest login", [this, nextTap]() mutable {
        if (socket_->loginCount() > 0) return true;
        const auto* login =
            dynamic_cast<const LoginScene*>(engine::Director::getInstance()->getRunningScene());
        if (!login || now_ < nextTap) return false;
        if (const LoginLayer* layer = login->getLoginLayer()) tapButton(layer->getGuestButton());
        nextTap = now_ + kRetapSeconds;
        return false;
    });
}

void EndToEnd::loginAndQuickPlay()
{
    loginAsGuest();
    double nextTap = 0;
    then("quick play in the lobby", [this, nextTap]() mutable {
        // The line sent is the proof that the tap worked; until it appears, the button is tapped
        // again every kRetapSeconds.
        const std::vector<std::string> sent = sentLines();
        if (std::find(sent.begin(), sent.end(), "quickJoinP") != sent.end()) return true;
        const auto* lobby =
            dynamic_cast<const LobbyScene*>(engine::Director::getInstance()->getRunningScene());
        if (!lobby || now_ < nextTap) return false;
        const LobbyLayer* layer = lobby->getLobbyLayer();
        if (const LobbyTableLayer* tablesLayer = layer ? layer->getTableLayer() : nullptr)
            tapButton(tablesLayer->getPlayButton());
        nextTap = now_ + kRetapSeconds;
        return false;
    });
}

void EndToEnd::tapWhenOffered(const std::string& decision)
{
    // A decision is offered again only by a new turn (82): the bar may still show the last one's buttons.
    const bool insurance = decision.find("insurance") != std::string::npos;
    then("the bar to offer " + decision, [this, decision, insurance] {
        const auto turns = std::count_if(received_.begin(), received_.end(),
                                         [](const std::string& line) { return line.rfind("82 ", 0) == 0; });
        // The count takes in the turns of every seat. After a tap made at one 82 line, the next
        // decision waits for a second one; "insurance" and "no insurance" neither wait for a turn
        // nor record one.
        if (!insurance && turns == turnsAtLastTap_) return false;
        // The added blanks let the first and last decisions match like those in the middle, and
        // keep a word from matching inside a longer one.
        const std::string offered = " " + desktop::offeredDecisions() + " ";
        if (offered.find(" " + decision + " ") == std::string::npos) return false;
        UILayer* bar = UILayer::uiLayer();
        const engine::Node* button = decision == "hit"            ? bar->getHitButton()
                                     : decision == "stand"        ? bar->getStandButton()
                                     : decision == "double"       ? bar->getDoubleButton()
                                     : decision == "split"        ? bar->getSplitButton()
                                     : decision == "surrender"    ? bar->getSurrenderButton()
                                     : decision == "insurance"    ? bar->getInsuranceYesButton()
                                     : decision == "no insurance" ? bar->getInsuranceNoButton()
                                                                  : nullptr;
        // A failed tap fails the test, but the step still counts as done and the script goes on.
        EXPECT_TRUE(tapButton(button)) << decision;
        if (!insurance) turnsAtLastTap_ = turns;
        return true;
    });
}

void EndToEnd::tapOption(Option option)
{
    then("the option menu's back button", [] {
        UILayer* bar = UILayer::uiLayer();
        return bar && tapButton(bar->getBackButton());
    });
    // Negative until the menu is first seen open. A menu seen open at 12.0 s gets its tap at the
    // first boundary from 13.0 s on.
    double tapAt = -1;
    then("the option menu's item", [this, option, tapAt]() mutable {
        UILayer* bar = UILayer::uiLayer();
        UIOptionLayer* menu = bar ? bar->getOptionLayer() : nullptr;
        if (!menu || !menu->isOpen()) return false;
        // The menu grows out of the back button before its items take taps.
        if (tapAt < 0) tapAt = now_ + kRetapSeconds;
        if (now_ < tapAt) return false;
        const engine::Node* item = option == Option::StandUp       ? menu->getStandItem()
                                   : option == Option::ChangeTable ? menu->getReplaceItem()
                                                                   : menu->getBackItem();
        EXPECT_TRUE(tapButton(item));
        return true;
    });
}

// Holding is a step of its own so that it takes effect at its place in the script. boundary()
// moves the server before it runs steps, so the change counts from the next boundary on.
void EndToEnd::holdServerClock(bool held)
{
    then(held ? "holding the server's clock" : "releasing the server's clock", [this, held] {
        clockHeld_ = held;
        return true;
    });
}

void EndToEnd::pollNetwork()
{
    server::testing::pollUntilIdle(io_);
}

bool EndToEnd::boundary(double now)
{
    // now_ moves on even while the clock is held, so held time is never made up: after a hold from
    // 5 s to 8 s the server stays 3 s behind.
    const double delta = now - now_;
    now_ = now;
    if (!clockHeld_ && delta > 0) server_->advance(delta);
    pollNetwork();
    for (const auto& player : raw_)
        player->react();
    // Several steps may finish at one boundary. One that returns false is called again from its
    // start at the next, so it must bear repeating until it returns true.
    while (nextStep_ < script_.size() && script_[nextStep_].step())
        ++nextStep_;
    // Delivers what the players and the steps have just sent, so that it does not wait for the
    // next frame.
    pollNetwork();
    return nextStep_ < script_.size();
}

void EndToEnd::runScript(double limitSeconds)
{
    // Called for its effect: from here on, this method and boundary() use server_ directly, and
    // the socket needs the port.
    server();
    if (!socket_) {
        socket_ = std::make_unique<desktop::SocketHost>(io_, "127.0.0.1", server_->port(), trace_.out());
        socket_->setClock([this] { return now_; });
        socket_->setObserver([this](host_entry::MessageReceiver, int key, const std::string& text) {
            // An empty text leaves the blank after the key, as in "96 ", so expected lines need
            // that blank too.
            received_.push_back(std::to_string(key) + " " + text);
        });
    }
    desktop::Options options;
    options.width = 1280;
    options.height = 720;
    options.assetFolder = BLACKJACK_ASSET_DIR;
    options.writableFolder = writablePath();
    options.httpFolder = (kEndToEndCheckoutRoot / "tests/fixtures/http/").string();
    options.seconds = limitSeconds;
    options.secondsGiven = true;
    Driver driver(*this);
    desktop::runSession(options, {}, trace_.out(), &driver);
    // The excerpt starts up to 3000 characters before the match and is at most 4000 long: a match
    // at 5000 shows 2000 to 6000, one at 1200 shows the text from its start.
    const std::string printed = trace_.text();
    // The user's connection held, every message reached its data object, and nothing went wrong on screen.
    for (const char* wrong : {"(dropped", "-- connection lost", "message box:"})
        EXPECT_EQ(printed.find(wrong), std::string::npos)
            << wrong << " in the session:\n"
            << printed.substr(printed.find(wrong) > 3000 ? printed.find(wrong) - 3000 : 0, 4000);
    // The session also ends when the time limit is reached; steps left over then mean the script
    // got stuck. nextStep_ counts from 0, the message from 1.
    if (nextStep_ < script_.size()) {
        ADD_FAILURE() << "the script stopped at step " << nextStep_ + 1 << " (" << script_[nextStep_].what
                      << ") at " << now_ << " s; the session's last lines:\n"
                      << printed.substr(printed.size() > 6000 ? printed.size() - 6000 : 0);
    }
}

std::vector<std::string> EndToEnd::sentLines() const
{
    std::vector<std::string> lines;
    if (!host_) return lines;
    for (const host::InProcessHost::Call& call : host_->callsOf("sendString")) {
        const auto* text = call.args.empty() ? nullptr : std::get_if<host::HostText>(&call.args[0]);
        // A call without a text still yields a line, so the list keeps one entry for each
        // sendString call.
        lines.push_back(text && *text ? **text : "(null)");
    }
    return lines;
}

std::vector<std::string> EndToEnd::sentFrom(const std::string& start) const
{
    std::vector<std::string> lines = sentLines();
    const auto from = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    // With no match, both iterators are the end and the result is empty, which the waiting steps
    // use as "not sent yet".
    return {from, lines.end()};
}

std::vector<std::string> EndToEnd::receivedFrom(int key, int nth) const
{
    // The blank ends the key, so 8 does not match "80 ". The result runs on through messages of
    // other keys, and is empty when fewer than `nth` have come.
    const std::string prefix = std::to_string(key) + " ";
    int seen = 0;
    for (auto it = received_.begin(); it != received_.end(); ++it)
        if (it->rfind(prefix, 0) == 0 && ++seen == nth) return {it, received_.end()};
    return {};
}

::testing::AssertionResult linesMatch(const std::vector<std::string>& expected,
                                      const std::vector<std::string>& actual)
{
    // A string and not a character, because the sign takes several bytes in UTF-8. "72 …" accepts
    // any line that starts with "72 ".
    const std::string ellipsis = "…";
    auto matches = [&](const std::string& want, const std::string& got) {
        if (want.size() >= ellipsis.size() &&
            want.compare(want.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
            return got.rfind(want.substr(0, want.size() - ellipsis.size()), 0) == 0;
        return want == got;
    };
    std::size_t first = 0;
    while (first < expected.size() && first < actual.size() && matches(expected[first], actual[first]))
        ++first;
    if (first == expected.size() && first == actual.size()) return ::testing::AssertionSuccess();
    std::ostringstream why;
    why << "line " << first + 1 << " differs (expected " << expected.size() << " lines, got " << actual.size()
        << ")\n  expected: " << (first < expected.size() ? expected[first] : "(nothing)")
        << "\n  actual:   " << (first < actual.size() ? actual[first] : "(nothing)")
        << "\nall actual lines:\n";
    for (const std::string& line : actual)
        why << "    \"" << line << "\",\n";
    return ::testing::AssertionFailure() << why.str();
}

} // namespace e2e
