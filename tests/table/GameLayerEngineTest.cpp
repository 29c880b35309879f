// The command engine's queue discipline on the manual clock: how each command ends, the hold times, the
// freeze.
#include "TableEngineTestSupport.h"

#include "engine/notify/ObserverRegistration.h"
#include "table/TableCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using table_engine_test::EngineTable;
using table_engine_test::framesOf;
using test_support::PrintTo;

// ---- Timed holds -------------------------------------------------------------

struct HoldCase {
    // Ends up as the test's suffix through the name generator of the suite, so it must be unique
    // in the list and keep to letters, digits and underscores, which GoogleTest insists on.
    const char* name;
    SocketKey key;
    const char* text;
    // Seconds on the manual clock, which the test turns into frames of 1/60 s. The values listed
    // are whole numbers of frames: 0.2 s is 12 and 1.55 s is 93.
    double seconds;
    // The exact text expected from the layer, with the seconds written without trailing zeros: 1.0
    // reads 1秒, 0.8 reads 0.8秒.
    const char* label;
};

class GameLayerHold : public EngineTable, public testing::WithParamInterface<HoldCase> {};

// Checks the end of the hold from both sides. The marker is sent behind the command, so its play
// count tells whether the queue has moved on. A hold of 0.2 s is 12 frames: after 11 the marker
// must still wait, and the 12th must let it through.
TEST_P(GameLayerHold, HoldsTheNextMessageForExactlyItsTime)
{
    openTable(1);
    send(GetParam().key, GetParam().text);
    sendMarker();
    // The hold begins inside send, so the busy flag and the label can be read before a single
    // frame has run.
    EXPECT_TRUE(table().getIsBusy());
    EXPECT_EQ(table().getHoldLabel(), GetParam().label);
    frames(framesOf(GetParam().seconds) - 1);
    EXPECT_EQ(markersPlayed(), 0) << "still held one frame before the end";
    frame();
    EXPECT_EQ(markersPlayed(), 1) << "released exactly at the end";
    EXPECT_FALSE(table().getIsBusy());
}

// Malformed texts sit beside good ones under the same key because a command must hold even when
// its text cannot be read. Under key 85 the length of the card list decides: one card holds 0.8 s,
// two hold 1.0 s, and an unreadable text gets the 1.0 s hold as well.
INSTANTIATE_TEST_SUITE_P(
    Commands, GameLayerHold,
    testing::Values(HoldCase{"shuffle", 83, "312", 6.0, "shuffle 6秒"},
                    HoldCase{"player_card", 84, R"(["2T",["2T"],[10,0],0,0,311])", 0.2, "BJ_hitP 0.2秒"},
                    HoldCase{"player_card_unparsable", 84, "not json", 0.2, "BJ_hitP 0.2秒"},
                    HoldCase{"player_card_not_an_array", 84, R"({"a":1})", 0.2, "BJ_hitP 0.2秒"},
                    HoldCase{"dealer_first_card", 85, R"(["21",["21"],[11,1],0,308])", 0.8, "BJ_hitD 0.8秒"},
                    HoldCase{"dealer_second_card", 85, R"(["47",["21","47"],[18,8],0,302])", 1.0,
                             "BJ_hitD 1秒"},
                    HoldCase{"dealer_reveal", 85, R"(["47",["21","47"],[18,8],1,302])", 1.0, "BJ_hitD 1秒"},
                    HoldCase{"dealer_card_unparsable", 85, "", 1.0, "BJ_hitD 1秒"},
                    HoldCase{"deal_start", 86, "[304]", 0.5, "BJ_hitD_c 0.5秒"},
                    HoldCase{"deal_start_unparsable", 86, "[304", 0.5, "BJ_hitD_c 0.5秒"},
                    HoldCase{"split", 91, "1", 0.8, "BJ_split 0.8秒"},
                    HoldCase{"hand_result", 95, "0 0 win 1000 80500", 1.0, "BJ_finish 1秒"},
                    HoldCase{"round_end", 96, "", 1.55, "BJ_end 1.55秒"}),
    [](const testing::TestParamInfo<HoldCase>& test) { return std::string(test.param.name); });

