/*
 * Keeps one TCP connection to the game server and moves lines both ways over it. A login call
 * stores its line and connects; once the socket is up, that line leads the write queue, and what
 * the server sends is split into lines, decoded and delivered to the library. The library may
 * answer a delivery by logging in again or closing, so a generation number ties handlers to their
 * connection and is compared again after such calls. Nothing here locks, so host calls and the
 * event loop must share one thread.
 */
#include "host/desktop/SocketHost.h"

#include "bridge/HostClasses.h"
#include "engine/json/JsonParse.h"
#include "host/InProcessHost.h"
#include "host/desktop/LoginLines.h"
#include "host/desktop/MessageRouting.h"
#include "server/net/LineFraming.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <json/value.h>

#include <array>
#include <deque>
#include <vector>

namespace desktop {
namespace {

using host_entry::MessageReceiver;

/// The connection phases the host raises on ProfileData.
constexpr int kPhaseConnecting = 22;
constexpr int kPhaseConnected = 23;
constexpr int kPhaseLoginWritten = 24;
constexpr int kPhaseFirstLine = 25;

// Bytes taken per read. It does not limit a line, which may span several reads because the
// splitter is kept between them.
constexpr std::size_t kReadChunk = 4096;

// Reads a text argument leniently: a missing index, an argument of another type and an unset text
// all give an empty string.
std::string textOf(const std::vector<host::HostArg>& args, std::size_t index)
{
    if (index >= args.size()) return {};
    const auto* text = std::get_if<host::HostText>(&args[index]);
    return text && *text ? **text : std::string();
}

} // namespace

// Shared so that pending handlers can hold weak references: they do not keep the state alive, and
// one that runs after the SocketHost is gone finds nothing to lock. A handler that does lock it
// keeps it alive until it returns, even if the library's reaction destroys the SocketHost.
struct SocketHost::State : std::enable_shared_from_this<SocketHost::State> {
    State(asio::io_context& context, std::string serverHost, unsigned short serverPort, std::FILE* out)
        : io(context), resolver(context), socket(context), host(std::move(serverHost)), port(serverPort),
          trace(out)
    {
    }

    // Held by reference, so the event loop must outlive this state.
    asio::io_context& io;
    asio::ip::tcp::resolver resolver;
    asio::ip::tcp::socket socket;
    std::string host;
    unsigned short port;
    std::FILE* trace;
    std::function<double()> now;
    Observer observer;

    /// Counts connections: a handler of an earlier one finds it moved on and does nothing.
    unsigned generation = 0;
    // True from a successful connect until close(); while it is false, queued lines wait in
    // `writes`.
    bool connected = false;
    bool loginWritten = false;
    bool firstLineSeen = false;
    /// The connection's loss was reported (once per connection).
    bool lossReported = true;
    // The last login's line, unframed, kept so that a reconnect can send it again.
    std::string loginLine;
    int logins = 0;
    /// The guest account the server gave, for the next guest login of this run.
    std::string guestAccount;

    server::net::LineSplitter splitter;
    std::array<char, kReadChunk> readBuffer{};
    /// Framed lines waiting to be written; the front one is being written.
    std::deque<std::string> writes;
    // True while an asynchronous write is under way, which keeps a second one from mixing its
    // bytes into the first.
    bool writing = false;

    // With a clock, 3.5 seconds is printed as "  3.50 s  " before the line; without one the line
    // stands alone. A null trace turns printing off.
    void print(const std::string& line) const
    {
        if (!trace) return;
        if (now) {
            std::fprintf(trace, "%6.2f s  %s\n", now(), line.c_str());
        } else {
            std::fprintf(trace, "%s\n", line.c_str());
        }
    }

    // Hands one message to the library and then to the observer. Either may call back into this
    // object, so a caller with more to do for the same connection must compare the generation
    // afterwards.
    void deliver(MessageReceiver receiver, int key, const std::string& text)
    {
        print(std::string("<- ") + host_entry::receiverName(receiver) + " " + std::to_string(key) +
              (text.empty() ? "" : " " + text));
        host_entry::processKeyValue(receiver, key, text.c_str());
        if (observer) observer(receiver, key, text);
    }

