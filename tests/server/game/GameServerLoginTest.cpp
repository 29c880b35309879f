/*
 * Takes connections through their life at the server: connected, a login line, further lines, then
 * logout, a newer login, the time limit or disconnected. A login that succeeds is answered under
 * the key of its method and then with 28, the number of players online; a refused one gets the
 * method's key alone. Accounts and their money belong to the server and outlive a connection, so
 * tests with several client ids on one server can check what carries over.
 */
#include "tests/server/game/GameServerFixture.h"

#include <algorithm>

namespace server::testing {
namespace {

using GameServerLogin = GameServerFixture;

TEST_F(GameServerLogin, EveryMethodAnswersWithItsKeyASessionKeyAndThePlayersOnline)
{
    struct Case {
        const char* line;
        int key;
        /// The account a guest answer names; "" for the other methods.
        const char* guestAccount;
    };
    // One server gets all of these, so guest names count up: an empty name, an unknown one and
    // none at all each make a new guest. An account that does not exist yet is created by
    // login_account itself.
    const Case cases[] = {
        {"login_account [\"alice01@an\",\"abc12345\"]", 3, ""},
        {"login_guest [\"\"]", 12, "guest1@an"},
        {"login_guest [\"nobody@an\"]", 12, "guest2@an"},
        {"login_guest", 12, "guest3@an"},
        {"login_register "
         "[\"bob77@an\",\"pw\",\"Bob\",null,\"m\",\"1990\",\"5\",\"17\",\"b@example.com\",\"Android\"]",
         6, ""},
        {"login_facebook", 10, ""},
        {"login_twitter", 11, ""},
        {"login_yahoo", 3, ""},
    };
    ClientId client = 0;
    for (const Case& c : cases) {
        game().connected(++client);
        game().receive(client, c.line);
        ASSERT_EQ(outbox.keysTo(client), (std::vector<int>{c.key, 28})) << c.line;
        const Json::Value answer = json(outbox.lastText(client, c.key));
        EXPECT_EQ(answer[0].asInt(), 1) << c.line;
        EXPECT_GE(answer[1].asString().size(), 8u) << c.line;
        if (c.key == 12) {
            EXPECT_EQ(answer[2].asString(), c.guestAccount);
        }
        // Nobody leaves and the ids run from 1 to 8, so the client's id equals the number online:
        // the fourth client must read "[4]".
        EXPECT_EQ(outbox.lastText(client, 28), "[" + std::to_string(client) + "]");
    }
    EXPECT_EQ(game().playersOnline(), static_cast<int>(client));
}

TEST_F(GameServerLogin, RefusalsAnswerWithTheFailureFormOfTheirKey)
{
    // This login creates the account with password "pw". It has to exist for the wrong password
    // and the repeated registration below to be refused.
    loginAs(1, "alice01@an");
    game().receive(1, "logout");
    struct Case {
        const char* line;
        int key;
        /// Elements of the refusal: key 3 carries two further dialog texts.
        unsigned elements;
    };
    const Case cases[] = {
        {"login_account [\"alice01@an\",\"another\"]", 3, 4},
        {"login_account [\"alice01@an\"]", 3, 4},
        {"login_account [\"\",\"pw\"]", 3, 4},
        {"login_account not json", 3, 4},
        {"login_register "
         "[\"alice01@an\",\"pw\",\"A\",null,\"f\",\"1990\",\"5\",\"17\",\"a@example.com\",\"Android\"]",
         6, 2},
        {"login_register [\"carol5@an\"]", 6, 2},
        {"login_register {}", 6, 2},
    };
    ClientId client = 10;
    for (const Case& c : cases) {
        game().connected(++client);
        game().receive(client, c.line);
        ASSERT_EQ(outbox.keysTo(client), std::vector<int>{c.key}) << c.line;
        const Json::Value answer = json(outbox.lastText(client, c.key));
        EXPECT_EQ(answer[0].asInt(), 0) << c.line;
        EXPECT_FALSE(answer[1].asString().empty()) << c.line;
        EXPECT_EQ(answer.size(), c.elements) << c.line;
        // Refused: still not logged in, so nothing but a login line counts.
        game().receive(client, "session_status [1]");
        EXPECT_EQ(outbox.keysTo(client).size(), 1u) << c.line;
    }
    EXPECT_EQ(game().playersOnline(), 0);
}

TEST_F(GameServerLogin, AGuestComesBackToItsAccountButNeverIntoAPasswordAccount)
{
    loginAs(1, "alice01@an");
    game().connected(2);
    game().receive(2, "login_guest [\"\"]");
    const std::string guest = json(outbox.lastText(2, 12))[2].asString();
    game().receive(2, "logout");

    game().connected(3);
    // The name from the first answer is all that a returning guest sends.
    game().receive(3, "login_guest [\"" + guest + "\"]");
    EXPECT_EQ(json(outbox.lastText(3, 12))[2].asString(), guest);

    game().connected(4);
    // Naming a password account is not refused: the client gets a guest account of another name.
    game().receive(4, "login_guest [\"alice01@an\"]");
    EXPECT_NE(json(outbox.lastText(4, 12))[2].asString(), "alice01@an");
    EXPECT_TRUE(outbox.dropped.size() == 1 && outbox.dropped[0] == 2)
        << "nobody but the one who logged out goes";
}

TEST_F(GameServerLogin, NothingButALoginLineIsActedOnBeforeTheLogin)
{
    game().connected(1);
    // Even logout has no effect here; after a login it drops the client.
    for (const char* line : {"session_status [1]", "moods_backpack", "quickJoinP", "logout", "toLobby"})
        game().receive(1, line);
    EXPECT_TRUE(outbox.sent.empty());
    EXPECT_TRUE(outbox.dropped.empty());
    EXPECT_TRUE(tables.opened.empty());
}

TEST_F(GameServerLogin, AClientThatDoesNotLogInInTimeIsDroppedAndAnIdleLoggedInOneNeverIs)
{
    config.timing.timeScale = 10; // 30 s are 3 s of the server's clock
    game().connected(1);
    game().connected(2);
    game().advance(1);
    loginAs(3, "alice01@an");
    // This brings clients 1 and 2 to 1 + 1.9 = 2.9 s, just inside the limit. The next 0.1 s
    // reaches 3 s, and that already drops them.
    game().advance(1.9);
    EXPECT_TRUE(outbox.dropped.empty());
    game().advance(0.1);
    EXPECT_EQ(outbox.dropped, (std::vector<ClientId>{1, 2}));
    // A connection that came later has its own 3 s.
    game().connected(4);
    game().advance(2.9);
    EXPECT_EQ(outbox.dropped.size(), 2u);
    game().advance(0.1);
    EXPECT_EQ(outbox.dropped, (std::vector<ClientId>{1, 2, 4}));
    // The logged-in player idles in the lobby for hours.
    game().advance(10000);
    EXPECT_EQ(outbox.dropped.size(), 3u);
    // A dropped connection's late lines and its loss change nothing.
    game().receive(1, "login_guest");
    game().disconnected(1);
    EXPECT_TRUE(outbox.keysTo(1).empty());
}

TEST_F(GameServerLogin, TheSameAccountOnANewConnectionEndsTheOldOneAndKeepsItsMoney)
{
    loginAs(1, "alice01@an");
    game().receive(1, "quickJoinP 2");
    ASSERT_EQ(tables.opened.size(), 1u);
    // The table and the server share one Player, so changing it here acts like a win at the table.
    tables.opened[0]->players[0]->money = 123456;
    tables.takeJournal();

    game().connected(2);
    game().receive(2, "login_account [\"alice01@an\",\"pw\"]");
    EXPECT_EQ(outbox.keysTo(1), std::vector<int>{2});
    EXPECT_EQ(outbox.dropped, std::vector<ClientId>{1});
    EXPECT_EQ(outbox.keysTo(2), (std::vector<int>{3, 28}));
    // One player, not two: the old connection no longer counts when the new login is answered.
    EXPECT_EQ(outbox.lastText(2, 28), "[1]");
    // A takeover reaches the table as a lost connection, not as a chosen leave. No "T1 closed"
    // follows, because a table left that way plays on for a while.
    EXPECT_EQ(tables.takeJournal(), std::vector<std::string>{"T1 leave 1 lost"});

    game().receive(2, "session_status [1]");
    EXPECT_EQ(json(outbox.lastText(2, 5))["cmoney"].asInt64(), 123456);
    // The old connection's loss, reported late, is no loss of the new one.
    game().disconnected(1);
    EXPECT_EQ(game().playersOnline(), 1);
}

TEST_F(GameServerLogin, ALostConnectionKeepsThePlayerForARelogin)
{
    loginAs(1, "alice01@an");
    game().receive(1, "quickJoinP 2");
    tables.opened[0]->players[0]->money = 777;
    game().disconnected(1);
    // Offline at once, but the player and its 777 chips stay with the server for the login below.
    EXPECT_EQ(game().playersOnline(), 0);

    loginAs(2, "alice01@an");
    game().receive(2, "session_status");
    EXPECT_EQ(json(outbox.lastText(2, 5))["cmoney"].asInt64(), 777);
}

TEST_F(GameServerLogin, LogoutDropsTheClient)
{
    loginAs(1, "alice01@an");
    game().receive(1, "logout");
    EXPECT_EQ(outbox.dropped, std::vector<ClientId>{1});
    EXPECT_EQ(game().playersOnline(), 0);
}

TEST_F(GameServerLogin, NoPasswordReachesTheLog)
{
    const std::string password = "S3cret-Pa55";
    // The password comes in a good login, a wrong one with an x added, a line without the space
    // after the method name, cut-off JSON, a full and a too short registration, and as a bare
    // line.
    const std::string lines[] = {
        "login_account [\"alice01@an\",\"" + password + "\"]",
        "login_account [\"alice01@an\",\"" + password + "x\"]",
        "login_account[\"alice01@an\",\"" + password + "\"]",
        "login_account [\"alice01@an\",\"" + password,
        "login_register [\"bob77@an\",\"" + password +
            "\",\"Bob\",null,\"m\",\"1\",\"1\",\"1\",\"\",\"Android\"]",
        "login_register [\"bob77@an\",\"" + password + "\"]",
        password,
    };
    ClientId client = 0;
    for (const std::string& line : lines) {
        game().connected(++client);
        game().receive(client, line);
        game().receive(client, "login_account [\"alice01@an\",\"" + password + "\"]");
        // Moves past the second in which further log lines are left out, so a line holding the
        // password would be written and found.
        game().advance(1.5);
        game().disconnected(client);
    }
    // Commands of a logged-in player that carry a password, at a table.
    loginAs(++client, "carol5@an");
    game().receive(client, "quickJoinP 2");
    game().receive(client, "set_user_data [\"" + password + "\",\"" + password +
                               "2\",null,null,null,null,null,null]");
    game().receive(client,
                   "trial_to_regular [\"c@an\",\"" + password + "\",\"f\",\"\",\"1990\",\"5\",\"17\"]");
    // RecordingTable writes a command into its journal word for word, so a password handed on to
    // the table would show up here.
    for (const std::string& call : tables.takeJournal())
        EXPECT_EQ(call.find(password), std::string::npos) << call;
    for (const SentMessage& message : outbox.sent)
        EXPECT_EQ(message.text.find(password), std::string::npos) << message.key << " " << message.text;
    const std::string log = logText();
    // Shows that the log is captured; with an empty one the next check would pass for nothing.
    EXPECT_NE(log.find("alice01@an"), std::string::npos) << "the log does name accounts";
    EXPECT_EQ(log.find(password), std::string::npos) << log;
}

TEST_F(GameServerLogin, AnAccountNameWithALineBreakStaysOnItsLogLine)
{
    game().connected(1);
    // The JSON escapes become a line feed, a carriage return and a NUL in the name; the command
    // line itself has no break.
    game().receive(1, "login_account [\"a\\nforged line\\r\\u0000\",\"pw\"]");
    EXPECT_EQ(json(outbox.lastText(1, 3))[0].asInt(), 1);
    const std::string log = logText();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // Each control character turns into one "?": one after the a, two at the end.
    EXPECT_NE(log.find("a?forged line??"), std::string::npos) << log;
}

} // namespace
} // namespace server::testing