// Pins the constants themselves, since the cases above repeat the times as literals. The
// comparison of doubles is exact, so a constant computed by arithmetic could fail on its last bit.
TEST(TableHoldTimes, CoverTheirAnimations)
{
    // Each hold is part of the table's pace; a shorter one would cut an animation.
    EXPECT_EQ(table_hold::kShuffle, 6.0);
    EXPECT_EQ(table_hold::kPlayerCard, 0.2);
    // Twice the ordinary player card hold. The suite below settles when it applies.
    EXPECT_EQ(table_hold::kPlayerCardAfterSplit, 0.4);
    EXPECT_EQ(table_hold::kDealerFirstCard, 0.8);
    EXPECT_EQ(table_hold::kDealerCard, 1.0);
    EXPECT_EQ(table_hold::kDealStart, 0.5);
    EXPECT_EQ(table_hold::kSplit, 0.8);
    EXPECT_EQ(table_hold::kHandResult, 1.0);
    EXPECT_EQ(table_hold::kRoundEnd, 1.55);
}

// ---- Player cards and the user's split ---------------------------------------

struct PlayerCardCase {
    const char* name;
    std::vector<int> announcements; ///< after the layer's own start at seat 0
    int splitSeat;                  ///< -1: nobody split
    // Written into both card messages. It may differ from splitSeat, which shows that the hold
    // follows the user's split and not the seat the card goes to.
    int cardSeat;
    double seconds;
};

class GameLayerPlayerCardHold : public EngineTable, public testing::WithParamInterface<PlayerCardCase> {};

// Each card posts the number of cards left when it plays, 311 for the first and 310 for the
// second, so the posted texts show which of the two messages has been taken from the queue.
TEST_P(GameLayerPlayerCardHold, IsLongerOnlyAfterTheUsersOwnSplit)
{
    openTable();
    for (int seat : GetParam().announcements)
        table().myPosProcess(seat);
    // Set directly in the data, so that no split command, with its own 0.8 s hold, comes before
    // the cards. The flag follows the announcements, so it is the last thing changed before the
    // first card.
    if (GetParam().splitSeat >= 0) data().splitFlags[static_cast<std::size_t>(GetParam().splitSeat)] = true;
    // The two raw strings close around the seat number: seat 2 gives ["2T",["2T"],[10,0],2,0,311].
    const std::string card = R"(["2T",["2T"],[10,0],)" + std::to_string(GetParam().cardSeat) + R"(,0,311])";
    const std::string second = R"(["3T",["3T"],[10,0],)" + std::to_string(GetParam().cardSeat) + R"(,0,310])";

    send(84, card.c_str());
    frames(3); // the second card arrives 0.05 s later
    send(84, second.c_str());
    EXPECT_EQ(postedTexts("NotifyLeftCardString"), std::vector<std::string>{"311"});
    // Three frames of the hold have already passed and one is kept for the next step. For 0.4 s
    // that is 24 frames, run as 3, then 20, then 1.
    frames(framesOf(GetParam().seconds) - 4);
    EXPECT_EQ(postedTexts("NotifyLeftCardString").size(), 1u) << "the second waits in the queue";
    frame();
    EXPECT_EQ(postedTexts("NotifyLeftCardString"), (std::vector<std::string>{"311", "310"}));
}

// The longer hold needs the split flag on the user's own seat, and a seat just left still counts:
// announcing -1, 1, -1 with seat 1 split expects 0.4 s. With the user at seat 1, a flag on seat 2
// expects 0.2 s, even for a card to seat 2.
INSTANTIATE_TEST_SUITE_P(
    Seats, GameLayerPlayerCardHold,
    testing::Values(PlayerCardCase{"no_split", {-1, 1}, -1, 1, 0.2},
                    PlayerCardCase{"users_split_own_card", {-1, 1}, 1, 1, 0.4},
                    PlayerCardCase{"users_split_card_to_another_seat", {-1, 1}, 1, 2, 0.4},
                    PlayerCardCase{"another_seat_split", {-1, 1}, 2, 2, 0.2},
                    PlayerCardCase{"stood_up_after_splitting", {-1, 1, -1}, 1, 0, 0.4},
                    PlayerCardCase{"seat_outside_the_table", {-1, 7}, 2, 2, 0.2}),
    [](const testing::TestParamInfo<PlayerCardCase>& test) { return std::string(test.param.name); });