    /// A phase of connection `forGeneration`, raised between frames rather than inside a host call.
    void raisePhase(unsigned forGeneration, int phase)
    {
        // Posted because connect() runs inside the library's own login or reconnect call. The
        // later phases are delivered directly, as they already arise in handlers of the loop. If
        // the connection is replaced before the post runs, its phase is skipped.
        asio::post(io, [self = weak_from_this(), forGeneration, phase] {
            auto state = self.lock();
            if (state && state->generation == forGeneration)
                state->deliver(MessageReceiver::ProfileData, phase, "");
        });
    }

    // Ends the connection silently and returns the state to idle; it also works when nothing is
    // open, which is why the socket errors are ignored.
    void close()
    {
        // Outdates the handlers of the old connection before anything is cancelled, so their late
        // errors are not taken for a loss.
        ++generation;
        asio::error_code ignored;
        resolver.cancel();
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        connected = false;
        writes.clear();
        writing = false;
        // Drops a half-received line, which would otherwise be joined to the first bytes of the
        // next connection.
        splitter = {};
        // Marks that there is no connection to lose: lose() stays quiet and send() drops lines
        // until connect() clears this.
        lossReported = true;
    }

    // Starts a new connection in place of any current one. The flags are set after close(), which
    // resets them, and the generation is read after it too, since close() advances it.
    void connect()
    {
        close();
        const unsigned current = generation;
        lossReported = false;
        loginWritten = false;
        firstLineSeen = false;
        // Queued before the socket exists, so lines the library sends while connecting line up
        // behind the login.
        writes.push_back(server::net::frameCommand(loginLine));
        raisePhase(current, kPhaseConnecting);
        // A numeric address needs no resolver, whose thread would answer at some moment of its own.
        asio::error_code notNumeric;
        const asio::ip::address address = asio::ip::make_address(host, notNumeric);
        if (!notNumeric) {
            // The socket was closed above; asio opens it again for the address's protocol as part
            // of connecting.
            socket.async_connect(asio::ip::tcp::endpoint(address, port),
                                 [self = weak_from_this(), current](const asio::error_code& error) {
                                     if (auto state = self.lock()) state->connectDone(current, error);
                                 });
            return;
        }
        resolver.async_resolve(
            host, std::to_string(port),
            [self = weak_from_this(), current](const asio::error_code& error,
                                               const asio::ip::tcp::resolver::results_type& endpoints) {
                auto state = self.lock();
                if (!state || state->generation != current) return;
                if (error) return state->lose(current, "cannot find " + state->host + ": " + error.message());
                // Tries the resolved endpoints in turn until one accepts; the error arrives when
                // none did.
                asio::async_connect(state->socket, endpoints,
                                    [self, current](const asio::error_code& failed, const auto&) {
                                        if (auto again = self.lock()) again->connectDone(current, failed);
                                    });
            });
    }

    void connectDone(unsigned current, const asio::error_code& error)
    {
        if (generation != current) return;
        if (error)
            return lose(current,
                        "cannot connect to " + host + ":" + std::to_string(port) + ": " + error.message());
        connected = true;
        asio::error_code ignored;
        // Sends small lines at once instead of letting TCP gather them. The connection works
        // without it, so a failure is ignored.
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        deliver(MessageReceiver::ProfileData, kPhaseConnected, "");
        // The library may have closed or replaced the connection while hearing of the phase; going
        // on would write and read on the wrong one.
        if (generation != current) return;
        writeNext();
        readNext();
    }

