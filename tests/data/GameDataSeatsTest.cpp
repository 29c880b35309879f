// Table entry, seat data, accessories and a player's profile at the table (keys 70, 72, 74, 75, 128).
#include "data/GameDataTestSupport.h"

#include "core/SceneTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using game_data_test::WakeCounter;

constexpr const char* kMe = "me@an";

class GameDataSeats : public GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        // Seat data is compared with this account to find the user's own seat, so it has to be set
        // before any key 72 message is sent.
        profile().setAccount(kMe);
    }
    /// One seat as the summary the seat boxes draw from.
    std::string seatLine(int number)
    {
        // The nine fields are account, nickname, photo, money, level, accessory, gender, own seat
        // or not, and the visibility flag. An untouched seat reads "|||0|0||m|other|0", so male is
        // the default gender.
        const PlayerData& s = seat(number);
        return std::string(s.getAccount()) + "|" + s.getNickname() + "|" + s.getPhotoString() + "|" +
               std::to_string(s.getCMoney()) + "|" + std::to_string(s.getLevel()) + "|" +
               s.getItemAccessory() + "|" + (s.getIsMale() ? "m" : "f") + "|" +
               (s.getIsMe() ? "me" : "other") + "|" + std::to_string(s.getWillVisibleFlag());
    }
};

// ---- Key 70: table entered ----

