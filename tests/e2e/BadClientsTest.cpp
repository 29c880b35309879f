// Bad clients at the user's table, through the real socket: while one
// misbehaves, the library's user plays the round to its end as usual and the
// server goes on to the next one. The server's own tests prove each answer on
// its own; these prove the other seats play on.
#include "tests/e2e/EndToEndFixture.h"

#include "server/net/LineFraming.h"
#include "server/table/GameTableState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {
namespace {

/// When the bad client acts.
enum class Moment { OwnTurn, UsersTurn };

struct BadClientCase {
    const char* name;
    Moment moment;
    /// What "mallory77@an" (seat 0) does then.
    std::function<void(RawPlayer& mallory)> act;
    /// The user's messages from the round's start to the next round's start.
    std::vector<std::string> round;
    /// What became of mallory.
    std::function<void(const std::string& serverLog, RawPlayer& mallory)> check;
};

void PrintTo(const BadClientCase& c, std::ostream* out)
{
    *out << c.name;
}

bool hasLine(const RawPlayer& player, const std::string& line)
{
    const auto lines = player.received();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// The round as it plays when the bad client keeps its seat: both stand on 19, the dealer ends on 17.
const std::vector<std::string> kRoundPlayedThrough{
    "80 ",
    "81 0 500",
    "81 1 100",
    "140 249900",
    "77 0 249500",
    "77 1 249900",
    "83 312",
    "84 [\"2T\",[\"2T\"],[10,0],0,0,311]",
    "84 [\"3T\",[\"3T\"],[10,0],1,0,310]",
    "85 [\"29\",[\"29\"],[9,0],0,309]",
    "84 [\"39\",[\"2T\",\"39\"],[19,0],0,0,308]",
    "84 [\"19\",[\"3T\",\"19\"],[19,0],1,0,307]",
    "86 [306]",
    "82 0 0 15",
    "92 0 0",
    "82 1 0 15",
    "92 1 0",
    "85 [\"48\",[\"29\",\"48\"],[17,0],1,306]",
    "95 0 0 win 1000 250500",
    "95 1 0 win 200 250100",
    "96 ",
};

/// The round when seat 0 is lost on its turn: the seat given up (108, then the seats), its hand stood and
/// settled with the round.
const std::vector<std::string> kRoundWithSeatZeroLost{
    "80 ",
    "81 0 500",
    "81 1 100",
    "140 249900",
    "77 0 249500",
    "77 1 249900",
    "83 312",
    "84 [\"2T\",[\"2T\"],[10,0],0,0,311]",
    "84 [\"3T\",[\"3T\"],[10,0],1,0,310]",
    "85 [\"29\",[\"29\"],[9,0],0,309]",
    "84 [\"39\",[\"2T\",\"39\"],[19,0],0,0,308]",
    "84 [\"19\",[\"3T\",\"19\"],[19,0],1,0,307]",
    "86 [306]",
    "82 0 0 15",
    "108 0",
    "72 "
    "[{\"userid\":\"\",\"nick\":\"\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":\"\",\"level\":0,"
    "\"cmoney\":0},{\"userid\":\"guest1@an\",\"nick\":\"guest1\",\"photo_url\":\"\",\"accessory\":\"\","
    "\"gender\":\"m\",\"level\":1,\"cmoney\":249900},{\"userid\":\"\",\"nick\":\"\",\"photo_url\":\"\","
    "\"accessory\":\"\",\"gender\":\"\",\"level\":0,\"cmoney\":0}]",
    "92 0 0",
    "82 1 0 15",
    "92 1 0",
    "85 [\"48\",[\"29\",\"48\"],[17,0],1,306]",
    "95 0 0 win 1000 250500",
    "95 1 0 win 200 250100",
    "96 ",
};

class BadClients : public EndToEnd, public ::testing::WithParamInterface<BadClientCase> {};

TEST_P(BadClients, TheUsersRoundPlaysOnAndTheNextOneStarts)
{
    const BadClientCase& c = GetParam();
    // Mallory and the user both have 19; the dealer shows a 9 and ends on 17.
    onTableOpened = [](server::GameTable& table, int) {
        table.shoe().stack(cards({"2T", "3T", "29", "39", "19", "48"}));
    };
    RawPlayer& silent = rawPlayer("");
    RawPlayer& mallory = rawPlayer("mallory77@an");
    mallory.send("quickJoinP 1");
    if (c.moment == Moment::OwnTurn) mallory.decide({""});
    waitFor("mallory's seat", [&] { return mallory.seat() == 0; });
    loginAndQuickPlay();
    waitFor("the user's seat", [&] { return !receivedFrom(71, 2).empty(); });
    holdServerClock(true);
    then("mallory's bet", [&] {
        mallory.send("ST_HD set_bet 500");
        return true;
    });
    waitFor("the user's first bet", [&] { return !sentFrom("ST_HD set_bet").empty(); });
    holdServerClock(false);
    waitFor("the moment to act", [&] {
        if (!hasLine(mallory, c.moment == Moment::OwnTurn ? "82 0 0 15" : "82 1 0 15")) return false;
        c.act(mallory);
        return true;
    });
    tapWhenOffered("stand");
    waitFor("the next round", [&] { return !receivedFrom(80, 2).empty(); });
    double silentDroppedAt = 0;
    waitFor("the silent client dropped", [&] {
        silentDroppedAt = now();
        return silent.closed();
    });
    runScript(120);

    EXPECT_TRUE(linesMatch(
        {"quickJoinP", "!EXTRA", "ST_HD set_bet 100", "ST_HD deal_ok", "ST_HD stand", "ST_HD end_ok"},
        sentFrom("quickJoinP")));
    std::vector<std::string> round = receivedFrom(80);
    round.resize(round.size() - receivedFrom(80, 2).size()); // up to the next round's 80
    EXPECT_TRUE(linesMatch(c.round, round));
    c.check(serverLog(), mallory);
    // The client that never logged in was dropped on the way, once 30 s of the server's clock had passed.
    EXPECT_GE(silentDroppedAt, 30);
    EXPECT_TRUE(silent.closed());
    EXPECT_TRUE(silent.received().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clients, BadClients,
    ::testing::Values(
        BadClientCase{"unknown_malformed_and_out_of_turn_lines", Moment::UsersTurn,
                      [](RawPlayer& mallory) {
                          mallory.send("no_such_command 1 2");
                          mallory.send("ST_HD");
                          mallory.send("ST_HD set_bet lots");
                          mallory.send("sit x y");
                          mallory.client().sendBytes("ST_HD hit\\q\n");
                          mallory.send("ST_HD hit");
                          mallory.send("ST_HD double");
                      },
                      kRoundPlayedThrough,
                      [](const std::string&, RawPlayer& mallory) {
                          EXPECT_FALSE(mallory.closed());
                          // The open turn again for the bare "ST_HD" and for the hit and the double out of
                          // turn; a refused sit (125, then 73 to free the sit buttons) for the sit; nothing
                          // for the rest.
                          const auto lines = mallory.received();
                          const auto turn = std::find(lines.begin(), lines.end(), "82 1 0 15");
                          const auto end = std::find(turn, lines.end(), "92 1 0");
                          EXPECT_TRUE(
                              linesMatch({"82 1 0 15", "82 1 0 15", "125 ", "73 ", "82 1 0 15", "82 1 0 15"},
                                         std::vector<std::string>(turn, end)));
                      }},
        BadClientCase{
            "a_line_over_the_limit_on_its_turn", Moment::OwnTurn,
            [](RawPlayer& mallory) { mallory.send("say " + std::string(server::net::kMaxLineBytes, 'a')); },
            kRoundWithSeatZeroLost,
            [](const std::string&, RawPlayer& mallory) { EXPECT_TRUE(mallory.closed()); }},
        BadClientCase{"vanishes_on_its_turn", Moment::OwnTurn, [](RawPlayer& mallory) { mallory.close(); },
                      kRoundWithSeatZeroLost, [](const std::string&, RawPlayer&) {}},
        BadClientCase{"a_flood_on_the_users_turn", Moment::UsersTurn,
                      [](RawPlayer& mallory) {
                          std::string flood;
                          for (int i = 0; i < 300; ++i)
                              flood += "moods_backpack\n";
                          mallory.client().sendBytes(flood);
                      },
                      kRoundPlayedThrough,
                      [](const std::string& log, RawPlayer& mallory) {
                          // A hundred lines of that second of the server's clock passed: the flood's first
                          // 99, or 100 when his stand on his own turn, a frame before, fell in the second
                          // before.
                          EXPECT_GE(mallory.count(118), 99);
                          EXPECT_LE(mallory.count(118), 100);
                          EXPECT_NE(log.find("more than 100 lines a second"), std::string::npos);
                      }}),
    [](const ::testing::TestParamInfo<BadClientCase>& test) { return std::string(test.param.name); });

} // namespace
} // namespace e2e
