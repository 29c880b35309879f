// The desktop host's socket against a small acceptor playing the server's
// part: login lines, the connection phases, framing, routing by key and the
// lost connection. The io_context is polled; nothing sleeps.
#include "support/GameFixture.h"
#include "support/SessionTrace.h"

#include "host/desktop/MessageRouting.h"
#include "host/desktop/SocketHost.h"

#include "bridge/DataProcess.h"
#include "bridge/HostClasses.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/TargetNotifier.h"
#include "server/net/LineFraming.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using host_entry::MessageReceiver;

/// The owners of every key, as the host application's routing lists them.
struct OwnedKeys {
    MessageReceiver receiver;
    // Single keys and ranges, separated by spaces; a range such as 2-15 includes both ends.
    const char* keys;
};
// Keys absent from the table, such as 0, 1, 16 to 20, 33 and 67, have no owner, and the test
// expects the routing to give none for them.
const OwnedKeys kOwnedKeys[] = {
    {MessageReceiver::ProfileData, "2-15 21-27 65 66 68 69"},
    {MessageReceiver::LobbyInfo, "28-32 34-40 43 152"},
    {MessageReceiver::LobbyAction, "41 42"},
    {MessageReceiver::InviteData, "44 45"},
    {MessageReceiver::SettingData, "46 47"},
    {MessageReceiver::PurchaseData, "48-52"},
    {MessageReceiver::AchieveData, "53 54 55 112"},
    {MessageReceiver::ShopData, "56 57 62 63 64"},
    {MessageReceiver::GameData, "58-61 70-111 113-121 123 125-135 137-150"},
    {MessageReceiver::RankListData, "151"},
};

// Expands such a list into its keys: "21-23 65" gives 21, 22, 23 and 65. Negative keys cannot be
// written, since a dash is read as a range.
std::set<int> keysIn(const char* list)
{
    std::set<int> keys;
    std::istringstream in(list);
    std::string item;
    while (in >> item) {
        const auto dash = item.find('-');
        // Without a dash the position is npos, so the substring is the whole item and the first
        // key is also the last.
        const int first = std::stoi(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        for (int key = first; key <= last; ++key)
            keys.insert(key);
    }
    return keys;
}

TEST(MessageRouting, EveryKeyFrom0To200GoesToItsOwnerOrNowhere)
{
    for (int key = 0; key <= 200; ++key) {
        std::optional<MessageReceiver> owner;
        for (const OwnedKeys& owned : kOwnedKeys) {
            if (keysIn(owned.keys).count(key)) {
                // Guards the table itself: a key listed twice would otherwise quietly take the
                // later owner.
                ASSERT_FALSE(owner) << "key " << key << " listed twice";
                owner = owned.receiver;
            }
        }
        // An owner still unset here means nowhere, and the routing must then return nullopt as
        // well.
        EXPECT_EQ(desktop::receiverForKey(key), owner) << "key " << key;
    }
    EXPECT_EQ(desktop::receiverForKey(-1), std::nullopt);
}

/// Hears the socket results the library hands to the current scene.
class SocketResults : public TargetNotifier {
public:
    // The pointer is read as C text and copied into a string, so the result stays readable after
    // the call.
    void notifySocketResult(void* text) override { results.emplace_back(static_cast<const char*>(text)); }
    std::vector<std::string> results;
};

/// Plays the server: accepts one connection at a time, reads its lines, writes what it is told.
class TinyServer {
public:
    // Port 0 lets the system choose a free port, which keeps parallel runs apart; the tests ask
    // for it through port().
    explicit TinyServer(asio::io_context& io)
        : io_(io), acceptor_(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0))
    {
        acceptNext();
    }
    unsigned short port() const { return acceptor_.local_endpoint().port(); }

    void write(const std::string& bytes)
    {
        // The write finishes after this function has returned, so the handler holds the shared
        // copy of the bytes until then. A connection must have been accepted before, as the peer
        // is used unchecked.
        auto held = std::make_shared<std::string>(bytes);
        asio::async_write(*peer_, asio::buffer(*held), [held](const asio::error_code&, std::size_t) {});
    }
    void closePeer()
    {
        // With an error code to fill, closing does not throw, even when the other side has already
        // gone.
        asio::error_code ignored;
        peer_->close(ignored);
    }
    bool hasPeer() const { return peer_ && peer_->is_open(); }
    int accepted() const { return accepted_; }
    /// The raw bytes received on every connection, in order.
    std::string received;

private:
    void acceptNext()
    {
        acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
            // An error ends the chain of accepts, since no further one is started.
            if (error) return;
            ++accepted_;
            // A new connection replaces the last one. Destroying the old socket closes it, and its
            // pending read ends with an error and stops.
            peer_ = std::make_unique<asio::ip::tcp::socket>(std::move(socket));
            readNext(peer_.get());
            acceptNext();
        });
    }
    // Each finished read starts the next one, so the chain runs until the connection fails or
    // closes. The socket comes as a plain pointer, which is not touched once an error is reported.
    void readNext(asio::ip::tcp::socket* peer)
    {
        peer->async_read_some(asio::buffer(buffer_),
                              [this, peer](const asio::error_code& error, std::size_t n) {
                                  if (error) return;
                                  // The bytes are copied out first, because the next read
                                  // overwrites the buffer. A read may end in the middle of a line,
                                  // so tests wait for a line feed or a length.
                                  received.append(buffer_.data(), n);
                                  readNext(peer);
                              });
    }

    asio::io_context& io_;
    asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<asio::ip::tcp::socket> peer_;
    std::array<char, 4096> buffer_{};
    int accepted_ = 0;
};

