// Coming to the table, sitting, standing up, leaving, idle players, bots and chat.
#include "TableTestSupport.h"

#include <gtest/gtest.h>

namespace server::tabletesting {
namespace {

// Checks who holds a seat, who only watches and what becomes of a stake when its owner goes. Each
// test makes a table with makeTable, enters players, sends text commands, moves the clock with
// advance and compares the recorded messages through newLinesTo. That call returns what a client
// was sent since its last read, so a read or a skipSent marks where the next comparison begins.
// The dealt tests place bets and stack the shoe before the advance that starts the round. The
// constants below are client ids, 11 to 14, while seats in the messages count from 0 to 2.
constexpr ClientId kAliceSeat = 11;
constexpr ClientId kBobSeat = 12;
constexpr ClientId kCarolSeat = 13;
constexpr ClientId kDaveSeat = 14;

using SeatLines = std::vector<std::string>;

const std::string kEmptySeat =
    R"({"userid":"","nick":"","photo_url":"","accessory":"","gender":"","level":0,"cmoney":0})";
// Messages are compared as whole strings, so key order and spacing count. cmoney stands last so
// that the amount can be appended. The default is what enterAlice brings; pass another once a
// stake has moved it, such as 249000 after a bet of 1,000.
std::string aliceRecord(std::int64_t money = 250000)
{
    return R"({"userid":"alice01@an","nick":"Alice","photo_url":"","accessory":"","gender":"f","level":1,"cmoney":)" +
           std::to_string(money) + "}";
}
std::string bobRecord(std::int64_t money = 80000)
{
    return R"({"userid":"bob77@an","nick":"Bob","photo_url":"","accessory":"","gender":"m","level":1,"cmoney":)" +
           std::to_string(money) + "}";
}
const std::string kAliceRecord = aliceRecord();
const std::string kBobRecord = bobRecord();

std::string seatList(const std::string& first, const std::string& second, const std::string& third)
{
    return "72 [" + first + "," + second + "," + third + "]";
}

class TableSeatsTest : public TableTest {
protected:
    void enterAlice() { table->enter(player(kAliceSeat, "alice01@an", "Alice", 250000, "f")); }
    void enterBob() { table->enter(player(kBobSeat, "bob77@an", "Bob", 80000)); }
};

TEST_F(TableSeatsTest, EachNewcomerIsSeatedAtOnceAndEveryoneSeesTheSeats)
{
    makeTable();
    enterAlice();
    // A newcomer starts as a watcher, 71 -1, and is then given a seat, 71 0, before the list goes
    // out. Those already there get only the new list, so Bob's entry costs Alice one line and him
    // four.
    EXPECT_EQ(
        newLinesTo(kAliceSeat),
        (SeatLines{R"(70 {"NO":2,"roomparam":{"name":"一般桌","bet_min":100,"bet_max":5000,"enter_min":1000,)"
                   R"("enter_max":500000,"vip":0,"chips":[100,500,1000]}})",
                   "71 -1", "71 0", seatList(kAliceRecord, kEmptySeat, kEmptySeat)}));
    enterBob();
    EXPECT_EQ(newLinesTo(kAliceSeat), (SeatLines{seatList(kAliceRecord, kBobRecord, kEmptySeat)}));
    EXPECT_EQ(newLinesTo(kBobSeat).size(), 4u);
    // Carol takes the last seat, so Dave is the first to find none. He lacks the second 71 line
    // but still counts as a client.
    table->enter(player(kCarolSeat, "carol5@an", "Carol", 30000, "f"));
    table->enter(player(kDaveSeat, "dave9@an", "Dave", 118000));
    const SeatLines dave = newLinesTo(kDaveSeat);
    ASSERT_EQ(dave.size(), 3u) << "no seat left: a watcher, 71 -1 only";
    EXPECT_EQ(dave[1], "71 -1");
    EXPECT_EQ(dave[2].substr(0, 3), "72 ");
    EXPECT_EQ(table->clientCount(), 4);
    EXPECT_EQ(table->freeSeats(), 0);
    EXPECT_TRUE(table->has(kDaveSeat));
}

TEST_F(TableSeatsTest, TheFactoryMakesATableOfTheRoom)
{
    // `table` stays null in this test. The factory's table gets the fixture's outbox, so
    // newLinesTo can still read what it sends.
    const std::unique_ptr<Table> made = makeGameTable(room, rules, timing, 1, 0, outbox, nullptr);
    EXPECT_EQ(made->roomNumber(), 2);
    EXPECT_EQ(made->freeSeats(), 3);
    made->enter(player(kAliceSeat, "alice01@an", "Alice", 250000, "f"));
    EXPECT_EQ(made->freeSeats(), 2);
    EXPECT_EQ(made->clientCount(), 1);
    made->command(kAliceSeat, "what now"); // no log to write to
    made->leave(kAliceSeat, false);
    EXPECT_EQ(made->clientCount(), 0);
    EXPECT_EQ(newLinesTo(kAliceSeat).back(), "71 -1");
}

TEST_F(TableSeatsTest, StandingUpAndSittingAgain)
{
    makeTable();
    enterAlice();
    enterBob();
    skipSent();
    table->command(kAliceSeat, "stand_up");
    EXPECT_EQ(newLinesTo(kAliceSeat),
              (SeatLines{"108 0", "71 -1", seatList(kEmptySeat, kBobRecord, kEmptySeat)}));
    EXPECT_EQ(newLinesTo(kBobSeat), (SeatLines{"108 0", seatList(kEmptySeat, kBobRecord, kEmptySeat)}));
    EXPECT_TRUE(table->has(kAliceSeat)) << "she stays as a watcher";

    struct Case {
        const char* line;
        SeatLines expected;
    };
    // The rows run in order on one table and build on each other. The first three fail: seat 1 is
    // taken, seat 3 is past the last seat, 2, and x is no number. The fourth puts her in seat 2,
    // so the fifth is refused although seat 0 is free.
    const Case cases[] = {
        {"sit 1 250000", {"125 ", "73 "}}, // Bob's seat
        {"sit 3 250000", {"125 ", "73 "}},
        {"sit x", {"125 ", "73 "}},
        {"sit 2 250000", {"71 2", seatList(kEmptySeat, kBobRecord, kAliceRecord)}},
        {"sit 0 250000", {"125 ", "73 "}}, // already seated
    };
    for (const Case& c : cases) {
        table->command(kAliceSeat, c.line);
        EXPECT_EQ(newLinesTo(kAliceSeat), c.expected) << c.line;
    }
    EXPECT_NE(log().find("refused"), std::string::npos);
}

TEST_F(TableSeatsTest, ASitWithoutTheRoomsEntryMoneyIsRefused)
{
    makeTable();
    // 500 is below the room's entry of 1,000. Nobody else is at the table, so seat 0 is free and
    // only the money can be the ground for refusal.
    table->enter(player(kAliceSeat, "alice01@an", "Alice", 500, "f"));
    table->command(kAliceSeat, "stand_up");
    skipSent();
    table->command(kAliceSeat, "sit 0 500");
    EXPECT_EQ(newLinesTo(kAliceSeat), (SeatLines{"125 ", "73 "}));
}

/// Alice in seat 0 (1,000 on 3T 39 = 19) and Bob in seat 1 (500 on 2T 48 = 18);
/// the dealer 29 38 stands on 17. Returns at Alice's first decision.
class TableLeaveTest : public TableSeatsTest {
protected:
    // The shoe must be stacked before advance deals from it: one card to each staked seat in
    // order, one to the dealer, then round again, so Alice gets the first and fourth codes. The
    // two deal_ok answers end the wait after the deal without moving the clock. By then the stakes
    // are taken, leaving 249000 and 79500. Each call makes a new table, so a loop may repeat it.
    void playToAlicesTurn()
    {
        makeTable();
        enterAlice();
        enterBob();
        table->command(kAliceSeat, "ST_HD set_bet 1000");
        table->command(kBobSeat, "ST_HD set_bet 500");
        stack({"3T", "2T", "29", "39", "48", "38"});
        table->advance(1);
        table->command(kAliceSeat, "ST_HD deal_ok");
        table->command(kBobSeat, "ST_HD deal_ok");
        skipSent();
    }
};

TEST_F(TableLeaveTest, ALostConnectionsHandIsStoodAndSettledWhileTheOthersPlayOn)
{
    playToAlicesTurn();
    // true stands for a lost connection. It is her turn, so the hand is stood at once and the turn
    // passes to Bob.
    table->leave(kAliceSeat, true);
    EXPECT_EQ(newLinesTo(kAliceSeat), SeatLines{}) << "nothing goes to a lost connection";
    EXPECT_EQ(newLinesTo(kBobSeat), (SeatLines{"108 0", seatList(kEmptySeat, bobRecord(79500), kEmptySeat),
                                               "92 0 0", "82 1 0 15"}));
    // Bob's stand ends the round. Seat 0 is settled although the list shows it empty: 249000 plus
    // 2000 gives 251000, and Bob's 79500 plus 1000 gives 80500.
    table->command(kBobSeat, "ST_HD stand");
    EXPECT_EQ(newLinesTo(kBobSeat), (SeatLines{"92 1 0", R"(85 ["38",["29","38"],[17,0],1,306])",
                                               "95 0 0 win 2000 251000", "95 1 0 win 1000 80500", "96 "}));
    EXPECT_FALSE(table->has(kAliceSeat));
}

TEST_F(TableLeaveTest, APlayerBackOnANewConnectionMidRoundDoesNotTakeOverTheHandHeLeft)
{
    makeTable();
    auto alice = player(kAliceSeat, "alice01@an", "Alice", 250000, "f");
    table->enter(alice);
    enterBob();
    table->command(kAliceSeat, "ST_HD set_bet 1000");
    table->command(kBobSeat, "ST_HD set_bet 500");
    stack({"3T", "2T", "29", "39", "48", "38"});
    table->advance(1);
    commands(kAliceSeat, {"ST_HD deal_ok"});
    commands(kBobSeat, {"ST_HD deal_ok"});
    table->leave(kAliceSeat, true);
    alice->client = kDaveSeat; // the same record on its new connection
    table->enter(alice);
    SeatLines lines = newLinesTo(kDaveSeat);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "71 2") << "her old seat still holds the hand in play";
    EXPECT_EQ(lines[5], "82 1 0 15");
    // She now sits in seat 2, which has no cards this round. The hit therefore changes nothing and
    // only brings the current turn again, Bob's; it must not reach the hand in seat 0.
    table->command(kDaveSeat, "ST_HD hit");
    EXPECT_EQ(newLinesTo(kDaveSeat), SeatLines{"82 1 0 15"});
    table->command(kBobSeat, "ST_HD stand");
    lines = newLinesTo(kDaveSeat);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "95 0 0 win 2000 251000"), lines.end());
    EXPECT_EQ(alice->money, 251000);
}