// ---- Endings -------------------------------------------------------------------

struct EndCase {
    const char* name;
    SocketKey key;
    const char* text;
};

class GameLayerContinues : public EngineTable, public testing::WithParamInterface<EndCase> {};

// Both messages are queued first and then one step is asked for. No frame runs in between, so a
// marker that has played proves the command neither held the engine nor left it idle.
TEST_P(GameLayerContinues, TakesTheNextMessageInTheSameStep)
{
    openTable(1);
    queueOnly(GetParam().key, GetParam().text);
    queueMarker();
    table().nextCmd();
    EXPECT_EQ(markersPlayed(), 1);
    EXPECT_FALSE(table().getIsBusy());
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
}

// Seat texts such as 3, -2 and 99999999999 and the keys 76 and 500 belong here because a message
// that cannot be used must still continue. If it held or idled, one bad message would stall the
// queue behind it.
INSTANTIATE_TEST_SUITE_P(
    Commands, GameLayerContinues,
    testing::Values(EndCase{"table_entered", 70, ""}, EndCase{"my_seat", 71, "1"},
                    EndCase{"my_seat_outside_the_table", 71, "3"}, EndCase{"my_seat_far_below", 71, "-2"},
                    EndCase{"my_seat_huge", 71, "99999999999"}, EndCase{"sit_lock", 73, ""},
                    EndCase{"accessory_worn", 74, "C-1"}, EndCase{"accessory_removed", 75, "[1]"},
                    EndCase{"other_seat_money", 77, "0 500"}, EndCase{"bet_without_bar", 81, "1 500"},
                    EndCase{"turn_without_bar", 82, "1 0 15"},
                    EndCase{"insurance_won_outside_seat", 89, "5 100"}, EndCase{"stand", 92, "1 0"},
                    EndCase{"snapshot", 97, "{}"}, EndCase{"no_money_for_any_table", 100, ""},
                    EndCase{"reset_table", 106, ""}, EndCase{"stop_timers", 107, ""},
                    EndCase{"seat_vacated", 108, "2"}, EndCase{"my_seat_vacated", 108, "1"},
                    EndCase{"level_up", 111, "0"}, EndCase{"emoticon", 115, R"([0,"mood01"])"},
                    EndCase{"emoticon_too", 116, R"([0,"mood01"])"}, EndCase{"sit_failed", 125, ""},
                    EndCase{"sit_failed_too", 126, ""}, EndCase{"sit_failed_three", 127, ""},
                    EndCase{"unknown_key", 76, "x"}, EndCase{"key_outside_every_table", 500, "x"}),
    [](const testing::TestParamInfo<EndCase>& test) { return std::string(test.param.name); });

class GameLayerIdles : public EngineTable, public testing::WithParamInterface<EndCase> {};

// The ending between the other two: the engine is not busy, yet it does not go on by itself
// either. Code that adds a command with this ending must count on a later arrival to move the
// queue.
TEST_P(GameLayerIdles, LeavesTheNextMessageUntilTheNextArrival)
{
    openTable(1);
    queueOnly(GetParam().key, GetParam().text);
    queueMarker();
    table().nextCmd();
    // Longer than the longest timed hold, 6 s, so a command that had started such a hold would
    // have released the marker by now.
    advance(10);
    EXPECT_EQ(markersPlayed(), 0) << "time alone does not resume an idle engine";
    EXPECT_FALSE(table().getIsBusy());
    // Key 107 continues and adds no wait of its own, so the queue can drain to 0 in this one step.
    send(107, "");
    EXPECT_EQ(markersPlayed(), 1) << "the next arrival plays what waited, in order";
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
}

