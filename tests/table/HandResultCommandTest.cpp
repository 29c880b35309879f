// A hand's result as the engine plays it: the mark, the seat's and the user's money, the chips,
// the coaching tips, the celebration (split hands in either order) and the other seats' sound.
#include "TableEngineTestSupport.h"

#include "data/PlayerData.h"
#include "data/ProfileParam.h"
#include "engine/json/JsonParse.h"
#include "engine/platform/UserDefault.h"
#include "table/ChipsLayer.h"
#include "table/GameTipsLayer.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ResultSet.h"
#include "table/TableCommandText.h"
#include "table/WinEffectParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using table_engine_test::EngineTable;
using test_support::PrintTo;

// One message for the engine. The text is a bare pointer, so whoever builds the string must keep
// it alive until it has been sent.
struct ResultMessage {
    SocketKey key;
    const char* text;
};

/// The user sits in seat 1 beside seats 0 and 2; "stood up" left seat 1 again.
const std::vector<int> kHandResultSeatedInOne{-1, 1};
const std::vector<int> kHandResultStoodUpFromOne{-1, 1, -1};

// The fixture behind the suites here. startRound brings a table to the point where a result can
// come, a test sends message 95, and the helpers read back what followed. They see the present
// moment, so it matters whether they run before or after the frames.
class HandResult : public EngineTable {
protected:
    /// A round with stakes of 500, 1,000 and 200 on seats 0, 1 and 2, each
    /// seat with two cards, then `before` (a split, a surrender, ...).
    void startRound(const std::vector<int>& announcements, const std::vector<ResultMessage>& before = {})
    {
        openTable();
        // The seats are announced in order and the last one stands: {-1, 1} leaves the user in
        // seat 1, while {-1, 1, -1} ends with no seat.
        for (int seat : announcements)
            table().myPosProcess(seat);
        addActionBar();
        playAll({{80, ""}, {81, "0 500"}, {81, "1 1000"}, {81, "2 200"}});
        for (int seat = 0; seat < 3; ++seat) {
            // The strings are locals of the loop body because ResultMessage stores only their
            // c_str(), which must stay valid until playAll returns.
            const std::string first = "[\"2T\",[\"2T\"],[10,0]," + std::to_string(seat) + ",0,300]";
            const std::string second = "[\"38\",[\"2T\",\"38\"],[18,0]," + std::to_string(seat) + ",0,299]";
            playAll({{84, first.c_str()}, {84, second.c_str()}});
        }
        playAll(before);
        // Lets the table run on, then empties the logs of posts and sounds. What a test counts
        // afterwards comes from the result it sends and not from the dealing.
        advance(1);
        posts().clear();
        sound().clearCalls();
    }

    /// Each message, then the frames until the engine takes the next.
    void playAll(const std::vector<ResultMessage>& messages)
    {
        for (const ResultMessage& message : messages) {
            send(message.key, message.text);
            framesUntilReleased();
        }
    }

    /// The celebrations asked for, as "type amount".
    std::vector<std::string> celebrations()
    {
        // Posts are matched by name first and by payload type second. One with another payload is
        // passed over, so it shows up as a missing entry and not as a crash.
        std::vector<std::string> shown;
        for (const auto& post : posts().posts())
            if (post.name == "NotifyShowWinEffectLayer")
                if (auto* param = dynamic_cast<WinEffectParam*>(post.object.get()))
                    shown.push_back(std::to_string(param->getResultType()) + " " +
                                    std::to_string(param->getWinMoney()));
        return shown;
    }

    int timesPlayed(const std::string& path)
    {
        const std::vector<std::string> played = effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }

    /// The stacks the dealer pays out, by amount, while they fly.
    std::vector<std::int64_t> payoutsFlying()
    {
        // Picks the sets by type, whatever seat they belong to. The list is empty once the payout
        // has left the felt, so read it before running the frames.
        std::vector<std::int64_t> amounts;
        for (ChipSet* set : chips().chipSets())
            if (set->getChipsType() == ChipSet::kDealerPayout) amounts.push_back(set->getChipsMoney());
        return amounts;
    }