TEST_F(TableLeaveTest, ALostPlayersLaterHandIsStoodWhenReached)
{
    playToAlicesTurn();
    // Bob goes out of turn, so his hand waits until Alice has stood. It is then stood without an
    // 82 line offering him the turn, and wins with 18 against 17.
    table->leave(kBobSeat, true);
    table->command(kAliceSeat, "ST_HD stand");
    EXPECT_EQ(newLinesTo(kAliceSeat),
              (SeatLines{"108 1", seatList(aliceRecord(249000), kEmptySeat, kEmptySeat), "92 0 0", "92 1 0",
                         R"(85 ["38",["29","38"],[17,0],1,306])", "95 0 0 win 2000 251000",
                         "95 1 0 win 1000 80500", "96 "}));
}

TEST_F(TableLeaveTest, AChosenLeaveOrAStandUpForfeitsTheStake)
{
    for (const bool standUp : {false, true}) {
        SCOPED_TRACE(standUp ? "stand_up" : "leave");
        playToAlicesTurn();
        // Standing up keeps her at the table as a watcher, so she goes on seeing the seats and the
        // play. After a chosen leave her messages end at 71 -1. Bob sees the same lines either
        // way.
        if (standUp) {
            table->command(kAliceSeat, "stand_up");
            EXPECT_EQ(newLinesTo(kAliceSeat),
                      (SeatLines{"108 0", "71 -1", seatList(kEmptySeat, bobRecord(79500), kEmptySeat),
                                 "92 0 0", "82 1 0 15"}));
        } else {
            table->leave(kAliceSeat, false);
            EXPECT_EQ(newLinesTo(kAliceSeat), (SeatLines{"108 0", "71 -1"}));
        }
        EXPECT_EQ(
            newLinesTo(kBobSeat),
            (SeatLines{"108 0", seatList(kEmptySeat, bobRecord(79500), kEmptySeat), "92 0 0", "82 1 0 15"}));
        table->command(kBobSeat, "ST_HD stand");
        // No result for the stake left behind: the round end sweeps it to the dealer.
        EXPECT_EQ(newLinesTo(kBobSeat), (SeatLines{"92 1 0", R"(85 ["38",["29","38"],[17,0],1,306])",
                                                   "95 1 0 win 1000 80500", "96 "}));
    }
}