// Chat stands here with a readable and an unreadable text: its ending does not depend on the
// parse.
INSTANTIATE_TEST_SUITE_P(
    Commands, GameLayerIdles,
    testing::Values(EndCase{"nothing", 79, ""}, EndCase{"new_round", 80, ""},
                    EndCase{"insurance_offer", 87, "10"}, EndCase{"insurance_bet", 88, "1 500"},
                    EndCase{"insurance_lost", 90, ""}, EndCase{"double_down", 93, "1"},
                    EndCase{"surrender", 94, "1"}, EndCase{"free_hands_over", 99, "0"},
                    EndCase{"bet_above_assets", 101, ""}, EndCase{"table_minimum", 103, "need 1000"},
                    EndCase{"chat", 114, R"([0,"hi"])"}, EndCase{"chat_unparsable", 114, "hi"},
                    EndCase{"motion", 117, R"(["0","kiss","1"])"}),
    [](const testing::TestParamInfo<EndCase>& test) { return std::string(test.param.name); });

// The list of continuing commands covers key 100 with the flag untouched. Here the flag is raised
// first, and the same message then opens no dialog and leaves the engine idle.
TEST_F(EngineTable, ANoMoneyMessageWhileTheNeedToPayWasShownIsIdleAndSilent)
{
    openTable(1);
    table().setHadShowNeedPay(true);
    queueOnly(100, "");
    queueMarker();
    table().nextCmd();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(markersPlayed(), 0);

    table().setHadShowNeedPay(false);
    // This arrival also wakes the idle engine, so the marker still queued from the first half
    // plays ahead of it.
    send(100, "");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"22 "});
    EXPECT_EQ(markersPlayed(), 1) << "without the suppression it continues";
}

// Insurance won at seat 1 holds without a set time, unlike seat 5 in the list above, which
// continues at once.
TEST_F(EngineTable, AHoldUntilDoneWaitsForTheRelease)
{
    openTable(1);
    send(89, "1 1500");
    sendMarker();
    advance(10);
    // The chips layer may have released the engine during the ten seconds or may still hold it. In
    // the second case the test makes the busydone call itself, and both ways must end with the
    // marker played once.
    if (table().getIsBusy()) {
        EXPECT_EQ(markersPlayed(), 0);
        table().busydone();
    }
    EXPECT_EQ(markersPlayed(), 1) << "released by the chips layer's busydone";
}

// ---- The loop ------------------------------------------------------------------

struct LongQueueCase {
    const char* name;
    SocketKey key;
    const char* text;
};

class GameLayerLongQueue : public EngineTable, public testing::WithParamInterface<LongQueueCase> {};

// An engine that started each command from inside the one before would go one level deeper per
// message. With 100,000 messages an 8 MB stack would leave about 80 bytes a level, so reaching the
// checks at all already shows that the engine loops.
TEST_P(GameLayerLongQueue, IsPlayedInOneStepWithoutDeepeningTheStack)
{
    openTable(1);
    constexpr int kMessages = 100000;
    for (int i = 0; i < kMessages; ++i)
        queueOnly(GetParam().key, GetParam().text);
    queueMarker();
    table().nextCmd();
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
    EXPECT_EQ(markersPlayed(), 1);
}

// Beside a plain continuing command stand three that release the engine during their own handling,
// the point where a release that took the next message itself would nest.
INSTANTIATE_TEST_SUITE_P(Commands, GameLayerLongQueue,
                         testing::Values(LongQueueCase{"continue", 107, ""},
                                         LongQueueCase{"released_inside_by_a_reset", 106, ""},
                                         LongQueueCase{"released_inside_by_a_seat", 71, "1"},
                                         LongQueueCase{"released_inside_by_a_vacated_seat", 108, "0"}),
                         [](const testing::TestParamInfo<LongQueueCase>& test) {
                             return std::string(test.param.name);
                         });