    // Writes the front line if nothing is being written, and is called again as each write
    // finishes. Calling it at any time is harmless, so send() need not know the state of the
    // queue.
    void writeNext()
    {
        if (writing || writes.empty() || !connected) return;
        writing = true;
        const unsigned current = generation;
        // The buffer points into the front string, so that string stays queued until the write is
        // done. Appending to a deque leaves it in place.
        asio::async_write(socket, asio::buffer(writes.front()),
                          [self = weak_from_this(), current](const asio::error_code& error, std::size_t) {
                              auto state = self.lock();
                              if (!state || state->generation != current) return;
                              state->writing = false;
                              if (error) return state->lose(current, "cannot write: " + error.message());
                              state->writes.pop_front();
                              // The first write to finish on a connection is the login line, as
                              // connect() queued it first.
                              if (!state->loginWritten) {
                                  state->loginWritten = true;
                                  state->deliver(MessageReceiver::ProfileData, kPhaseLoginWritten, "");
                                  if (state->generation != current) return;
                              }
                              // If the library sent a line while hearing of the phase, that write
                              // is already running and this call does nothing.
                              state->writeNext();
                          });
    }

    void readNext()
    {
        const unsigned current = generation;
        socket.async_read_some(
            asio::buffer(readBuffer),
            [self = weak_from_this(), current](const asio::error_code& error, std::size_t size) {
                auto state = self.lock();
                if (state) state->readDone(current, error, size);
            });
    }

    // Takes one chunk, which may hold several lines, one, or only part of one. The next read
    // starts after its lines are handled, so the single buffer is not refilled while in use.
    void readDone(unsigned current, const asio::error_code& error, std::size_t size)
    {
        if (generation != current) return;
        if (error) {
            return lose(current, error == asio::error::eof ? std::string("the server closed the connection")
                                                           : "cannot read: " + error.message());
        }
        std::vector<std::string> lines;
        const auto fed = splitter.feed(std::string_view(readBuffer.data(), size), lines);
        // Lines before an overlong one are whole and are handed on; then the stream is given up.
        for (const std::string& line : lines) {
            receive(line);
            // Remaining lines of this chunk belong to a connection the library has just left, so
            // they are discarded.
            if (generation != current) return;
        }
        if (fed == server::net::LineSplitter::Result::TooLong)
            return lose(current, "the server sent a line over " + std::to_string(server::net::kMaxLineBytes) +
                                     " bytes");
        readNext();
    }

    // The first line raises its phase before it is decoded, so the phase comes even if that line
    // is then dropped.
    void receive(const std::string& line)
    {
        if (!firstLineSeen) {
            firstLineSeen = true;
            const unsigned current = generation;
            deliver(MessageReceiver::ProfileData, kPhaseFirstLine, "");
            if (generation != current) return;
        }
        const auto text = server::net::unescapeLine(line);
        const auto message = text ? server::net::parseMessage(*text) : std::nullopt;
        if (!message) {
            print("<- (dropped, not a message) " + line.substr(0, 80));
            return;
        }
        const auto receiver = receiverForKey(message->key);
        if (!receiver) {
            print("<- (dropped, no receiver) " + std::to_string(message->key));
            return;
        }
        // Noted before delivery, so a guest login the library makes in answer to this message
        // already uses the account.
        noteGuestAccount(message->key, message->text);
        deliver(*receiver, message->key, message->text);
    }

    /// The guest account a successful guest login's answer (key 12) names, for the next guest login.
    void noteGuestAccount(int key, const std::string& text)
    {
        constexpr int kGuestAnswer = 12;
        if (key != kGuestAnswer) return;
        Json::Value answer;
        // An answer of [1, 0, "g7"] stores "g7"; one that starts with 0, has two elements or holds
        // a number in third place leaves the earlier account as it was.
        if (!engine::parseJson(text, answer) || !answer.isArray() || answer.size() < 3 ||
            !answer[0].isInt() || answer[0].asInt() != 1 || !answer[2].isString())
            return;
        guestAccount = answer[2].asString();
    }

    void startLogin(std::string line)
    {
        loginLine = std::move(line);
        ++logins;
        connect();
    }

    void send(std::string_view line)
    {
        // Also covers the time before the first login and after close(), when no connection exists
        // or is being made.
        if (lossReported) return;
        writes.push_back(server::net::frameCommand(line));
        writeNext();
    }