TEST_F(TableLeaveTest, TheLeavingPlayersMoneyKeepsTheRoundsOutcome)
{
    struct Case {
        bool connectionLost;
        std::int64_t money;
    };
    // The hand is the same in both rows, 19 against 17. A lost connection is still paid: 250000 -
    // 1000 + 2000 = 251000. A chosen leave gets nothing back for the stake and stays at 249000.
    for (const Case c : {Case{true, 251000}, Case{false, 249000}}) {
        makeTable();
        auto alice = player(kAliceSeat, "alice01@an", "Alice", 250000, "f");
        table->enter(alice);
        table->command(kAliceSeat, "ST_HD set_bet 1000");
        enterBob();
        table->command(kBobSeat, "ST_HD set_bet 500");
        stack({"3T", "2T", "29", "39", "48", "38"});
        table->advance(1);
        commands(kAliceSeat, {"ST_HD deal_ok"});
        commands(kBobSeat, {"ST_HD deal_ok"});
        table->leave(kAliceSeat, c.connectionLost);
        table->command(kBobSeat, "ST_HD stand");
        EXPECT_EQ(alice->money, c.money) << c.connectionLost;
    }
}

TEST_F(TableSeatsTest, AnIdlePlayerIsWarnedWith108BeforeLosingTheSeat)
{
    timing.idleRounds = 2;
    makeTable(1);
    enterAlice(); // seat 1 beside the bot; never bets, never answers
    skipSent();
    // Long enough for two whole rounds to pass on timeouts alone, since she answers nothing. The
    // bot's own bets let rounds start without a stake from her.
    table->advance(120);
    const SeatLines lines = newLinesTo(kAliceSeat);
    const auto warning = std::find(lines.begin(), lines.end(), "108 1");
    ASSERT_NE(warning, lines.end());
    ASSERT_GE(lines.end() - warning, 4);
    EXPECT_EQ(std::count(lines.begin(), warning, "80 "), 2) << "two idle rounds pass first";
    EXPECT_EQ(warning[1], "71 -1");
    EXPECT_EQ(warning[2].substr(0, 3), "72 ");
    EXPECT_EQ(warning[2].find("alice01@an"), std::string::npos);
    EXPECT_EQ(warning[3], "80 ") << "then the next round starts without her";
    EXPECT_TRUE(table->has(kAliceSeat));
    EXPECT_NE(log().find("idle"), std::string::npos);
}