class SocketHostTest : public testing_support::GameFixture {
protected:
    // The order matters: the library must be started before its data process can be given a
    // target, and the socket's methods must be registered before a test calls them.
    void SetUp() override
    {
        GameFixture::SetUp();
        startLibrary(1280, 720);
        GameGlobal::dataModal->dataProcess()->setTarget(&results_);
        socket_.registerOn(host());
        // Notes each delivery as one line, such as "ProfileData 22". A text, if there is one,
        // follows after a space.
        socket_.setObserver([this](MessageReceiver receiver, int key, const std::string& text) {
            delivered_.push_back(std::string(host_entry::receiverName(receiver)) + " " + std::to_string(key) +
                                 (text.empty() ? "" : " " + text));
        });
    }
    void TearDown() override
    {
        // The target is a member of this fixture, so it is taken away before the fixture is
        // destroyed and the library is left with a dangling pointer.
        GameGlobal::dataModal->dataProcess()->setTarget(nullptr);
        GameFixture::TearDown();
    }

    /// Runs the loop's handlers until `done` holds; the loopback answers within the bound.
    void pumpUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            // An io_context that ran out of work stays stopped and would return at once; the
            // restart lets it run again.
            io_.restart();
            // Runs at most one handler and waits up to 20 ms for it, so the condition is checked
            // again after each step.
            io_.run_one_for(std::chrono::milliseconds(20));
        }
        // A failed assertion leaves this helper but not the test that called it, so the test's own
        // checks still run.
        ASSERT_TRUE(done()) << "the loop never got there; the server read: " << server_.received;
    }
    /// Handles everything ready now, as one frame's poll does.
    void drain()
    {
        // A handler may start work that is ready just after the poll, so one pass is not enough.
        // Fifty passes let such chains run on without waiting for anything.
        for (int i = 0; i < 50; ++i) {
            io_.restart();
            io_.poll();
        }
    }
    void call(const host::HostMethod& method, std::vector<host::HostArg> args = {})
    {
        host::HostMethods::callVoid(method, args);
    }
    void guestLogin()
    {
        call(host_method::kLoginByTrial);
        // The line feed shows that the whole login line has arrived. The received text is never
        // cleared, so this wait works for the first login of a test.
        pumpUntil([this] { return server_.received.find('\n') != std::string::npos; });
    }

    // The order of these members matters: the server needs the loop, and the socket needs the
    // loop, the server's port and the trace. They are destroyed in reverse, so the loop goes last.
    asio::io_context io_;
    TinyServer server_{io_};
    testing_support::SessionTrace trace_;
    desktop::SocketHost socket_{io_, "127.0.0.1", server_.port(), trace_.out()};
    SocketResults results_;
    std::vector<std::string> delivered_;
};

// One login method with its arguments and the line it must produce, written without framing.
struct LoginLineCase {
    const char* name;
    host::HostMethod method;
    std::vector<host::HostArg> args;
    const char* line;
};

class SocketHostLogin : public SocketHostTest, public testing::WithParamInterface<LoginLineCase> {};