    std::vector<std::int64_t> stacksOfSeat(int seat)
    {
        // Picks the sets by seat. A payout in flight is not among them: after "1 0 win 2000
        // 251000" this gives {1000}, the stake, and payoutsFlying gives the other {1000}.
        std::vector<std::int64_t> amounts;
        for (ChipSet* set : chips().chipSets())
            if (set->getPlayerPos() == seat) amounts.push_back(set->getChipsMoney());
        return amounts;
    }
};

// ---- The mark, the celebration and the other seats' sound, by result ----------------------------

struct MarkCase {
    const char* name;
    std::vector<ResultMessage> before;
    // The result as "seat hand word returned money": in "1 0 win 2000 251000", hand 0 of seat 1
    // gets 2000 back and the seat then owns 251000.
    const char* text;
    ResultSet::ResultType type;
    // Also true for a push and a surrender, where money comes back without a victory. The rows
    // with false are losses, a bust and the unknown word, which return 0.
    bool isWin;
    /// What the mark shows: the money returned, or the seat's bet for a loss.
    std::int64_t shown;
    std::vector<std::string> celebrations;
    bool otherSeatSound;
};

class HandResultMark : public HandResult, public testing::WithParamInterface<MarkCase> {};

// The test runs no frames of its own between the message and the checks, so mark, celebration and
// sound must come with the message and not after an animation.
TEST_P(HandResultMark, ShowsTheMarkAndCelebratesOnlyTheUsersWins)
{
    startRound(kHandResultSeatedInOne, GetParam().before);
    send(95, GetParam().text);
    const int seat = tableCommandInt(GetParam().text);
    const ResultSet* mark = results().readResultSetByPos(seat, 0);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getResultType(), GetParam().type);
    EXPECT_EQ(mark->getIsWin(), GetParam().isWin);
    // For a loss this is the stake and not the 0 in the text: "1 0 lose 0 249000" shows 1000, and
    // seat 2's loss shows its 200.
    EXPECT_EQ(mark->getMoney(), GetParam().shown);
    EXPECT_EQ(celebrations(), GetParam().celebrations);
    EXPECT_EQ(timesPlayed("Music/Effect/win_small.mp3"), GetParam().otherSeatSound ? 1 : 0);
}

const std::vector<ResultMessage> kUserSurrendered{{94, "1"}};
const std::vector<ResultMessage> kSeatZeroSurrendered{{94, "0"}};