TEST_F(TableSeatsTest, APlayerWhoPlaysIsNeverIdle)
{
    timing.idleRounds = 1;
    makeTable();
    enterAlice();
    table->command(kAliceSeat, "ST_HD set_bet 100");
    for (int round = 0; round < 4; ++round) {
        table->advance(1);
        // The shoe is not stacked, so the same answers go in whatever the cards are. The bet was
        // sent once, before the loop, and stands from round to round.
        commands(kAliceSeat,
                 {"ST_HD deal_ok", "ST_HD insurance 0", "ST_HD stand", "ST_HD stand", "ST_HD end_ok"});
    }
    const SeatLines lines = newLinesTo(kAliceSeat);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "108 0"), 0);
    EXPECT_GE(std::count(lines.begin(), lines.end(), "80 "), 3);
}

TEST_F(TableSeatsTest, BotsFillFreeSeatsAndGiveThemUpToPlayers)
{
    makeTable(2);
    enterAlice();
    const std::string bot1 =
        R"({"userid":"bot1@an","nick":"Bot 1","photo_url":"","accessory":"","gender":"m","level":1,"cmoney":10000})";
    const std::string bot2 =
        R"({"userid":"bot2@an","nick":"Bot 2","photo_url":"","accessory":"","gender":"m","level":1,"cmoney":10000})";
    // The bots hold seats 0 and 1, which leaves seat 2 to Alice. freeSeats counts a bot's seat as
    // taken, yet Bob can still be given one.
    EXPECT_EQ(newLinesTo(kAliceSeat).back(), seatList(bot1, bot2, kAliceRecord));
    EXPECT_EQ(table->freeSeats(), 0);
    enterBob();
    EXPECT_EQ(newLinesTo(kBobSeat).at(2), "71 0") << "a bot out of a hand gives its seat up";
    EXPECT_EQ(newLinesTo(kAliceSeat), (SeatLines{seatList(kBobRecord, bot2, kAliceRecord)}));

    // The bot bets the minimum and plays after half a second; it sends nothing itself.
    table->command(kAliceSeat, "ST_HD set_bet 1000");
    // Bob has no bet and gets no cards, so the order is bot, Alice, dealer: 2T 39 is 19 for the
    // bot, 3T 38 is 18 for Alice, and the dealer has 29 4T.
    stack({"2T", "3T", "29", "39", "38", "4T"});
    table->advance(1);
    commands(kAliceSeat, {"ST_HD deal_ok"});
    commands(kBobSeat, {"ST_HD deal_ok"});
    SeatLines lines = newLinesTo(kAliceSeat);
    EXPECT_EQ(lines.at(1), "81 1 100");
    EXPECT_EQ(lines.at(2), "81 2 1000");
    EXPECT_EQ(lines.back(), "82 1 0 15");
    table->advance(0.49);
    EXPECT_EQ(newLinesTo(kAliceSeat), SeatLines{});
    table->advance(0.01);
    EXPECT_EQ(newLinesTo(kAliceSeat), (SeatLines{"92 1 0", "82 2 0 15"})) << "19 stands";

    // A newcomer while the bot is in its hand watches, then takes the bot's seat before the next round.
    table->enter(player(kCarolSeat, "carol5@an", "Carol", 30000, "f"));
    lines = newLinesTo(kCarolSeat);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "71 -1");
    EXPECT_EQ(lines[3].substr(0, 3), "97 ");
    EXPECT_EQ(lines[4], "82 2 0 15");
    commands(kAliceSeat, {"ST_HD stand"});
    // Nobody sends end_ok, so the clock has to pass the 6 seconds of endAckTimeout before the next
    // round can start.
    table->advance(10);
    lines = newLinesTo(kCarolSeat);
    const auto seated = std::find(lines.begin(), lines.end(), "71 1");
    ASSERT_NE(seated, lines.end());
    EXPECT_NE(seated[1].find("carol5@an"), std::string::npos);
    EXPECT_EQ(seated[2], "80 ");
}

