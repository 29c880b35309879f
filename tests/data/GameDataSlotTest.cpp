// The table's side games: free plays, jackpot, slot results and the scratch card (keys 134-138, 147-150).
#include "data/GameDataTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using game_data_test::MessageCase;

// Feeds side-game messages into the table data with send, which calls processKeyValue directly,
// and checks what comes out. Each row of the parameterized suite is one message on fresh data,
// compared by its posted notifications and by what is left in the queue. The two plain tests send
// several messages in a row and read the stored figures through the getters, so their order
// matters: a later message may overwrite a figure or leave it alone.
class GameDataSideGame : public GameDataFixture, public testing::WithParamInterface<MessageCase> {};

// The expected posts are exact text: describe writes the notification's name, then its object,
// with strings in quotes and arrays in brackets.
TEST_P(GameDataSideGame, PostsAsTheKeySaysAndQueuesNothing)
{
    send(GetParam().key, GetParam().text.c_str());
    EXPECT_EQ(posts(), GetParam().posts);
    // takeQueue pops until the queue has nothing more to give. Each row expects an empty result,
    // so these keys are handled at once and not left for the table layer.
    EXPECT_EQ(takeQueue(), GetParam().queued);
}

// Numbers may arrive quoted or bare: 90 and "200" both come out as strings. For key 137 the first
// field picks the notification, 0 or 1, and the next six fields form its array. Seven fields are
// therefore the minimum, and an eighth, like the z of slot_horse, is dropped.
INSTANTIATE_TEST_SUITE_P(
    SideGames, GameDataSideGame,
    testing::Values(
        MessageCase{
            "free_play_event",
            134,
            R"({"FreePlay_1":"3","SlotPromote":2,"SystemTime":"100","EventStartTime":90,"EventEndTime":"200"})",
            {"NotifySlotFreeEvent [\"100\" \"90\" \"200\"]"},
            {}},
        MessageCase{"free_play_event_defaults", 134, "{}", {"NotifySlotFreeEvent [\"0\" \"0\" \"0\"]"}, {}},
        MessageCase{"free_play_event_over",
                    134,
                    R"({"EventEndTime":"-1","SystemTime":"5"})",
                    {"NotifySlotFreeEvent"},
                    {}},
        MessageCase{
            "free_play_event_over_as_number", 134, R"({"EventEndTime":-1})", {"NotifySlotFreeEvent"}, {}},
        MessageCase{"free_play_event_not_json", 134, "{", {}, {}},
        MessageCase{"jackpot", 135, R"({"v":"1234567"})", {"NotifyJackpotPool \"1234567\""}, {}},
        MessageCase{"jackpot_as_number", 135, R"({"v":42})", {"NotifyJackpotPool \"42\""}, {}},
        MessageCase{"jackpot_empty", 135, R"({"v":""})", {}, {}},
        MessageCase{"jackpot_missing", 135, "{}", {}, {}},
        MessageCase{"slot_fa_tsai",
                    137,
                    "0 7 7 7 5000 2 x",
                    {"NotifySlotCmd_FaTsai [\"7\" \"7\" \"7\" \"5000\" \"2\" \"x\"]"},
                    {}},
        MessageCase{"slot_horse",
                    137,
                    "1 a b c 0 0 y z",
                    {"NotifySlotCmd_Horse [\"a\" \"b\" \"c\" \"0\" \"0\" \"y\"]"},
                    {}},
        MessageCase{"slot_other_game", 137, "2 a b c 0 0 y", {}, {}},
        MessageCase{"slot_six_fields_ignored", 137, "0 7 7 7 5000 2", {}, {}},
        MessageCase{"free_plays", 138, R"({"FreePlay_1":4})", {"NotifyUpdateSlotFree"}, {}},
        MessageCase{"free_plays_not_an_object", 138, "4", {}, {}},
        MessageCase{"free_plays_broken", 138, "{4", {}, {}},
        MessageCase{"scratch_countdown", 147, "0 45", {"NotifyScratchBtnCountDown \"45\""}, {}},
        MessageCase{"scratch_countdown_none", 147, "-1 45", {"NotifyScratchBtnCountDown \"-1\""}, {}},
        MessageCase{"scratch_countdown_short", 147, "45", {}, {}},
        MessageCase{"scratch_ready", 148, "", {"NotifyScratchIsReady"}, {}},
        MessageCase{"scratch_card", 150, "0 100 5 50 500", {"NotifyShowScratchLayer"}, {}},
        MessageCase{"scratch_card_short", 150, "0 100 5 50", {}, {}}),
    game_data_test::caseName);

using GameDataSlot = GameDataFixture;

TEST_F(GameDataSlot, SlotFiguresAreKept)
{
    send(134, R"({"FreePlay_1":"3","SlotPromote":2})");
    EXPECT_EQ(data().getFreePlay_1(), 3);
    EXPECT_EQ(data().getSlotPromote(), 2);
    // This key replaces only the free plays, so the promote figure from the message before must
    // still be 2.
    send(138, R"({"FreePlay_1":1})");
    EXPECT_EQ(data().getFreePlay_1(), 1);
    EXPECT_EQ(data().getSlotPromote(), 2);

    // The win is larger than 32 bits can hold, so a narrower type anywhere on its way would change
    // the figure.
    send(137, "5 K Q J 9000000000 3 x");
    EXPECT_STREQ(data().getSlotStop1(), "K");
    EXPECT_STREQ(data().getSlotStop2(), "Q");
    EXPECT_STREQ(data().getSlotStop3(), "J");
    EXPECT_EQ(data().getSlotWinMoney(), 9'000'000'000);
    EXPECT_EQ(data().getSlotResultType(), 3) << "kept even for a game that posts nothing";
}

TEST_F(GameDataSlot, ScratchFiguresAreKept)
{
    send(147, "0 45");
    EXPECT_EQ(data().getScratchWaitSec(), 45);
    // A first field of -1 wins over the second: the wait becomes -1 and the 45 is ignored.
    send(147, "-1 45");
    EXPECT_EQ(data().getScratchWaitSec(), -1);
    // Fields two to five are the win and the three fake amounts, in that order.
    send(150, "0 9000000000 5 50 500");
    EXPECT_EQ(data().getScratchWinMoney(), 9'000'000'000);
    EXPECT_EQ(data().getScratchFakeMoney1(), 5);
    EXPECT_EQ(data().getScratchFakeMoney2(), 50);
    EXPECT_EQ(data().getScratchFakeMoney3(), 500);
}

} // namespace