// The celebration type follows the word: win gives 4, blackjack 5, 5dragon 6, 777 gives 7 and
// flush_straight 8. The amount is the full return, stake included, so a blackjack on 1000 reads "5
// 2500" and not 1500. A word the table does not know, such as jackpot, is marked as a loss.
INSTANTIATE_TEST_SUITE_P(
    Results, HandResultMark,
    testing::Values(
        MarkCase{"my_loss", {}, "1 0 lose 0 249000", ResultSet::kLose, false, 1000, {}, false},
        MarkCase{"my_bust", {}, "1 0 bust 0 249000", ResultSet::kBust, false, 1000, {}, false},
        MarkCase{"my_push", {}, "1 0 push 1000 250000", ResultSet::kPush, true, 1000, {}, false},
        MarkCase{"my_win", {}, "1 0 win 2000 251000", ResultSet::kWin, true, 2000, {"4 2000"}, false},
        MarkCase{"my_blackjack",
                 {},
                 "1 0 blackjack 2500 251500",
                 ResultSet::kBlackjack,
                 true,
                 2500,
                 {"5 2500"},
                 false},
        MarkCase{"my_surrender",
                 kUserSurrendered,
                 "1 0 surrender 500 249500",
                 ResultSet::kSurrender,
                 true,
                 500,
                 {},
                 false},
        MarkCase{"my_five_dragon",
                 {},
                 "1 0 5dragon 4000 253000",
                 ResultSet::kFiveDragon,
                 true,
                 4000,
                 {"6 4000"},
                 false},
        MarkCase{"my_777", {}, "1 0 777 5000 254000", ResultSet::kTripleSeven, true, 5000, {"7 5000"}, false},
        MarkCase{"my_flush_straight",
                 {},
                 "1 0 flush_straight 6000 255000",
                 ResultSet::kFlushStraight,
                 true,
                 6000,
                 {"8 6000"},
                 false},
        MarkCase{"an_unknown_word_is_a_loss",
                 {},
                 "1 0 jackpot 0 249000",
                 ResultSet::kLose,
                 false,
                 1000,
                 {},
                 false},
        MarkCase{"another_seats_win", {}, "0 0 win 1000 80500", ResultSet::kWin, true, 1000, {}, false},
        MarkCase{"another_seats_blackjack",
                 {},
                 "0 0 blackjack 150 80150",
                 ResultSet::kBlackjack,
                 true,
                 150,
                 {},
                 true},
        MarkCase{"another_seats_777", {}, "2 0 777 600 30400", ResultSet::kTripleSeven, true, 600, {}, true},
        MarkCase{"another_seats_push", {}, "0 0 push 500 80000", ResultSet::kPush, true, 500, {}, false},
        MarkCase{"another_seats_loss", {}, "2 0 lose 0 29800", ResultSet::kLose, false, 200, {}, false},
        MarkCase{"another_seats_surrender",
                 kSeatZeroSurrendered,
                 "0 0 surrender 250 79750",
                 ResultSet::kSurrender,
                 true,
                 250,
                 {},
                 false}),
    [](const testing::TestParamInfo<MarkCase>& test) { return std::string(test.param.name); });

TEST_F(HandResult, TheSeatTheUserLeftIsAnotherPlayersSeat)
{
    startRound(kHandResultStoodUpFromOne);
    // A marker value that the message does not contain, so a write to the user's money would show.
    profile().setCMoney(777);
    send(95, "1 0 blackjack 2500 251500");
    EXPECT_TRUE(celebrations().empty());
    EXPECT_EQ(posts().count("NotifyGameSuccess"), 0u);
    EXPECT_EQ(profile().getCMoney(), 777) << "the new occupant's money is not the user's";
    EXPECT_EQ(data().getPlayerDataByPos(1)->getCMoney(), 251500);
    EXPECT_EQ(timesPlayed("Music/Effect/win_small.mp3"), 1);
}

// ---- Money ---------------------------------------------------------------------------------

struct MoneyCase {
    const char* name;
    std::vector<int> announcements;
    const char* text;
    std::int64_t seatMoney;
    std::int64_t profileMoney;
    // How many NotifyGameSuccess posts are expected. It follows whose hand it is, not how it
    // ended: "mine_lost" expects 1 as well.
    unsigned successes;
};

class HandResultMoney : public HandResult, public testing::WithParamInterface<MoneyCase> {};

TEST_P(HandResultMoney, SetsTheSeatsMoneyAndTheUsersOwn)
{
    startRound(GetParam().announcements);
    // No row ends with 1 as the seat's money, so finding it again proves that the profile was left
    // alone.
    profile().setCMoney(1);
    send(95, GetParam().text);
    const int seat = tableCommandInt(GetParam().text);
    EXPECT_EQ(data().getPlayerDataByPos(seat)->getCMoney(), GetParam().seatMoney);
    EXPECT_EQ(profile().getCMoney(), GetParam().profileMoney);
    EXPECT_EQ(posts().count("NotifyGameSuccess"), GetParam().successes);
}