TEST_P(SocketHostLogin, WritesTheLoginLineFirstOnANewConnection)
{
    call(GetParam().method, GetParam().args);
    pumpUntil([this] { return server_.received.find('\n') != std::string::npos; });
    // The whole received text is compared, so anything sent ahead of the login line fails the
    // test.
    EXPECT_EQ(server_.received, server::net::frameCommand(GetParam().line));
}

// The account case has a quote and a backslash in its password to show the escaping, and a null
// password becomes an empty string. The register text is already a list and goes out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Methods, SocketHostLogin,
    testing::Values(
        LoginLineCase{"account",
                      host_method::kLoginByAccountAndPassword,
                      {host::HostText{"alice01@an"}, host::HostText{"p\"w\\d"}},
                      R"(login_account ["alice01@an","p\"w\\d"])"},
        LoginLineCase{"account_null_password",
                      host_method::kLoginByAccountAndPassword,
                      {host::HostText{"alice01@an"}, host::HostText{}},
                      R"(login_account ["alice01@an",""])"},
        LoginLineCase{"guest", host_method::kLoginByTrial, {}, R"(login_guest [""])"},
        LoginLineCase{
            "register",
            host_method::kRegisterByString,
            {host::HostText{R"(["bob77@an","q\"\\","Bob",null,1,1990,1,2,"b@example.com","Android"])"}},
            R"(login_register ["bob77@an","q\"\\","Bob",null,1,1990,1,2,"b@example.com","Android"])"},
        LoginLineCase{"facebook", host_method::kLoginByFacebook, {}, "login_facebook"},
        LoginLineCase{"twitter", host_method::kLoginByTwitter, {}, "login_twitter"},
        LoginLineCase{"yahoo", host_method::kLoginByYahoo, {}, "login_yahoo"}),
    [](const testing::TestParamInfo<LoginLineCase>& test) { return std::string(test.param.name); });

TEST_F(SocketHostTest, RaisesThePhasesInOrderThenHandsEachMessageToItsOwner)
{
    guestLogin();
    pumpUntil([this] { return delivered_.size() >= 3; });
    // Four lines in one write must be split again: keys 12 and 84 have owners, 17 has none, and
    // the last does not start with a key.
    server_.write("12 [1,\"k1\",\"guest7@an\"]\n17 dropped\n84 [\"2T\",[\"2T\"],[10,0],1,0,311]\nno key\n");
    pumpUntil([this] { return delivered_.size() >= 6; });
    // Gives a wrongly delivered line the chance to appear before the list is compared: four phases
    // and two messages, nothing else.
    drain();
    EXPECT_EQ(delivered_,
              (std::vector<std::string>{"ProfileData 22", "ProfileData 23", "ProfileData 24",
                                        "ProfileData 25", "ProfileData 12 [1,\"k1\",\"guest7@an\"]",
                                        "GameData 84 [\"2T\",[\"2T\"],[10,0],1,0,311]"}));
    const std::string printed = trace_.text();
    EXPECT_NE(printed.find("<- (dropped, no receiver) 17"), std::string::npos) << printed;
    EXPECT_NE(printed.find("<- (dropped, not a message) no key"), std::string::npos) << printed;
    EXPECT_NE(printed.find("<- GameData 84 [\"2T\""), std::string::npos) << printed;

    // The next guest login of the run asks for the account the server gave.
    call(host_method::kLoginByTrial);
    // Waits for the second connection as well as the account name, since the new login must open a
    // connection of its own.
    pumpUntil([this] {
        return server_.accepted() == 2 && server_.received.find("guest7@an") != std::string::npos;
    });
    // The library answered the guest login's success by asking for its profile.
    EXPECT_EQ(server_.received, server::net::frameCommand(R"(login_guest [""])") +
                                    server::net::frameCommand("session_status [1]") +
                                    server::net::frameCommand(R"(login_guest ["guest7@an"])"));
    EXPECT_TRUE(results_.results.empty()) << "a new login is no lost connection";
}

TEST_F(SocketHostTest, FramesEachLineSoALineFeedInsideIsEscapedNotSplit)
{
    guestLogin();
    host::HostMethods::callVoid(host_method::kSendString, {host::HostText{"chat_msg a\nb\\c"}});
    // The line feed goes out as a backslash and an n, and the backslash is doubled, so the one
    // real feed is the one that ends the line.
    const std::string expected = server::net::frameCommand(R"(login_guest [""])") + "chat_msg a\\nb\\\\c\n";
    pumpUntil([&] { return server_.received.size() >= expected.size(); });
    EXPECT_EQ(server_.received, expected);
}