    bool reconnect()
    {
        if (logins == 0) return false;
        connect();
        return true;
    }

    // Ends a failed connection and tells the library. The generation and the flag together let
    // several failing operations of one connection report once.
    void lose(unsigned current, const std::string& why)
    {
        if (generation != current || lossReported) return;
        print("-- connection lost: " + why);
        close();
        // Comes last, after the state is idle, so a login or reconnect made inside this call is
        // not closed again here.
        host_entry::notifyTargetSocketResult("disconnect");
    }
};

SocketHost::SocketHost(asio::io_context& io, std::string host, unsigned short port, std::FILE* trace)
    : state_(std::make_shared<State>(io, std::move(host), port, trace))
{
}

// Closes without a "disconnect"; host methods still registered then return an empty result.
SocketHost::~SocketHost()
{
    state_->close();
}

void SocketHost::setServer(std::string host, unsigned short port)
{
    state_->host = std::move(host);
    state_->port = port;
}

void SocketHost::setClock(std::function<double()> now)
{
    state_->now = std::move(now);
}

void SocketHost::setObserver(Observer observer)
{
    state_->observer = std::move(observer);
}

// Passes the current generation, so only the flag decides whether there is a connection to lose.
void SocketHost::loseConnection(const std::string& why)
{
    state_->lose(state_->generation, why);
}

bool SocketHost::isConnected() const
{
    return state_->connected;
}

int SocketHost::loginCount() const
{
    return state_->logins;
}

void SocketHost::registerOn(host::InProcessHost& host)
{
    using host::HostResult;
    // The host outlives no session: the handlers hold the state, not the SocketHost.
    std::weak_ptr<State> weak = state_;
    // Wraps an action so that it runs on the state while that exists and otherwise gives an empty
    // result.
    auto with = [weak](auto action) {
        return [weak, action](const std::vector<host::HostArg>& args) -> HostResult {
            if (auto state = weak.lock()) return action(*state, args);
            return HostResult{};
        };
    };
    host.registerMethod(host_method::kSendString, with([](State& state, const auto& args) {
                            state.send(textOf(args, 0));
                            return HostResult{};
                        }));
    host.registerMethod(host_method::kDisconnect, with([](State& state, const auto&) {
                            state.close();
                            return HostResult{};
                        }));
    host.registerMethod(host_method::kStartReconnect,
                        with([](State& state, const auto&) { return HostResult{state.reconnect()}; }));
    host.registerMethod(host_method::kErrorLogEnable, [](const auto&) { return HostResult{}; });
    host.registerMethod(host_method::kNetworkStatus, [](const auto&) { return HostResult{true}; });
    // Builds the line when the login is called, not when it is registered; the guest login depends
    // on this to see the latest account.
    auto loginWith = [with](auto lineOf) {
        return with([lineOf](State& state, const auto& args) {
            state.startLogin(lineOf(state, args));
            return HostResult{};
        });
    };
    host.registerMethod(host_method::kLoginByAccountAndPassword, loginWith([](State&, const auto& args) {
                            return accountLoginLine(textOf(args, 0), textOf(args, 1));
                        }));
    host.registerMethod(host_method::kLoginByTrial, loginWith([](State& state, const auto&) {
                            return guestLoginLine(state.guestAccount);
                        }));
    host.registerMethod(host_method::kRegisterByString, loginWith([](State&, const auto& args) {
                            return registerLoginLine(textOf(args, 0));
                        }));
    host.registerMethod(host_method::kLoginByFacebook, loginWith([](State&, const auto&) {
                            return socialLoginLine(SocialLogin::Facebook);
                        }));
    host.registerMethod(host_method::kLoginByTwitter,
                        loginWith([](State&, const auto&) { return socialLoginLine(SocialLogin::Twitter); }));
    host.registerMethod(host_method::kLoginByYahoo,
                        loginWith([](State&, const auto&) { return socialLoginLine(SocialLogin::Yahoo); }));
}

} // namespace desktop