// The last two rows are about range. 9223372036854775807 is the largest signed 64-bit value and
// must come through exactly, where a double would round it. -99999999999999999999 lies below the
// smallest one and is held at INT64_MIN instead of wrapping around.
INSTANTIATE_TEST_SUITE_P(
    Results, HandResultMoney,
    testing::Values(MoneyCase{"mine", kHandResultSeatedInOne, "1 0 win 2000 250500", 250500, 250500, 1},
                    MoneyCase{"mine_lost", kHandResultSeatedInOne, "1 0 lose 0 249000", 249000, 249000, 1},
                    MoneyCase{"another_seat", kHandResultSeatedInOne, "2 0 bust 0 29800", 29800, 1, 0},
                    MoneyCase{"the_seat_left", kHandResultStoodUpFromOne, "1 0 win 2000 3000", 3000, 1, 0},
                    MoneyCase{"all_64_bits", kHandResultSeatedInOne, "1 0 win 9000000000 9223372036854775807",
                              INT64_MAX, INT64_MAX, 1},
                    MoneyCase{"held_at_64_bits", kHandResultSeatedInOne, "0 0 win 1 -99999999999999999999",
                              INT64_MIN, 1, 0}),
    [](const testing::TestParamInfo<MoneyCase>& test) { return std::string(test.param.name); });

// ---- Chips ---------------------------------------------------------------------------------

struct ChipsCase {
    const char* name;
    std::vector<ResultMessage> before;
    const char* text;
    /// The dealer's payout while it flies; empty when the dealer pays nothing.
    std::vector<std::int64_t> payouts;
    /// The seat's stacks while they move.
    std::vector<std::int64_t> seatStacks;
    /// Whether the hand's chips went back to the seat, refreshing its money.
    bool toTheSeat;
};

class HandResultChips : public HandResult, public testing::WithParamInterface<ChipsCase> {};

// Looks at the felt twice: right after the message, while the stacks are moving, and again once
// the engine is released and the table has run on. The first pair of checks has to stay ahead of
// the frames, since the stacks it looks for are gone afterwards.
TEST_P(HandResultChips, SettleBetweenTheDealerAndTheSeat)
{
    startRound(kHandResultSeatedInOne, GetParam().before);
    send(95, GetParam().text);
    EXPECT_EQ(payoutsFlying(), GetParam().payouts);
    EXPECT_EQ(stacksOfSeat(1), GetParam().seatStacks);
    framesUntilReleased();
    advance(1);
    EXPECT_TRUE(stacksOfSeat(1).empty()) << "every stack has left the felt";
    EXPECT_TRUE(payoutsFlying().empty());
    EXPECT_EQ(posts().count("NotifyUpdateUIBetChipImage") > 0, GetParam().toTheSeat);
}

// The payout is the return less the stake: 2500 - 1000 = 1500 for a blackjack, 1000 - 1000 = 0 and
// so no stack for a push. A surrender the table knows of cuts the stake into two halves of 500 and
// takes no amount from the text, so 9999 gives the same stacks as 500.
INSTANTIATE_TEST_SUITE_P(
    Results, HandResultChips,
    testing::Values(
        ChipsCase{"win", {}, "1 0 win 2000 251000", {1000}, {1000}, true},
        ChipsCase{"blackjack", {}, "1 0 blackjack 2500 251500", {1500}, {1000}, true},
        ChipsCase{"push", {}, "1 0 push 1000 250000", {}, {1000}, true},
        ChipsCase{"loss", {}, "1 0 lose 0 249000", {}, {1000}, false},
        ChipsCase{"bust", {}, "1 0 bust 0 249000", {}, {1000}, false},
        ChipsCase{"surrender", kUserSurrendered, "1 0 surrender 500 249500", {}, {500, 500}, true},
        ChipsCase{
            "surrender_with_money", kUserSurrendered, "1 0 surrender 9999 249500", {}, {500, 500}, true},
        // A surrender the table did not see (it joined later) settles as a hand,
        // and a return below the stake has no payout.
        ChipsCase{"surrender_unseen", {}, "1 0 surrender 500 249500", {}, {1000}, true},
        ChipsCase{"win_at_the_stake", {}, "1 0 win 1000 250000", {}, {1000}, true}),
    [](const testing::TestParamInfo<ChipsCase>& test) { return std::string(test.param.name); });

// ---- Split hands -----------------------------------------------------------------------------

struct SplitCase {
    const char* name;
    /// The seat that split.
    const char* split;
    std::vector<const char*> results;
    std::vector<std::string> celebrations;
};