TEST_F(GameDataSeats, TableEntryReadsTheRoomSendsExtraAndQueuesItselfAlone)
{
    // The upper limit of 9000000000 does not fit in 32 bits, and the last chip comes as text. Both
    // must arrive as plain numbers.
    const char* room = R"({"NO":7,"roomparam":{"bet_max":50000,"bet_min":500,"enter_min":10000,)"
                       R"("enter_max":9000000000,"name":"Gold","vip":1,"chips":[500,1000,"5000"]}})";
    send(70, room);
    EXPECT_EQ(testing_support::sentLines(host()), std::vector<std::string>{"!EXTRA"});
    EXPECT_EQ(data().getGameRoomTypeId(), 7);
    EXPECT_EQ(data().getMaxBetIn(), 50000);
    EXPECT_EQ(data().getMinBetIn(), 500);
    EXPECT_EQ(data().getMinEnterIn(), 10000);
    EXPECT_EQ(data().getMaxEnterIn(), 9'000'000'000);
    EXPECT_STREQ(data().getGameRoomTypeName(), "Gold");
    EXPECT_TRUE(data().getIsVip());
    EXPECT_EQ(data().getSmallBetMoney(), 500);
    EXPECT_EQ(data().getMiddleBetMoney(), 1000);
    EXPECT_EQ(data().getLargeBetMoney(), 5000);
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyToGame"});
    // The message is queued whole although its values have already been taken, so the table layer
    // can still read all of it.
    EXPECT_EQ(takeQueue(), std::vector<std::string>{std::string("70 ") + room});
}

// The expected values are those left after two entries, so a value the second message does not
// touch shows the first room's: limit 100, VIP, chips 1, 2 and 3.
struct RoomCase {
    const char* name;
    const char* text;
    int roomId;
    std::int64_t maxBet;
    bool vip;
    std::vector<std::int64_t> chips;
};

void PrintTo(const RoomCase& test, std::ostream* out)
{
    *out << test.name;
}

class GameDataRoom : public GameDataSeats, public testing::WithParamInterface<RoomCase> {};

TEST_P(GameDataRoom, TakesWhatTheRoomGivesAndKeepsTheRest)
{
    // A room entered before, whose values show through where the new one says nothing.
    send(70, R"({"NO":3,"roomparam":{"bet_max":100,"vip":1,"chips":[1,2,3]}})");
    // The first entry sends its own "!EXTRA" and posts its own notification. Both records are
    // emptied so that the checks below count the second entry alone.
    recorder().clear();
    host().clearCalls();
    send(70, GetParam().text);
    EXPECT_EQ(data().getGameRoomTypeId(), GetParam().roomId);
    EXPECT_EQ(data().getMaxBetIn(), GetParam().maxBet);
    EXPECT_EQ(data().getIsVip(), GetParam().vip);
    EXPECT_EQ((std::vector<std::int64_t>{data().getSmallBetMoney(), data().getMiddleBetMoney(),
                                         data().getLargeBetMoney()}),
              GetParam().chips);
    // Whatever the text, the table is entered.
    EXPECT_EQ(testing_support::sentLines(host()), std::vector<std::string>{"!EXTRA"});
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyToGame"});
    // Two entries were sent, but only one message is left, because entering a table empties a
    // queue that still holds something.
    EXPECT_EQ(takeQueue().size(), 1u);
}

// A room object with at least one member replaces the limits and the VIP mark, and those it leaves
// out fall to 0 and false: with chips alone, `bet_max` goes from 100 to 0. An empty room object,
// or one that is no object, keeps them. Chips are replaced one by one, so `[7,8]` over 1, 2, 3
// gives 7, 8, 3. VIP needs exactly 1, as number or text. A missing number gives room 0, but a text
// that is no object keeps room 3.
INSTANTIATE_TEST_SUITE_P(
    Rooms, GameDataRoom,
    testing::Values(
        RoomCase{"two_chips_keep_the_third",
                 R"({"NO":4,"roomparam":{"bet_max":9,"chips":[7,8]}})",
                 4,
                 9,
                 false,
                 {7, 8, 3}},
        RoomCase{"vip_as_text", R"({"NO":4,"roomparam":{"vip":"1"}})", 4, 0, true, {1, 2, 3}},
        RoomCase{"vip_two_is_no_vip", R"({"NO":4,"roomparam":{"vip":2}})", 4, 0, false, {1, 2, 3}},
        RoomCase{"empty_room_keeps_the_limits", R"({"NO":5,"roomparam":{}})", 5, 100, true, {1, 2, 3}},
        RoomCase{"room_not_an_object", R"({"NO":5,"roomparam":[1]})", 5, 100, true, {1, 2, 3}},
        RoomCase{"chips_not_an_array", R"({"NO":5,"roomparam":{"chips":9}})", 5, 0, false, {1, 2, 3}},
        RoomCase{"no_number", R"({"roomparam":{"bet_max":1}})", 0, 1, false, {1, 2, 3}},
        RoomCase{"not_json", "{", 3, 100, true, {1, 2, 3}},
        RoomCase{"an_array", "[1,2]", 3, 100, true, {1, 2, 3}}),
    [](const testing::TestParamInfo<RoomCase>& test) { return std::string(test.param.name); });

TEST_F(GameDataSeats, TableEntryWhileMessagesWaitEmptiesTheQueueAndResetsTheSeatsFirst)
{
    WakeCounter target;
    data().setTarget(&target);
    send(72, R"([{"userid":"ann","nick":"Ann"},{"userid":"bob"}])");
    send(84, "0 0 [\"1K\"]");
    send(113, "%5B%7B%22icon%22%3A%22%22%7D%5D");
    // The earlier messages have woken the target too, so the counter restarts to count the table
    // entry alone.
    target.wakes = 0;

    send(70, R"({"NO":1})");
    EXPECT_EQ(data().getPlayerDataArrayCount(), 0);
    // Table entry goes further than `cleanMessageQueue`, which leaves the achievements in place:
    // here the one sent by key 113 is gone as well.
    EXPECT_EQ(data().getAchieveMsgCount(), 0u);
    EXPECT_EQ(target.wakes, 1);
    // The entry message itself remains, so the cleaning has to come before the queueing. The other
    // way round would lose it.
    EXPECT_EQ(takeQueue(), std::vector<std::string>{R"(70 {"NO":1})"});
    data().setTarget(nullptr);
}

// ---- Key 72: seat data ----

TEST_F(GameDataSeats, TheFirstSeatUpdateFillsTheSeatsToAppearAtOnce)
{
    send(
        72,
        R"([{"userid":"ann","nick":"Ann","photo_url":"http://p/a.jpg","accessory":"C-1","gender":"f",)"
        R"("level":12,"cmoney":123456789012},)"
        R"(null,)"
        R"({"userid":"me@an","nick":"Me","photo_url":"http://p/me.jpg","gender":"m","level":"3","cmoney":"50"}])");
    EXPECT_EQ(seatLine(0), "ann|Ann|http://p/a.jpg|123456789012|12|C-1|f|other|2");
    EXPECT_EQ(seatLine(1), "|||0|0||m|other|0") << "a null element leaves the seat alone";
    // The user's own seat takes "profileImage" in place of the address in the message. Level and
    // money were sent as text and are read as numbers.
    EXPECT_EQ(seatLine(2), "me@an|Me|profileImage|50|3||m|me|2");
    EXPECT_TRUE(data().getHaveMe());
    EXPECT_TRUE(data().getFirstUpdateSeat()) << "no table layer yet";
    EXPECT_EQ(takeQueue().size(), 1u);
    EXPECT_TRUE(posts().empty());
}

TEST_F(GameDataSeats, ASeatedUserEndsTheFirstUpdateSoLaterOnesFadeIn)
{
    // With a table open, the user's presence in the first message ends the first update. Without a
    // table layer the same kind of message leaves it on, and seats go on appearing at once.
    openTable(2);
    send(72, R"([{"userid":"ann"},null,{"userid":"me@an"}])");
    EXPECT_FALSE(data().getFirstUpdateSeat());
    send(72, R"([{"userid":"ann","nick":"Ann again"}])");
    EXPECT_EQ(seat(0).getWillVisibleFlag(), PlayerData::kAppearWithFade);
    EXPECT_STREQ(seat(0).getNickname(), "Ann again");
    EXPECT_FALSE(data().getHaveMe()) << "the second update no longer lists the user";
}

TEST_F(GameDataSeats, AnEmptyUseridEmptiesTheSeatAndMarksItEmpty)
{
    send(72, R"([{"userid":"ann","nick":"Ann"},{"userid":"bob","nick":"Bob"}])");
    send(72, R"([null,{"userid":"","nick":"ghost"}])");
    EXPECT_EQ(seatLine(0), "ann|Ann||0|0||m|other|2") << "null: untouched";
    // The empty account wins over the nickname sent with it: "ghost" is not stored, the old data
    // is reset, and the flag becomes 3, which differs from the 0 of a seat never filled.
    EXPECT_EQ(seatLine(1), "|||0|0||m|other|3");
}

TEST_F(GameDataSeats, TheSameOccupantKeepsTheRecordAndANewOneStartsFresh)
{
    send(72, R"([{"userid":"ann","photo_url":"http://p/a.jpg"}])");
    seat(0).setTitle("Shark");
    // The title and the photo request are set by hand because the seat data does not carry them,
    // so they show whether the record was reset.
    seat(0).goGetImage();
    ASSERT_EQ(reads().size(), 1u);

    send(72, R"([{"userid":"ann","photo_url":"http://p/other.jpg","gender":"f"}])");
    EXPECT_STREQ(seat(0).getTitle(), "Shark") << "not reset for the same occupant";
    EXPECT_STREQ(seat(0).getPhotoString(), "http://p/a.jpg") << "the photo is taken only for a new occupant";
    // Still one request: the same account with another photo address neither resets the record nor
    // fetches again.
    EXPECT_EQ(seat(0).getPhotoRequestCount(), 1);

    send(72, R"([{"userid":"cat","photo_url":"http://p/c.jpg","gender":"f"}])");
    EXPECT_STREQ(seat(0).getTitle(), "");
    EXPECT_STREQ(seat(0).getPhotoString(), "http://p/c.jpg");
    EXPECT_EQ(seat(0).getPhotoRequestCount(), 0);
    // The reset puts the gender back to male, so the message's gender has to be applied after it.
    EXPECT_FALSE(seat(0).getIsMale()) << "the new occupant's gender survives the reset";
}

TEST_F(GameDataSeats, AnEmptySeatIsNeverTheUserEvenBeforeTheAccountIsKnown)
{
    // The user's account and that of an empty seat are now both empty text. A bare comparison
    // would match them and seat the user on an empty chair. The second element has no userid at
    // all and must be treated alike.
    profile().setAccount("");
    send(72, R"([{"userid":""},{"nick":"no id"}])");
    EXPECT_FALSE(data().getHaveMe());
    EXPECT_FALSE(seat(0).getIsMe());
}

TEST_F(GameDataSeats, SeatDataThatIsNoArrayIsStillQueuedAndChangesNothing)
{
    send(72, R"([{"userid":"me@an"}])");
    ASSERT_TRUE(data().getHaveMe());
    // This takes the first message out, so that each pass of the loop finds only its own in the
    // queue.
    takeQueue();
    for (const char* text : {"", "{", R"({"userid":"ann"})", "7"}) {
        send(72, text);
        EXPECT_EQ(takeQueue(), std::vector<std::string>{std::string("72 ") + text});
    }
    EXPECT_TRUE(data().getHaveMe());
    EXPECT_STREQ(seat(0).getAccount(), "me@an");
}

TEST_F(GameDataSeats, OnlyThreeSeatsAreRead)
{
    // The fourth element would land on index 3, beyond the last seat. It must be dropped without
    // being counted or written.
    send(72, R"([null,null,null,{"userid":"intruder"}])");
    EXPECT_EQ(data().getPlayerDataArrayCount(), 0);
}

// ---- Keys 74 and 75: accessories ----

TEST_F(GameDataSeats, AnAccessoryWornCountsOnlyAtTheTable)
{
    // A table alone is not enough: the same message is ignored without a scene and in the lobby,
    // and takes effect only once the game scene runs.
    openTable(1);
    send(74, "C-55");
    EXPECT_TRUE(takeQueue().empty()) << "no table scene: ignored";

    runScene(scene_tag::kLobby);
    send(74, "C-55");
    EXPECT_TRUE(takeQueue().empty());

    runScene(scene_tag::kGame);
    send(74, "C-55");
    EXPECT_STREQ(seat(1).getItemAccessory(), "C-55");
    EXPECT_EQ(takeQueue(), std::vector<std::string>{"74 C-55"});
}

TEST_F(GameDataSeats, AnAccessoryWornWithoutAUserSeatIsStillQueued)
{
    // The scene runs but no table has given the user a seat, so there is no record to change. The
    // message is queued all the same, and no other seat may receive the accessory.
    runScene(scene_tag::kGame);
    send(74, "C-55");
    EXPECT_EQ(takeQueue(), std::vector<std::string>{"74 C-55"});
    for (int s = 0; s < GameData::kSeatCount; ++s)
        EXPECT_STREQ(seat(s).getItemAccessory(), "");
}

// `cleared` tells whether the accessory put on before the message is gone, `queued` whether the
// table gets the message, and `messageBox` whether the failure text is shown.
struct RemovalCase {
    const char* name;
    int sceneTag;
    const char* text;
    bool cleared;
    bool queued;
    bool messageBox;
};

void PrintTo(const RemovalCase& test, std::ostream* out)
{
    *out << test.name;
}

class GameDataAccessoryRemoved : public GameDataSeats, public testing::WithParamInterface<RemovalCase> {};

TEST_P(GameDataAccessoryRemoved, ClearsTheUsersAccessoryOrSaysItFailed)
{
    openTable(0);
    seat(0).setItemAccessory("C-9");
    runScene(GetParam().sceneTag);
    send(75, GetParam().text);
    EXPECT_EQ(seat(0).getItemAccessory()[0] == '\0', GetParam().cleared);
    EXPECT_EQ(takeQueue().size(), GetParam().queued ? 1u : 0u);
    const auto boxes = messageBoxes();
    // The number of boxes is settled before `boxes[0]` is read, as an empty list has no such
    // element.
    ASSERT_EQ(boxes.size(), GetParam().messageBox ? 1u : 0u);
    if (GetParam().messageBox) {
        EXPECT_EQ(boxes[0].text, "裝備配件失敗 請稍後再試");
        EXPECT_EQ(boxes[0].title, "");
    }
}

// The first element decides: 1, as number or text, clears and queues, while 0 or an empty array
// shows the box and queues nothing. Text that is no array does nothing at all. Only the lobby
// ignores the message, so the login scene handles it like the game scene.
INSTANTIATE_TEST_SUITE_P(
    Removals, GameDataAccessoryRemoved,
    testing::Values(RemovalCase{"done", scene_tag::kGame, "[1]", true, true, false},
                    RemovalCase{"done_as_text", scene_tag::kGame, R"(["1"])", true, true, false},
                    RemovalCase{"done_in_another_scene", scene_tag::kLogin, "[1,0]", true, true, false},
                    RemovalCase{"refused", scene_tag::kGame, "[0]", false, false, true},
                    RemovalCase{"empty_array_is_refused", scene_tag::kGame, "[]", false, false, true},
                    RemovalCase{"not_json_does_nothing", scene_tag::kGame, "oops", false, false, false},
                    RemovalCase{"in_the_lobby", scene_tag::kLobby, "[1]", false, false, false},
                    RemovalCase{"refused_in_the_lobby", scene_tag::kLobby, "[0]", false, false, false}),
    [](const testing::TestParamInfo<RemovalCase>& test) { return std::string(test.param.name); });

// ---- Key 128: a player's profile ----

TEST_F(GameDataSeats, APlayersProfileGoesToTheSeatWithTheirAccount)
{
    send(72, R"([{"userid":"ann"},{"userid":"bob"}])");
    // The profile finds its seat by account, not by position. Its figures include one as text, a
    // negative one, and two too large for 32 bits.
    send(128,
         R"({"userid":"bob","game_info":{"best_win":9000000000,"win":"41","today_round":7,"today_win":-300},)"
         R"("max_cmoney":12000000000,"bonus":3,"accessory":"C-2","level":30})");
    const PlayerData& bob = seat(1);
    EXPECT_EQ(bob.getBestWin(), 9'000'000'000);
    EXPECT_EQ(bob.getAccumulateWin(), 41);
    EXPECT_EQ(bob.getTodayRound(), 7);
    EXPECT_EQ(bob.getTodayWin(), -300);
    EXPECT_EQ(bob.getMaxCMoney(), 12'000'000'000);
    EXPECT_EQ(bob.getAccumulateBonus(), 3);
    EXPECT_STREQ(bob.getItemAccessory(), "C-2");
    EXPECT_EQ(bob.getLevel(), 30);
    EXPECT_EQ(seat(0).getLevel(), 0);
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyUpdatePlayerProfile"});
    EXPECT_EQ(takeQueue().size(), 1u) << "only the seat update is queued";
}

TEST_F(GameDataSeats, AProfileWithoutGameInfoSetsTheRest)
{
    send(72, R"([{"userid":"ann"}])");
    seat(0).setBestWin(5);
    send(128, R"({"userid":"ann","game_info":"none","level":4})");
    // `game_info` is text here and not an object, so the figures it would carry stay as they were,
    // while the level beside it is still taken.
    EXPECT_EQ(seat(0).getBestWin(), 5);
    EXPECT_EQ(seat(0).getLevel(), 4);
}

TEST_F(GameDataSeats, AProfileOfNobodyAtTheTableChangesNothing)
{
    send(72, R"([{"userid":"ann"}])");
    // Seats 1 and 2 are empty and have an empty account, so a profile whose userid is missing or
    // empty would match them in a bare comparison. Each text is checked against all three seats,
    // and none may raise a notification.
    for (const char* text :
         {R"({"userid":"zed","level":4})", R"({"level":4})", R"({"userid":"","level":4})", "[1]", "{"}) {
        send(128, text);
        for (int s = 0; s < GameData::kSeatCount; ++s)
            EXPECT_EQ(seat(s).getLevel(), 0) << text << " reached an empty or other seat";
    }
    EXPECT_TRUE(posts().empty());
}

} // namespace
