/*
 * Plays a logged-in client in the lobby: it hands text lines to a real GameServer and checks the
 * keyed answers in the recording outbox. A test that changes `config` must do so before loginAs or
 * any other use of game(), since the server is built from it at the first use. loginAs empties the
 * outbox, so what a test finds there was caused by its own lines. The log test moves the server's
 * clock with advance instead of waiting.
 */
#include "tests/server/game/GameServerFixture.h"

namespace server::testing {
namespace {

using GameServerLobby = GameServerFixture;

TEST_F(GameServerLobby, SessionStatusAnswersTheRoomListThenTheWholeProfile)
{
    loginAs(1, "alice01@an");
    // The argument may be left out: both spellings get the same pair, room list (68) before
    // profile (5).
    for (const char* line : {"session_status [1]", "session_status"})
        game().receive(1, line);
    EXPECT_EQ(outbox.keysTo(1), (std::vector<int>{68, 5, 68, 5}));

    // JsonCpp returns member names sorted, so this checks which rooms exist and not the order in
    // which the text lists them.
    const Json::Value rooms = json(outbox.lastText(1, 68))["game_settings"];
    EXPECT_EQ(rooms.getMemberNames(), (std::vector<std::string>{"r1_novice", "r2_normal", "r3_high"}));
    const Json::Value& normal = rooms["r2_normal"];
    EXPECT_EQ(normal["name"].asString(), "一般桌");
    EXPECT_EQ(normal["enter_min"].asInt(), 1000);
    EXPECT_EQ(normal["bet_min"].asInt(), 100);
    EXPECT_EQ(normal["bet_max"].asInt(), 5000);
    EXPECT_FALSE(rooms["r3_high"].isMember("cannot_sit")) << "250,000 chips may enter every room";

    const Json::Value profile = json(outbox.lastText(1, 5));
    for (const char* member : {"fetch_ok",
                               "gender",
                               "cmoney",
                               "mv_point",
                               "nick",
                               "userid",
                               "email",
                               "photo_url",
                               "verify",
                               "verifying",
                               "multi_gmoney",
                               "game_info",
                               "event_url",
                               "max_cmoney",
                               "bonus",
                               "expbar",
                               "level",
                               "accessory",
                               "check_daily_award",
                               "remind_payment_message",
                               "store_default_category",
                               "first_login",
                               "muid"})
        EXPECT_TRUE(profile.isMember(member)) << member;
    for (const char* member : {"best_win", "win", "round", "today_round", "today_win"})
        EXPECT_TRUE(profile["game_info"].isMember(member)) << member;
    EXPECT_EQ(profile["fetch_ok"].asInt(), 1);
    EXPECT_EQ(profile["userid"].asString(), "alice01@an");
    EXPECT_EQ(profile["nick"].asString(), "alice01");
    EXPECT_EQ(profile["cmoney"].asInt64(), 250000);
    EXPECT_EQ(profile["first_login"].asString(), "0") << "the second profile of the account";
    // Index 1 is the first of the two profiles, right after the first room list. It carries "1"
    // and the next one "0", so the flag is used up by the first profile.
    EXPECT_EQ(json(outbox.sent[1].text)["first_login"].asString(), "1");
}

TEST_F(GameServerLobby, ARoomThePlayerCannotAffordSaysWhatItNeeds)
{
    // One chip below the 50,000 of r3_high, yet well above the 1,000 of r2_normal, so just one of
    // these two rooms must carry `cannot_sit`.
    config.startingMoney = 49999;
    loginAs(1, "poor@an");
    game().receive(1, "session_status [1]");
    const Json::Value rooms = json(outbox.lastText(1, 68))["game_settings"];
    EXPECT_FALSE(rooms["r2_normal"].isMember("cannot_sit"));
    const Json::Value& cannotSit = rooms["r3_high"]["cannot_sit"];
    EXPECT_EQ(cannotSit["res"].asInt(), 1);
    EXPECT_EQ(cannotSit["msg"].asString(), "需要 50,000");
    EXPECT_EQ(cannotSit["res_value"].asString(), "50000");
}

TEST_F(GameServerLobby, GivenRoomsAreNumberedByTheByteOrderOfTheirMemberNames)
{
    for (const char* member : {"b_room", "a_room", "B_room"}) {
        RoomSettings room;
        room.memberName = member;
        // The same number for all three, to show that the server replaces it with its own.
        room.number = 99;
        config.rooms.push_back(room);
    }
    std::vector<std::string> order;
    for (const RoomSettings& room : game().rooms())
        order.push_back(std::to_string(room.number) + " " + room.memberName);
    // Upper-case letters sort before lower-case ones in ASCII, so B_room becomes 1 although it was
    // added last.
    EXPECT_EQ(order, (std::vector<std::string>{"1 B_room", "2 a_room", "3 b_room"}));

    loginAs(1, "alice01@an");
    // Clients choose a room by the assigned number: 3 opens a table in b_room.
    game().receive(1, "quickJoinP 3");
    ASSERT_EQ(tables.opened.size(), 1u);
    EXPECT_EQ(tables.opened[0]->roomNumber(), 3);
}

TEST_F(GameServerLobby, TheLobbyBatchIsAnsweredWithMinimalTexts)
{
    loginAs(1, "alice01@an");
    struct Case {
        const char* line;
        // The key of the answer, or 0 for a line that must get none.
        int key;
        const char* text;
    };
    const Case cases[] = {
        {"moods_backpack", 118, "[]"},
        {"act_moods_backpack", 119, "[]"},
        {"lobby_loading_ad", 29, "[\"0\",\"\"]"},
        {"lobby_banner", 30, "[]"},
        {"show_coupon_info", 35, "[0]"},
        {"lobby_bigbanner", 0, ""},
        {"action_list", 41, "{\"show\":\"\"}"},
        {"invite_me", 44, "[\"0\",\"\",0]"},
        {"plant_push_notify", 38, "[]"},
        {"lobby_logout_ad", 40, "[]"},
        {"lobby_announce_new", 0, ""},
        {"!EXTRA", 0, ""},
    };
    for (const Case& c : cases) {
        outbox.clear();
        game().receive(1, c.line);
        if (c.key == 0) {
            EXPECT_TRUE(outbox.sent.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(outbox.keysTo(1), std::vector<int>{c.key}) << c.line;
        EXPECT_EQ(outbox.sent[0].text, c.text) << c.line;
        EXPECT_TRUE(parseJson(c.text)) << c.line;
    }
    // Three elements: the invite button stays off.
    EXPECT_EQ(json("[\"0\",\"\",0]").size(), 3u);
}

TEST_F(GameServerLobby, UnknownAndMalformedLinesAreIgnoredWithAThrottledLogLine)
{
    loginAs(1, "alice01@an");
    // The login has already written to the log, so just the text added after this point is
    // counted.
    const std::string before = logText();
    // Eleven lines: unknown names, bad arguments, table commands without a table, a second login
    // and 5,000 bytes that are not UTF-8. One is logged and the other ten are counted.
    const std::string lines[] = {
        "frobnicate", "quickJoinP two", "quickJoinP -2", "quickJoinP 2 3",     "session_status [2]",     "",
        "sit 1 100",  "stand_up",       "ST_HD hit",     "login_guest [\"\"]", std::string(5000, '\xff')};
    for (const std::string& line : lines)
        game().receive(1, line);
    EXPECT_TRUE(outbox.sent.empty());
    EXPECT_TRUE(outbox.dropped.empty());
    EXPECT_TRUE(tables.opened.empty());

    auto logLines = [&] {
        const std::string log = logText().substr(before.size());
        return std::count(log.begin(), log.end(), '\n');
    };
    EXPECT_EQ(logLines(), 1) << "one line in the second they came";
    game().advance(1);
    game().receive(1, "frobnicate");
    EXPECT_EQ(logLines(), 2);
    // The tally of ten is part of the next line written, not a line of its own, which is why the
    // count above is 2.
    EXPECT_NE(logText().find("(10 more like it left out)"), std::string::npos) << logText();
}

} // namespace
} // namespace server::testing