class HandResultSplit : public HandResult, public testing::WithParamInterface<SplitCase> {};

// The celebrations are read once, after the last result, because a win can be kept back until the
// other hand is known.
TEST_P(HandResultSplit, CelebratesTheUsersWinsOnce)
{
    startRound(kHandResultSeatedInOne, {{91, GetParam().split}});
    for (const char* text : GetParam().results) {
        send(95, text);
        framesUntilReleased();
    }
    EXPECT_EQ(celebrations(), GetParam().celebrations);
}

// When hand 0 wins first, its 2000 waits for hand 1 and is shown with it: 2000 + 2000 = "4 4000".
// In the other order the same two wins give one celebration of 2000. A 777 on hand 0 is shown by
// itself, followed by hand 1's ordinary win, while a 777 on hand 1 replaces the waiting 2000.
// Another seat's split does not hold back the user's single hand.
INSTANTIATE_TEST_SUITE_P(
    Results, HandResultSplit,
    testing::Values(
        SplitCase{"first_lost_second_won", "1", {"1 0 lose 0 248000", "1 1 win 2000 250000"}, {"4 2000"}},
        SplitCase{
            "both_won_first_hand_first", "1", {"1 0 win 2000 250000", "1 1 win 2000 252000"}, {"4 4000"}},
        SplitCase{
            "both_won_second_hand_first", "1", {"1 1 win 2000 250000", "1 0 win 2000 252000"}, {"4 2000"}},
        SplitCase{"second_won_first_lost", "1", {"1 1 win 2000 250000", "1 0 lose 0 249000"}, {"4 2000"}},
        SplitCase{"second_lost_first_won", "1", {"1 1 lose 0 248000", "1 0 win 2000 250000"}, {"4 2000"}},
        SplitCase{"a_special_win_shows_its_own",
                  "1",
                  {"1 0 777 5000 253000", "1 1 win 2000 255000"},
                  {"7 5000", "4 2000"}},
        SplitCase{"a_special_win_second", "1", {"1 0 win 2000 250000", "1 1 777 5000 255000"}, {"7 5000"}},
        SplitCase{"another_seats_split",
                  "0",
                  {"0 0 win 1000 80000", "0 1 win 1000 81000", "1 0 win 2000 250000"},
                  {"4 2000"}}),
    [](const testing::TestParamInfo<SplitCase>& test) { return std::string(test.param.name); });

// ---- First-time tips ---------------------------------------------------------------------------

struct TipCase {
    const char* name;
    const char* counter;
    int shownBefore;
    // Given to setTotalRound. The rows put the end of coaching between 15, where a tip still
    // appears, and 16, where none does.
    int handsPlayed;
    const char* text;
    /// The bubble shown, if any.
    std::optional<GameTipsBtnType> tip;
    // The counter afterwards, in memory and on disk. It may rise without a bubble:
    // "bust_after_coaching" goes from 1 to 2 and shows nothing.
    int shownAfter;
};

/// The counter as the user-default file holds it; -1 when the file cannot be read.
int storedCount(const std::string& path, const char* counter)
{
    std::ifstream file(path);
    // The extra parentheses round the first iterator are needed: without them the line would
    // declare a function named text.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Json::Value root;
    if (!file.is_open() || !engine::parseJson(text, root) || !root.isObject()) return -1;
    return root[counter].isInt() ? root[counter].asInt() : -1;
}

class HandResultTip : public HandResult, public testing::WithParamInterface<TipCase> {};

TEST_P(HandResultTip, ShowsTheFirstTwoBustsAndPushesWhileCoaching)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey(GetParam().counter, GetParam().shownBefore);
    ASSERT_TRUE(defaults->flush());
    startRound(kHandResultSeatedInOne);
    // Set after startRound, so that the round played there cannot alter the number the engine sees
    // with the result.
    table().setTotalRound(GetParam().handsPlayed);
    send(95, GetParam().text);
    const GameTipsLayer* shown = shownTip();
    EXPECT_EQ(shown ? std::optional(shown->getType()) : std::nullopt, GetParam().tip);
    EXPECT_EQ(defaults->getIntegerForKey(GetParam().counter, 0), GetParam().shownAfter);
    EXPECT_EQ(storedCount(defaults->getFilePath(), GetParam().counter), GetParam().shownAfter)
        << "the count is written at once";
}