TEST_F(TableSeatsTest, BotsComeBackToSeatsPlayersLeave)
{
    makeTable(1);
    enterAlice();                                                       // seat 1
    enterBob();                                                         // seat 2
    table->enter(player(kCarolSeat, "carol5@an", "Carol", 30000, "f")); // the bot's seat 0
    table->leave(kCarolSeat, false);
    table->command(kAliceSeat, "ST_HD set_bet 100");
    skipSent();
    table->advance(1);
    const SeatLines lines = newLinesTo(kAliceSeat);
    ASSERT_GE(lines.size(), 4u);
    // The seat is filled again just before the round starts, and by a bot with a new number: bot1
    // gave way to Carol, so bot2 comes.
    EXPECT_NE(lines[0].find("bot2@an"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "80 ");
    EXPECT_EQ(lines[2], "81 0 100");
    EXPECT_EQ(lines[3], "81 1 100");
}

TEST_F(TableSeatsTest, ChatAndEmoticonsGoToEveryoneFromTheSeat)
{
    makeTable();
    enterAlice();
    enterBob();
    table->enter(player(kCarolSeat, "carol5@an", "Carol", 30000, "f"));
    table->enter(player(kDaveSeat, "dave9@an", "Dave", 118000)); // watching
    skipSent();
    struct Case {
        ClientId from;
        const char* line;
        const char* expected;
    };
    // The number sent is the speaker's seat, not the client id. The say text goes out as a JSON
    // string, so the quotes and the backslash come back escaped. moods and bmoods share the key
    // 115.
    const Case cases[] = {
        {kBobSeat, "say 嘿嘿,贏了! \"yes\" \\o/", R"(114 [1,"嘿嘿,贏了! \"yes\" \\o/"])"},
        {kAliceSeat, "moods mood_03", R"(115 [0,"mood_03"])"},
        {kCarolSeat, "bmoods em_cat01", R"(115 [2,"em_cat01"])"},
    };
    for (const Case& c : cases) {
        table->command(c.from, c.line);
        for (ClientId to : {kAliceSeat, kBobSeat, kCarolSeat, kDaveSeat})
            EXPECT_EQ(newLinesTo(to), SeatLines{c.expected}) << c.line;
    }
    // A watcher has no seat to speak from; an unknown line is only logged.
    commands(kDaveSeat, {"say hello", "fly_away now", "!EXTRA"});
    EXPECT_EQ(newLinesTo(kAliceSeat), SeatLines{});
    EXPECT_EQ(newLinesTo(kDaveSeat), SeatLines{});
    EXPECT_NE(log().find("unknown line \"fly_away now\""), std::string::npos);
    EXPECT_EQ(log().find("!EXTRA"), std::string::npos);
}