TEST_F(SocketHostTest, AServerTextWithAnEscapedLineFeedArrivesWhole)
{
    guestLogin();
    server_.write(server::net::frameMessage(14, "{\"text\":\"one\ntwo\"}"));
    // Four phases come first, so the fifth delivery is the message.
    pumpUntil([this] { return delivered_.size() >= 5; });
    // The text has its real line feed back, so the escaping was undone before delivery.
    EXPECT_EQ(delivered_.back(), "ProfileData 14 {\"text\":\"one\ntwo\"}");
}

// One way to lose the connection, as an action on the server.
struct LossCase {
    const char* name;
    std::function<void(TinyServer&)> lose;
};

class SocketHostLoss : public SocketHostTest, public testing::WithParamInterface<LossCase> {};

TEST_P(SocketHostLoss, ReachesTheLibraryOnceAsDisconnect)
{
    guestLogin();
    GetParam().lose(server_);
    // The report comes through the loop some time after the loss, so the test waits for it.
    pumpUntil([this] { return !results_.results.empty(); });
    // Lines the library still sends go nowhere and report nothing more.
    host::HostMethods::callVoid(host_method::kSendString, {host::HostText{"session_status [1]"}});
    // A second report would arrive during these passes and make the list below too long.
    drain();
    EXPECT_EQ(results_.results, std::vector<std::string>{"disconnect"});
    EXPECT_FALSE(socket_.isConnected());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SocketHostLoss,
    testing::Values(LossCase{"server_closes", [](TinyServer& server) { server.closePeer(); }},
                    LossCase{"line_over_8_KiB",
                             [](TinyServer& server) {
                                 // The key and its space come on top of a full line's worth of
                                 // bytes, so the line is over the limit even before its feed.
                                 server.write("5 " + std::string(server::net::kMaxLineBytes, 'x') + "\n");
                             }}),
    [](const testing::TestParamInfo<LossCase>& test) { return std::string(test.param.name); });

TEST_F(SocketHostTest, NoServerListeningIsALostConnectionToo)
{
    // Points the socket at a port other than the test server's, where no listener is expected, so
    // the connection attempt itself fails.
    socket_.setServer("127.0.0.1", 1);
    call(host_method::kLoginByTrial);
    pumpUntil([this] { return !results_.results.empty(); });
    // The failed attempt must be reported once, so the loop runs on to let a repeat show.
    drain();
    EXPECT_EQ(results_.results, std::vector<std::string>{"disconnect"});
}

TEST_F(SocketHostTest, TheLibrarysOwnCloseReportsNothingAndAReconnectLogsInAgain)
{
    call(host_method::kLoginByAccountAndPassword, {host::HostText{"alice01@an"}, host::HostText{"abc"}});
    pumpUntil([this] { return server_.received.find('\n') != std::string::npos; });
    // This close is asked for by the library, unlike the losses above, and so must leave the
    // results empty.
    call(host_method::kDisconnect);
    drain();
    EXPECT_FALSE(socket_.isConnected());
    EXPECT_TRUE(results_.results.empty());
    // The argument is the opposite of the expected answer, so merely getting it back would fail
    // the check.
    EXPECT_EQ(host::HostMethods::callBool(host_method::kStartReconnect, false), true);
    const std::string line = server::net::frameCommand(R"(login_account ["alice01@an","abc"])");
    // The account and password are not given again, so the second line must come from what the
    // socket kept of the first login.
    pumpUntil([&] { return server_.received.size() >= 2 * line.size(); });
    EXPECT_EQ(server_.received, line + line);
    // The reconnect opened a second connection and did not reuse the closed one.
    EXPECT_EQ(server_.accepted(), 2);
    EXPECT_TRUE(host::HostMethods::callBool(host_method::kNetworkStatus, false));
}

TEST_F(SocketHostTest, AReconnectBeforeAnyLoginIsRefused)
{
    // There is no earlier login to repeat, so the answer must be false although true is handed in.
    EXPECT_FALSE(host::HostMethods::callBool(host_method::kStartReconnect, true));
}

} // namespace