constexpr GameTipsBtnType kBustTipShown = GameTipsBtnType::Bust;
constexpr GameTipsBtnType kPushTipShown = GameTipsBtnType::Push;

// During coaching, counts of 0 and 1 lead to a bubble, while 2 does not and stays 2. Another
// seat's bust and the user's plain loss leave the counter at 0, so those results are not counted.
INSTANTIATE_TEST_SUITE_P(
    Results, HandResultTip,
    testing::Values(TipCase{"first_bust", "HaveShowBustTips", 0, 3, "1 0 bust 0 249000", kBustTipShown, 1},
                    TipCase{"second_bust", "HaveShowBustTips", 1, 15, "1 0 bust 0 249000", kBustTipShown, 2},
                    TipCase{"third_bust", "HaveShowBustTips", 2, 3, "1 0 bust 0 249000", {}, 2},
                    TipCase{"bust_after_coaching", "HaveShowBustTips", 1, 16, "1 0 bust 0 249000", {}, 2},
                    TipCase{"first_push", "HaveShowPushTips", 0, 3, "1 0 push 1000 250000", kPushTipShown, 1},
                    TipCase{"second_push", "HaveShowPushTips", 1, 3, "1 0 push 1000 250000", kPushTipShown,
                            2},
                    TipCase{"third_push", "HaveShowPushTips", 2, 3, "1 0 push 1000 250000", {}, 2},
                    TipCase{"another_seats_bust", "HaveShowBustTips", 0, 3, "2 0 bust 0 29800", {}, 0},
                    TipCase{"a_loss_is_no_bust", "HaveShowBustTips", 0, 3, "1 0 lose 0 249000", {}, 0}),
    [](const testing::TestParamInfo<TipCase>& test) { return std::string(test.param.name); });

// ---- Bad input ---------------------------------------------------------------------------------

class HandResultBadText : public HandResult, public testing::WithParamInterface<const char*> {};

// What the bad text shows on screen is not checked. The test asks that the engine is released
// after it, that the round can still end and that the next one starts from an empty table.
TEST_P(HandResultBadText, LeavesATableThatPlaysTheNextRound)
{
    startRound(kHandResultSeatedInOne);
    send(95, GetParam());
    framesUntilReleased();
    playAll({{95, "1 0 win 2000 251000"}, {96, ""}});
    advance(5);
    const std::vector<std::string> sent = sentLines();
    // Exactly one: none would mean that the round never ended, two that it was closed twice.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ST_HD end_ok"), 1);

    playAll({{80, ""}, {81, "1 1000"}, {84, R"(["2T",["2T"],[10,0],1,0,300])"}});
    advance(1);
    EXPECT_TRUE(pokers().checkPokerExist(1, 0, 1));
    EXPECT_EQ(results().getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(stacksOfSeat(1), std::vector<std::int64_t>{1000});
    EXPECT_FALSE(table().getIsBusy());
}

// The texts cover missing fields, seats outside the 0 to 2 that play here (9, -1 and 3), hands
// that do not exist (2, -1, and 1 on a seat that has not split), amounts past 64 bits, a doubled
// space, and 2147483648, one more than a signed 32-bit int holds.
INSTANTIATE_TEST_SUITE_P(Texts, HandResultBadText,
                         testing::Values("", "1", "1 0", "1 0 win", "9 0 win 100 100", "-1 0 win 100 5",
                                         "3 0 win 100 100", "1 2 win 100 5", "1 -1 win 100 5",
                                         "2 1 win 400 30200", "1 0 win 99999999999999999999 -1",
                                         "1 0 blackjack -99999999999999999999 5", "0 0  push 5 5",
                                         "2147483648 0 win 1 1"));

} // namespace