TEST_F(TableSeatsTest, TheStandingBetIsClippedToTheTableAndClearedWhenAboveTheMoney)
{
    makeTable();
    enterAlice();
    table->command(kAliceSeat, "ST_HD set_bet 9999");
    skipSent();
    table->advance(1);
    SeatLines lines = newLinesTo(kAliceSeat);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "81 0 5000") << "clipped to bet_max";

    // A second makeTable marks earlier messages as read and opens a new log, so the log check at
    // the end covers Bob's table alone.
    makeTable();
    table->enter(player(kBobSeat, "bob77@an", "Bob", 3000));
    // 4,000 lies within the table's 100 to 5,000 and is not clipped; it fails against Bob's 3,000
    // when the round is due, which brings 101.
    table->command(kBobSeat, "ST_HD set_bet 4000");
    table->command(kBobSeat, "ST_HD set_bet many");
    skipSent();
    table->advance(1);
    EXPECT_EQ(newLinesTo(kBobSeat), (SeatLines{"101 "})) << "no stake, so no round";
    table->advance(5);
    EXPECT_EQ(newLinesTo(kBobSeat), SeatLines{}) << "the bet was cleared";
    EXPECT_NE(log().find("unreadable bet"), std::string::npos);
}

} // namespace
} // namespace server::tabletesting
