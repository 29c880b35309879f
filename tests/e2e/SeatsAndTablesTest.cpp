// The user's way in and out of tables through the real socket: entering a
// round in play, standing up, changing table and going back to the lobby.
#include "tests/e2e/EndToEndFixture.h"

#include "server/table/GameTableState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace e2e {
namespace {

class SeatsAndTables : public EndToEnd {};

TEST_F(SeatsAndTables, EnteringMidRoundShowsTheRoundAndPlaysFromTheNextOne)
{
    // One stack serves both rounds and must hold the exact draw order: 8 cards before the user
    // comes in, dave's hit, then 8 for the next round with three players. That makes 17, which is
    // why the second hole card leaves 295 of 312. One card more in the first round would shift
    // every hand of the second.
    onTableOpened = [](server::GameTable& table, int) {
        table.shoe().stack(
            cards({// bob stands on 19; dave splits his 8s: 18 stood, 11 in play when the user comes
                   "2T", "48", "29", "39", "38", "4T", "1J", "23",
                   // dave's hit; then the next round, where everyone stands on 19 against 17
                   "3T", "1T", "2T", "3T", "4T", "19", "29", "39", "47"}));
    };
    RawPlayer& bob = rawPlayer("bob77@an");
    RawPlayer& dave = rawPlayer("dave9@an");
    bob.send("quickJoinP 1");
    dave.send("quickJoinP 1");
    // Split on the first turn, stand on hand 0, then the empty entry keeps silent on hand 1, so
    // the round stays open at 11 until the test sends the hit itself.
    dave.decide({"split", "stand", ""});
    waitFor("bob's and dave's seats", [&] { return bob.seat() == 0 && dave.seat() == 1; });
    then("their bets", [&] {
        bob.send("ST_HD set_bet 500");
        dave.send("ST_HD set_bet 1000");
        return true;
    });
    // The round waits on dave's second hand while the user comes in.
    waitFor("dave's second hand", [&] {
        const auto lines = dave.received();
        // Seat 1, hand 1: the split is done and hand 0 has stood, so the snapshot the user gets
        // has a fixed content.
        return std::find(lines.begin(), lines.end(), "82 1 1 15") != lines.end();
    });
    // With the clock held, dave's turn of 15 seconds cannot run out while the user logs in.
    holdServerClock(true);
    loginAndQuickPlay();
    waitFor("the snapshot", [&] { return !receivedFrom(97).empty(); });
    holdServerClock(false);
    // Sent directly, since the empty decision was already used up on this turn and react() will
    // not answer it again.
    then("dave's hit", [&] {
        dave.send("ST_HD hit");
        return true;
    });
    tapWhenOffered("stand");
    waitFor("the next round's end", [&] {
        const auto sent = sentLines();
        // The user also answers the end of the round he only watched, so the first end_ok is not
        // yet his own round's.
        return std::count(sent.begin(), sent.end(), "ST_HD end_ok") == 2;
    });
    runScript(90);

    // The bet goes out before the first end_ok: it is for the next round while the current one
    // still runs. There is no deal_ok, because the shoe goes on from 303 cards and no key 83
    // comes.
    EXPECT_TRUE(linesMatch(
        std::vector<std::string>{
            "quickJoinP",
            "!EXTRA",
            "ST_HD set_bet 100",
            "ST_HD end_ok",
            "ST_HD stand",
            "ST_HD end_ok",
        },
        sentFrom("quickJoinP")));
    // The split took a second 1000 from dave, so he shows 248000, and his winning hand's 2000
    // brings him back to 250000. The snapshot counts 304 cards left, 312 less 8, which includes
    // the hole card although the dealer's list names only "29". In the next round all three stand
    // on 19 against 17 and are paid twice their stake: the user goes from 249900 to 250100.
    EXPECT_TRUE(linesMatch(
        std::vector<std::string>{
            "70 {\"NO\":1,\"ro…",
            "71 -1",
            "71 2",
            "72 "
            "[{\"userid\":\"bob77@an\",\"nick\":\"bob77\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":"
            "\"m\",\"level\":1,\"cmoney\":249500},{\"userid\":\"dave9@an\",\"nick\":\"dave9\",\"photo_url\":"
            "\"\",\"accessory\":\"\",\"gender\":\"m\",\"level\":1,\"cmoney\":248000},{\"userid\":\"guest1@"
            "an\",\"nick\":\"guest1\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":\"m\",\"level\":1,"
            "\"cmoney\":250000}]",
            "97 "
            "{\"maxcardnum\":312,\"cardnum\":\"304\",\"players\":[{\"pos\":0,\"double\":0,\"surrender\":0,"
            "\"split\":0,\"bet\":500,\"cardset\":[{\"score\":[19,0],\"cardlist\":[\"2T\",\"39\"],\"stand\":1,"
            "\"state\":\"\"}]},{\"pos\":1,\"double\":0,\"surrender\":0,\"split\":1,\"bet\":1000,\"cardset\":["
            "{\"score\":[18,0],\"cardlist\":[\"38\",\"1J\"],\"stand\":1,\"state\":\"\"},{\"score\":[11,0],"
            "\"cardlist\":[\"48\",\"23\"],\"stand\":0,\"state\":\"\"}]}],\"dealer\":{\"score\":[9,0],"
            "\"cardlist\":[\"29\"]}}",
            "82 1 1 15",
            "84 [\"3T\",[\"48\",\"23\",\"3T\"],[21,0],1,1,303]",
            "92 1 1",
            "85 [\"4T\",[\"29\",\"4T\"],[19,0],1,303]",
            "95 0 0 push 500 250000",
            "95 1 0 lose 0 248000",
            "95 1 1 win 2000 250000",
            "96 ",
            "80 ",
            "81 0 500",
            "81 1 1000",
            "81 2 100",
            "140 249900",
            "77 0 249500",
            "77 1 249000",
            "77 2 249900",
            "84 [\"1T\",[\"1T\"],[10,0],0,0,302]",
            "84 [\"2T\",[\"2T\"],[10,0],1,0,301]",
            "84 [\"3T\",[\"3T\"],[10,0],2,0,300]",
            "85 [\"4T\",[\"4T\"],[10,0],0,299]",
            "84 [\"19\",[\"1T\",\"19\"],[19,0],0,0,298]",
            "84 [\"29\",[\"2T\",\"29\"],[19,0],1,0,297]",
            "84 [\"39\",[\"3T\",\"39\"],[19,0],2,0,296]",
            "86 [295]",
            "82 0 0 15",
            "92 0 0",
            "82 1 0 15",
            "92 1 0",
            "82 2 0 15",
            "92 2 0",
            "85 [\"47\",[\"4T\",\"47\"],[17,0],1,295]",
            "95 0 0 win 1000 250500",
            "95 1 0 win 2000 251000",
            "95 2 0 win 200 250100",
            "96 ",
        },
        receivedFrom(70)));
}

TEST_F(SeatsAndTables, AChangeOfTableAStandUpAndTheWayBackToTheLobby)
{
    RawPlayer& bob = rawPlayer("bob77@an");
    bob.send("quickJoinP 1");
    waitFor("bob's seat", [&] { return bob.seat() == 0; });
    loginAndQuickPlay();
    // No round starts: the user has nothing at stake whenever he leaves.
    waitFor("the user's first bet", [&] { return !sentFrom("ST_HD set_bet").empty(); });
    holdServerClock(true);
    // Shared by all the waits and declared out here because the steps run later, in runScript;
    // each wait writes its own start into it before its condition reads it.
    double from = 0;
    auto waitSeconds = [&](double seconds) {
        // The start is taken in a step of its own: read while the steps are being queued, it would
        // be the same early time for each wait. The length is captured by value below, as the
        // parameter is gone by then.
        then("a moment", [&from, this] {
            from = now();
            return true;
        });
        waitFor("the leave buttons", [&from, seconds, this] { return now() >= from + seconds; });
    };
    waitSeconds(6.5);
    tapOption(Option::ChangeTable);
    // The first key 72 was for bob's table, so the second shows the new one, with the user alone
    // in seat 0.
    waitFor("the new table's seats", [&] { return !receivedFrom(72, 2).empty(); });
    waitSeconds(6.5);
    tapOption(Option::StandUp);
    waitFor("the seats without the user", [&] { return !receivedFrom(72, 3).empty(); });
    waitSeconds(1);
    tapOption(Option::BackToLobby);
    // The second profile closes the return to the lobby: it is the last line expected from the
    // server.
    waitFor("the profile in the lobby", [&] { return !receivedFrom(5, 2).empty(); });
    runScript(90);

    // Neither deal_ok nor end_ok appears, as no round was started. The lobby's requests from
    // moods_backpack to lobby_announce_new go out twice, once after the login and once after
    // toLobby.
    EXPECT_TRUE(linesMatch(
        std::vector<std::string>{
            "session_status [1]",
            "moods_backpack",
            "act_moods_backpack",
            "lobby_loading_ad",
            "lobby_banner",
            "show_coupon_info",
            "lobby_bigbanner",
            "action_list",
            "invite_me",
            "plant_push_notify",
            "lobby_logout_ad",
            "lobby_announce_new",
            "!EXTRA",
            "quickJoinP",
            "!EXTRA",
            "ST_HD set_bet 100",
            "quickJoinP 1",
            "!EXTRA",
            "ST_HD set_bet 0",
            "stand_up",
            "ST_HD set_bet 0",
            "toLobby",
            "moods_backpack",
            "act_moods_backpack",
            "lobby_loading_ad",
            "lobby_banner",
            "show_coupon_info",
            "lobby_bigbanner",
            "action_list",
            "invite_me",
            "plant_push_notify",
            "lobby_logout_ad",
            "lobby_announce_new",
            "!EXTRA",
            "session_status [1]",
        },
        sentLines()));
    // Each departure gives the seat up first, "108 1" then "71 -1" at the first table and "108 0"
    // then "71 -1" at the second. No key 140 or 77 occurs, so the bet of 100 took no money and the
    // user still shows 250000 at the second table.
    EXPECT_TRUE(linesMatch(
        std::vector<std::string>{
            "22 ",
            "23 ",
            "24 ",
            "25 ",
            "12 [1,\"0e867ebe6dc5\",\"guest1@an\"]",
            "28 [2]",
            "68 {\"game_sett…",
            "5 {\"accessory…",
            "118 []",
            "119 []",
            "29 [\"0\",\"\"]",
            "30 []",
            "35 [0]",
            "41 {\"show\":\"\"}",
            "44 [\"0\",\"\",0]",
            "38 []",
            "40 []",
            "70 {\"NO\":1,\"ro…",
            "71 -1",
            "71 1",
            "72 "
            "[{\"userid\":\"bob77@an\",\"nick\":\"bob77\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":"
            "\"m\",\"level\":1,\"cmoney\":250000},{\"userid\":\"guest1@an\",\"nick\":\"guest1\",\"photo_"
            "url\":\"\",\"accessory\":\"\",\"gender\":\"m\",\"level\":1,\"cmoney\":250000},{\"userid\":\"\","
            "\"nick\":\"\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":\"\",\"level\":0,\"cmoney\":0}]",
            "108 1",
            "71 -1",
            "70 {\"NO\":1,\"ro…",
            "71 -1",
            "71 0",
            "72 "
            "[{\"userid\":\"guest1@an\",\"nick\":\"guest1\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":"
            "\"m\",\"level\":1,\"cmoney\":250000},{\"userid\":\"\",\"nick\":\"\",\"photo_url\":\"\","
            "\"accessory\":\"\",\"gender\":\"\",\"level\":0,\"cmoney\":0},{\"userid\":\"\",\"nick\":\"\","
            "\"photo_url\":\"\",\"accessory\":\"\",\"gender\":\"\",\"level\":0,\"cmoney\":0}]",
            "108 0",
            "71 -1",
            "72 "
            "[{\"userid\":\"\",\"nick\":\"\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":\"\",\"level\":"
            "0,\"cmoney\":0},{\"userid\":\"\",\"nick\":\"\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":"
            "\"\",\"level\":0,\"cmoney\":0},{\"userid\":\"\",\"nick\":\"\",\"photo_url\":\"\",\"accessory\":"
            "\"\",\"gender\":\"\",\"level\":0,\"cmoney\":0}]",
            "118 []",
            "119 []",
            "29 [\"0\",\"\"]",
            "30 []",
            "35 [0]",
            "41 {\"show\":\"\"}",
            "44 [\"0\",\"\",0]",
            "38 []",
            "40 []",
            "68 {\"game_sett…",
            "5 {\"accessory…",
        },
        received()));
}

} // namespace
} // namespace e2e