// If the release inside the reset started a step of its own, two steps would be working on one
// queue, and the outer one could run past the hold that the inner one had just begun.
TEST_F(EngineTable, AReleaseWhileAStepRunsOnlyClearsTheFlag)
{
    openTable(1);
    // The reset releases from inside its own command; the step then goes on.
    queueOnly(106, "");
    queueOnly(83, "312");
    queueMarker();
    table().nextCmd();
    // The count shows that the shuffle was reached in the same step as the reset, and the label
    // that it now holds the engine.
    EXPECT_EQ(data().getTotalCardNumber(), 312);
    EXPECT_EQ(table().getHoldLabel(), "shuffle 6秒");
    // Both ways of asking for a step are tried, as either has to respect a running hold.
    table().nextCmd();
    table().getCommandArrayObject();
    EXPECT_EQ(markersPlayed(), 0) << "a step asked for while held plays nothing";
}

// The split holds for 48 frames and is released after 30. A timer left over from it would fire 18
// frames into the shuffle, far ahead of the 360 frames the shuffle must last.
TEST_F(EngineTable, ANewHoldReplacesOneStillRunning)
{
    openTable(1);
    send(91, "1");
    frames(30);
    // Released early: the split's timer must not end the shuffle that follows.
    table().busydone();
    send(83, "312");
    sendMarker();
    frames(framesOf(6.0) - 1);
    EXPECT_EQ(markersPlayed(), 0);
    frame();
    EXPECT_EQ(markersPlayed(), 1);
}

// No layer exists when these messages arrive, so building one has to start the queue without
// waiting for another arrival. The first message continues; the second sets the card count and
// holds, which is why the table is busy at the end.
TEST_F(EngineTable, MessagesQueuedBeforeTheLayerArePlayedWhenItIsBuilt)
{
    data().addNewQueueElement(70, "");
    data().addNewQueueElement(83, "100");
    openTable();
    EXPECT_EQ(table().getnowPlayerPos(), -1);
    EXPECT_EQ(data().getTotalCardNumber(), 100);
    EXPECT_TRUE(table().getIsBusy());
}

// The observer takes the layer out of the scene while nextCmd is still running on it. The step
// goes on to use the layer after the post, so the layer must stay alive until the step has
// returned.
TEST_F(EngineTable, ACommandWhosePostTakesTheTableAwayStillFinishesTheStep)
{
    openTable(1);
    engine::ObserverRegistration leave(this, "NotifyShowLobbyDialog", [this](engine::RefCounted*) {
        // Looks the live layer up at each post instead of capturing a pointer, which could outlast
        // the layer.
        if (GameLayer* layer = GameLayer::gameLayer()) layer->removeFromParent();
    });
    queueOnly(100, "");
    queueOnly(107, "");
    GameLayer::gameLayer()->nextCmd();
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
}

// ---- The freeze ----------------------------------------------------------------

TEST_F(EngineTable, AFreezeHoldsEveryLaterMessageEvenAServerReset)
{
    openTable(1);
    send(78, "");
    send(106, "");
    sendMarker();
    // Five times the longest timed hold, so the freeze cannot be one more timer.
    advance(30);
    // Neither a release nor a request for a step gets past the freeze. The two messages still
    // counted are the reset and the marker.
    table().busydone();
    table().nextCmd();
    EXPECT_EQ(data().getQueuedMessageCount(), 2u) << "the reset behind the freeze never plays";
    EXPECT_EQ(markersPlayed(), 0);
    EXPECT_TRUE(table().getIsBusy());
}

// Clearing the flag is not enough: replaceProcess must also take the queue up again, since no
// message arrives after it to do so.
TEST_F(EngineTable, ATableChangeLiftsTheFreeze)
{
    openTable(1);
    send(78, "");
    sendMarker();
    table().replaceProcess();
    EXPECT_FALSE(table().getIsFrozen());
    EXPECT_EQ(markersPlayed(), 1);
}

// The waiting message survives the change of layer because the queue is kept in the data, while
// the freeze goes with the old layer. One waiting marker and one new one make 2.
TEST_F(EngineTable, ANewTableLayerIsNotFrozen)
{
    openTable(1);
    send(78, "");
    sendMarker();
    openTable(1);
    EXPECT_FALSE(table().getIsBusy());
    sendMarker();
    EXPECT_EQ(markersPlayed(), 2) << "the new layer plays the waiting message and the next one";
}

} // namespace
