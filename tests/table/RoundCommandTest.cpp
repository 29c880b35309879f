// The round commands as the engine plays them: what each posts, leaves the action bar in, asks of the
// stand-ins, and writes into the table data, for the user's seat, another seat and a seat left standing.
#include "TableEngineTestSupport.h"

#include "data/PlayerData.h"
#include "data/ProfileParam.h"
#include "engine/render/Label.h"
#include "engine/services/Analytics.h"
#include "table/AnimationPlayer.h"
#include "table/ChipsLayer.h"
#include "table/GameMessageLayer.h"
#include "table/GameTipsLayer.h"
#include "table/ItemsLayer.h"
#include "table/PlayersLayer.h"
#include "table/TableCommands.h"
#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using table_engine_test::EngineTable;
using test_support::PrintTo;

/// The user sits in seat 1; "stood up" left it again.
const std::vector<int> kSeatedInOne{-1, 1};
// The trailing -1 takes the user out of seat 1 again, so commands for seat 1 must now be treated
// as another player's.
const std::vector<int> kStoodUpFromOne{-1, 1, -1};

// Shared base of the suites below: it seats the user and turns recorded posts into text that can
// be compared.
class RoundCommand : public EngineTable {
protected:
    // Opens the table, then passes the announcements to myPosProcess() in the order given. Call it
    // first in a test, as the table must be open before commands are sent or its state is read.
    void seat(const std::vector<int>& announcements)
    {
        openTable();
        for (int seat : announcements)
            table().myPosProcess(seat);
    }
    /// Every post since the last clear, as "name" or "name object".
    std::vector<std::string> described()
    {
        // The casts try one payload type after another. A post with no object, or with an object
        // of another type, gives its bare name. A boxed string "304" gives the name followed by
        // "304" in quotes, and a dialog gives its type number and text.
        std::vector<std::string> lines;
        for (const auto& post : posts().posts()) {
            std::ostringstream line;
            line << post.name;
            if (auto* text = dynamic_cast<engine::BoxedString*>(post.object.get())) {
                line << " \"" << text->getValue() << '"';
            } else if (auto* flag = dynamic_cast<engine::BoxedBool*>(post.object.get())) {
                line << (flag->getValue() ? " true" : " false");
            } else if (auto* dialog = dynamic_cast<LobbyDialogParam*>(post.object.get())) {
                line << " dialog " << dialog->getDialogType() << " \"" << dialog->getDialogString() << '"';
            }
            lines.push_back(line.str());
        }
        return lines;
    }
};

// One server command: the key selects the handler and the text is the raw body, which may be JSON,
// fields split by spaces, or neither.
struct Message {
    SocketKey key;
    const char* text;
};

// ---- Posts -----------------------------------------------------------------------

struct PostCase {
    // The expected posts are a full list in order, so an empty list states that the command posts
    // nothing.
    const char* name;
    Message message;
    std::vector<std::string> posts;
};

class RoundCommandPosts : public RoundCommand, public testing::WithParamInterface<PostCase> {};

TEST_P(RoundCommandPosts, AreExactlyThese)
{
    seat(kSeatedInOne);
    // Drops whatever opening the table and sitting down posted, leaving only the posts of the
    // command under test.
    posts().clear();
    send(GetParam().message.key, GetParam().message.text);
    EXPECT_EQ(described(), GetParam().posts);
}

// Looked up through the same localisation call rather than written out, so the expectation follows
// the string table.
const std::string kBetAboveAssets =
    LocalizedStringFromTable("您設定的投注籌碼已超過資產，請重新設定", "gameString");

// The shoe count is the last element: sixth for key 84, fifth for 85 and the only one for 86. It
// may be a number or text and is posted with thousands separators, 1234 as "1,234". A count of 0
// is posted for 86 but not for 84 or 85. Text that does not parse, or is not the expected array,
// posts nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, RoundCommandPosts,
    testing::Values(
        PostCase{
            "player_card_shoe", {84, R"(["2T",["2T"],[10,0],0,0,1234])"}, {"NotifyLeftCardString \"1,234\""}},
        PostCase{"player_card_shoe_as_text",
                 {84, R"(["2T",["2T"],[10,0],"0","0","311"])"},
                 {"NotifyLeftCardString \"311\""}},
        PostCase{"player_card_empty_shoe", {84, R"(["2T",["2T"],[10,0],0,0,0])"}, {}},
        PostCase{"player_card_short", {84, R"(["2T"])"}, {}},
        PostCase{"player_card_unparsable", {84, "2T 0 0"}, {}},
        PostCase{"dealer_card_shoe", {85, R"(["21",["21"],[11,1],0,308])"}, {"NotifyLeftCardString \"308\""}},
        PostCase{"dealer_card_empty_shoe", {85, R"(["21",["21"],[11,1],0,0])"}, {}},
        PostCase{"dealer_card_null", {85, "null"}, {}},
        PostCase{"deal_start_shoe", {86, "[304]"}, {"NotifyLeftCardString \"304\""}},
        PostCase{"deal_start_empty_shoe_too", {86, "[0]"}, {"NotifyLeftCardString \"0\""}},
        PostCase{"deal_start_object", {86, R"({"left":3})"}, {}},
        PostCase{"no_money_for_any_table", {100, "ignored"}, {"NotifyShowLobbyDialog dialog 22 \"\""}},
        PostCase{"bet_above_assets",
                 {101, ""},
                 {"NotifyGameSimpleAlert \"" + kBetAboveAssets + "\"", "NotifyOpenUIBetLayer true",
                  "NotifyResetBetMoney"}},
        PostCase{"table_minimum",
                 {103, "need 1,000 to play"},
                 {"NotifyShowLobbyDialog dialog 21 \"need 1,000 to play\""}},
        PostCase{"sit_lock", {73, ""}, {"NotifyOpenSitLock"}},
        // The table data raises the dialog on arrival; the command only unlocks the sit buttons.
        PostCase{"sit_failed", {125, ""}, {"NotifyShowLobbyDialog dialog 24 \"\"", "NotifyOpenSitLock"}},
        PostCase{"sit_failed_too", {126, "x"}, {"NotifyShowLobbyDialog dialog 24 \"\"", "NotifyOpenSitLock"}},
        PostCase{
            "sit_failed_three", {127, ""}, {"NotifyShowLobbyDialog dialog 24 \"\"", "NotifyOpenSitLock"}},
        PostCase{"stand", {92, "1 0"}, {}}, PostCase{"new_round", {80, ""}, {}}),
    [](const testing::TestParamInfo<PostCase>& test) { return std::string(test.param.name); });

// ---- The action bar -----------------------------------------------------------------

/// What the action bar holds: its menu state, whether the user has had the bar this round, and whether
/// a decision may be sent.
struct BarState {
    // Taken as one value so that a case checks all three parts together, including those a command
    // must leave alone.
    int menu;
    bool havePlayed;
    bool mayDecide;

    bool operator==(const BarState&) const = default;
};

void PrintTo(const BarState& state, std::ostream* out)
{
    *out << "{menu " << state.menu << (state.havePlayed ? ", played" : ", not played")
         << (state.mayDecide ? ", may decide}" : ", waits for an answer}");
}

/// A bar waiting for the server's answer to a decision made earlier in the round: every change a
/// command makes to it shows.
constexpr BarState kBarBefore{UILayer::kMenuWaiting, true, false};

// The bar starts as kBarBefore in each case, so a case whose expected state is kBarBefore says
// that the command is ignored.
struct BarCase {
    const char* name;
    std::vector<int> announcements;
    Message message;
    BarState after;
};

class RoundCommandBar : public RoundCommand, public testing::WithParamInterface<BarCase> {};

TEST_P(RoundCommandBar, LeavesItInThisState)
{
    seat(GetParam().announcements);
    // The bar has to be there before the command is sent, because the turn command does nothing
    // without one. The three setters then overwrite its fresh state.
    UILayer& bar = addActionBar();
    bar.menuSetting(kBarBefore.menu);
    bar.setHavePlayed(kBarBefore.havePlayed);
    bar.setHaveRecieveMenuCmd(kBarBefore.mayDecide);
    send(GetParam().message.key, GetParam().message.text);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((BarState{bar.getMenuState(), bar.getHavePlayed(), bar.getHaveRecieveMenuCmd()}),
              GetParam().after);
}

// Short names that keep the table below readable.
constexpr int kHidden = UILayer::kMenuHidden;
constexpr int kWaiting = UILayer::kMenuWaiting;
constexpr int kMyTurn = UILayer::kMenuMyTurn;

// A turn reads "seat hand timer", and the timer may be left out. Other field counts, hand 2 and
// seat 3 change nothing. A turn shows the menu only for the seat the user holds now; after
// standing up, seat 1 counts as another's and hides it. A player card allows a decision again even
// if its text is unreadable, and a dealer card hides the bar in the same way. Only a new round
// clears the played flag.
INSTANTIATE_TEST_SUITE_P(
    Commands, RoundCommandBar,
    testing::Values(
        BarCase{"new_round", kSeatedInOne, {80, ""}, {kWaiting, false, false}},
        BarCase{"my_turn", kSeatedInOne, {82, "1 0 15"}, {kMyTurn, true, false}},
        BarCase{"another_seats_turn", kSeatedInOne, {82, "2 0 15"}, {kHidden, true, false}},
        BarCase{"turn_of_the_seat_left", kStoodUpFromOne, {82, "1 0 15"}, {kHidden, true, false}},
        BarCase{"my_turn_without_timer", kSeatedInOne, {82, "1 0"}, {kMyTurn, true, false}},
        BarCase{"another_turn_without_timer", kSeatedInOne, {82, "0 0"}, {kHidden, true, false}},
        BarCase{"seat_left_without_timer", kStoodUpFromOne, {82, "1 0"}, {kHidden, true, false}},
        BarCase{"turn_of_one_field", kSeatedInOne, {82, "1"}, kBarBefore},
        BarCase{"turn_of_four_fields", kSeatedInOne, {82, "1 0 15 2"}, kBarBefore},
        BarCase{"turn_of_a_third_hand", kSeatedInOne, {82, "1 2 15"}, kBarBefore},
        BarCase{"turn_of_the_dealer", kSeatedInOne, {82, "3 0 15"}, kBarBefore},
        BarCase{"player_card", kSeatedInOne, {84, "garbage"}, {kWaiting, true, true}},
        BarCase{"dealer_card", kSeatedInOne, {85, R"(["21",["21"],[11,1],0,308])"}, {kHidden, true, false}},
        BarCase{"dealer_card_unparsable", kSeatedInOne, {85, "["}, {kHidden, true, false}},
        BarCase{"split", kSeatedInOne, {91, "1"}, {kWaiting, true, true}},
        BarCase{"my_stand", kSeatedInOne, {92, "1 0"}, {kHidden, true, true}},
        BarCase{"another_stand", kSeatedInOne, {92, "2 0"}, {kWaiting, true, true}},
        BarCase{"stand_of_the_seat_left", kStoodUpFromOne, {92, "1 0"}, {kWaiting, true, true}},
        BarCase{"double", kSeatedInOne, {93, "2"}, {kHidden, true, true}},
        BarCase{"surrender", kSeatedInOne, {94, "0"}, {kHidden, true, true}},
        BarCase{"surrender_outside_the_table", kSeatedInOne, {94, "9"}, {kHidden, true, true}},
        BarCase{"insurance_without_a_stake", kSeatedInOne, {87, "10"}, kBarBefore}),
    [](const testing::TestParamInfo<BarCase>& test) { return std::string(test.param.name); });

TEST_F(RoundCommand, MyTurnSoundsAndRecordsWhoseTurnItIs)
{
    seat(kSeatedInOne);
    addActionBar();
    // Seat 1, hand 1: both values differ from 0, so a position or hand index that was never
    // written would be noticed.
    send(82, "1 1 15");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Music/Effect/yourturn.mp3"});
    EXPECT_EQ(table().getnowPlayerPos(), 1);
    EXPECT_EQ(table().getnowPlayerIdx(), 1);
    send(82, "2 0 15");
    EXPECT_EQ(effectsPlayed().size(), 1u) << "another seat's turn is silent";
    EXPECT_EQ(table().getnowPlayerPos(), 2);
    // Seat 0 is sent while seat 2 is recorded, so any write by the short form would show.
    send(82, "0 1");
    EXPECT_EQ(table().getnowPlayerPos(), 2) << "the form without a timer records nothing";
}

TEST_F(RoundCommand, ATurnWithoutTheActionBarDoesNothing)
{
    seat(kSeatedInOne);
    // The user's own turn is the case that would sound and be recorded if the bar were there; here
    // the position stays 0 instead of becoming 1.
    send(82, "1 0 15");
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(table().getnowPlayerPos(), 0);
}

// ---- Bets and money ---------------------------------------------------------------------

struct BetCase {
    // The array holds the expected bets of seats 0 to 2, and roundsAdded is the change in the
    // user's count of hands, not its total.
    const char* name;
    std::vector<int> announcements;
    const char* text;
    std::array<std::int64_t, 3> bets;
    int roundsAdded;
};

class RoundCommandBet : public RoundCommand, public testing::WithParamInterface<BetCase> {};

TEST_P(RoundCommandBet, RecordsTheSeatsBetAndCountsTheUsersHands)
{
    seat(GetParam().announcements);
    // Needed for the bet to be recorded at all, as the test after this suite shows.
    addActionBar();
    // Read before the command, so the check does not depend on the count the profile starts with.
    const int rounds = table().getTotalRound();
    send(81, GetParam().text);
    EXPECT_EQ(data().seatBets, GetParam().bets);
    EXPECT_EQ(table().getTotalRound(), rounds + GetParam().roundsAdded);
    for (int s = 0; s < 3; ++s) {
        const std::int64_t bet = GetParam().bets[static_cast<std::size_t>(s)];
        // The felt is compared only where a stake is expected and a chip set exists for the seat's
        // first hand.
        if (bet != 0 && chips().checkChipSet(s, 0)) {
            EXPECT_EQ(chips().readChipSet(s, 0)->getChipsMoney(), bet) << "the stake on the felt, seat " << s;
        }
    }
}

// A hand is counted only for a positive bet on the seat the user holds. The large numbers guard
// against narrowing: 4294967296 cut to 32 bits would be 0 and count no hand, and seat 4294967297
// would become seat 1 and take the bet. An amount past 64 bits is held at the largest value. A
// missing amount or a seat outside 0 to 2 records nothing.
INSTANTIATE_TEST_SUITE_P(
    Bets, RoundCommandBet,
    testing::Values(BetCase{"mine", kSeatedInOne, "1 500", {0, 500, 0}, 1},
                    BetCase{"mine_of_nothing", kSeatedInOne, "1 0", {0, 0, 0}, 0},
                    BetCase{"mine_negative", kSeatedInOne, "1 -100", {0, -100, 0}, 0},
                    BetCase{"another_seat", kSeatedInOne, "2 500", {0, 0, 500}, 0},
                    BetCase{"the_seat_left", kStoodUpFromOne, "1 500", {0, 500, 0}, 0},
                    BetCase{"beyond_32_bits", kSeatedInOne, "0 5000000000", {5000000000, 0, 0}, 0},
                    BetCase{"mine_beyond_32_bits", kSeatedInOne, "1 4294967296", {0, 4294967296, 0}, 1},
                    BetCase{"held_at_64_bits", kSeatedInOne, "2 99999999999999999999", {0, 0, INT64_MAX}, 0},
                    BetCase{"missing_amount", kSeatedInOne, "2", {0, 0, 0}, 0},
                    BetCase{"dealer_seat", kSeatedInOne, "3 500", {0, 0, 0}, 0},
                    BetCase{"negative_seat", kSeatedInOne, "-1 500", {0, 0, 0}, 0},
                    BetCase{"huge_seat", kSeatedInOne, "4294967297 500", {0, 0, 0}, 0}),
    [](const testing::TestParamInfo<BetCase>& test) { return std::string(test.param.name); });

TEST_F(RoundCommand, ABetWithoutTheActionBarIsNotRecorded)
{
    // The seat and text are those of the "mine" case above, so the missing bar is the only reason
    // the bet stays 0.
    seat(kSeatedInOne);
    send(81, "1 500");
    EXPECT_EQ(data().seatBets[1], 0);
}

// Expected money of seats 0 to 2 after one command; seats that must not be touched stay at 0.
struct MoneyCase {
    const char* name;
    std::vector<int> announcements;
    const char* text;
    std::array<std::int64_t, 3> money;
};

class RoundCommandMoney : public RoundCommand, public testing::WithParamInterface<MoneyCase> {};

TEST_P(RoundCommandMoney, SetsAnotherSeatsMoneyOnly)
{
    seat(GetParam().announcements);
    send(77, GetParam().text);
    // All three seats are read, so money written to the wrong one fails as well.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(data().getPlayerDataByPos(s)->getCMoney(), GetParam().money[static_cast<std::size_t>(s)])
            << "seat " << s;
}

// The user's own seat is skipped by this command, but once the user has stood up, seat 1 takes the
// amount like any other. Seats 3 and -7 lie outside the players' range and change nothing.
INSTANTIATE_TEST_SUITE_P(
    Money, RoundCommandMoney,
    testing::Values(MoneyCase{"another_seat", kSeatedInOne, "0 79500", {79500, 0, 0}},
                    MoneyCase{"mine", kSeatedInOne, "1 79500", {0, 0, 0}},
                    MoneyCase{"the_seat_left_has_a_new_owner", kStoodUpFromOne, "1 79500", {0, 79500, 0}},
                    MoneyCase{"all_64_bits", kSeatedInOne, "2 9223372036854775807", {0, 0, INT64_MAX}},
                    MoneyCase{"dealer", kSeatedInOne, "3 5", {0, 0, 0}},
                    MoneyCase{"far_seat", kSeatedInOne, "-7 5", {0, 0, 0}}),
    [](const testing::TestParamInfo<MoneyCase>& test) { return std::string(test.param.name); });

// wasClickDouble is the table's flag after the command, expected only when the user's current seat
// doubled.
struct DoubleCase {
    const char* name;
    std::vector<int> announcements;
    const char* text;
    std::int64_t betBefore;
    std::array<std::int64_t, 3> bets;
    bool wasClickDouble;
};

class RoundCommandDouble : public RoundCommand, public testing::WithParamInterface<DoubleCase> {};

TEST_P(RoundCommandDouble, DoublesTheSeatsBet)
{
    seat(GetParam().announcements);
    // Each seat starts with the same stake, so doubling the wrong seat, or more than one, shows in
    // the comparison.
    data().seatBets = {GetParam().betBefore, GetParam().betBefore, GetParam().betBefore};
    send(93, GetParam().text);
    EXPECT_EQ(data().seatBets, GetParam().bets);
    EXPECT_EQ(table().getWasClickDouble(), GetParam().wasClickDouble);
}

// This is 2^62, the smallest bet whose double no longer fits: twice it is 2^63, one more than
// INT64_MAX.
constexpr std::int64_t kHugeBet = INT64_MAX / 2 + 1;

// A double that would overflow is held at INT64_MAX instead of wrapping to a negative bet. Seat 3
// leaves the bets and the flag as they were.
INSTANTIATE_TEST_SUITE_P(
    Bets, RoundCommandDouble,
    testing::Values(
        DoubleCase{"mine", kSeatedInOne, "1", 500, {500, 1000, 500}, true},
        DoubleCase{"another_seat", kSeatedInOne, "0", 500, {1000, 500, 500}, false},
        DoubleCase{"the_seat_left", kStoodUpFromOne, "1", 500, {500, 1000, 500}, false},
        DoubleCase{"held_at_the_top", kSeatedInOne, "2", kHugeBet, {kHugeBet, kHugeBet, INT64_MAX}, false},
        DoubleCase{"outside_the_table", kSeatedInOne, "3", 500, {500, 500, 500}, false}),
    [](const testing::TestParamInfo<DoubleCase>& test) { return std::string(test.param.name); });

// ---- Round flags ----------------------------------------------------------------------------

TEST_F(RoundCommand, SplitAndSurrenderMarkTheirSeatUntilTheNextRound)
{
    seat(kSeatedInOne);
    send(91, "2");
    // Ends any hold the split has on the table, so that the next command is not kept waiting
    // behind it.
    table().busydone();
    send(94, "0");
    // Seat 7 here and seat -1 below have no flag, so the two arrays must show only the marks made
    // by the valid seats.
    send(91, "7");
    table().busydone();
    send(94, "-1");
    EXPECT_EQ(data().splitFlags, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(data().surrenderFlags, (std::array<bool, 3>{true, false, false}));
    // The new round clears both sets of flags at once. Without this, a split or surrender would
    // carry over into the next hand.
    send(80, "");
    EXPECT_EQ(data().splitFlags, (std::array<bool, 3>{}));
    EXPECT_EQ(data().surrenderFlags, (std::array<bool, 3>{}));
}

TEST_F(RoundCommand, AShuffleRecordsTheShoe)
{
    seat(kSeatedInOne);
    // The whole text is the number of cards; no JSON array is used here, unlike the deal start.
    send(83, "312");
    EXPECT_EQ(data().getTotalCardNumber(), 312);
}

TEST_F(RoundCommand, TheRoundEndClearsWhoseTurnItIs)
{
    seat(kSeatedInOne);
    // Without the bar the turn would not be recorded, and the test would not show that the round
    // end replaces 2 and 1 with -1.
    addActionBar();
    send(82, "2 1 15");
    send(96, "");
    EXPECT_EQ(table().getnowPlayerPos(), -1);
    EXPECT_EQ(table().getnowPlayerIdx(), -1);
}

TEST_F(RoundCommand, TheDealStartIsLoggedEvenUnparsable)
{
    seat(kSeatedInOne);
    // The cast to a reference throws if the analytics in use is not the recording kind, so the
    // test cannot go on with the wrong object.
    auto& analytics = dynamic_cast<engine::RecordingAnalytics&>(engine::getAnalytics());
    // Forgets the calls made while the table was opened, so that only the two deals are counted.
    analytics.clear();
    send(86, "not json");
    // Frees the table after the unreadable deal, in case it is still held, so the second deal can
    // play.
    table().busydone();
    send(86, "[300]");
    int starts = 0;
    for (const auto& call : analytics.calls())
        starts += call.text == "gamestart" ? 1 : 0;
    EXPECT_EQ(starts, 2);
}

// ---- The seat vacated (key 108) -------------------------------------------------------------

struct VacatedCase {
    // The "before" step puts the table into a special state and may be null. "bar" decides whether
    // the action bar exists, which the idle warning depends on.
    const char* name;
    std::vector<int> announcements;
    std::function<void(GameLayer&)> before;
    const char* text;
    bool bar;
    std::vector<std::string> posts;
    bool wasClickStandAfter;
};

class RoundCommandVacated : public RoundCommand, public testing::WithParamInterface<VacatedCase> {};

TEST_P(RoundCommandVacated, WarnsOnlyAnIdleUserOfTheSeatAnnounced)
{
    seat(GetParam().announcements);
    if (GetParam().bar) addActionBar();
    data().seatBets = {100, 200, 300};
    // Runs before the posts are cleared, so anything the setters post is not taken for the
    // command's work. An empty function must be skipped, as calling one throws.
    if (GetParam().before) GetParam().before(table());
    posts().clear();
    send(108, GetParam().text);
    // The marker is queued behind the command and plays only if the command let go of the table.
    sendMarker();
    EXPECT_EQ(described(), GetParam().posts);
    EXPECT_EQ(table().getWasClickStand(), GetParam().wasClickStandAfter);
    EXPECT_EQ(markersPlayed(), 1) << "released in every case";
    // Whose turn it is gets cleared in every case, even for another seat or one outside the table.
    EXPECT_EQ(table().getnowPlayerPos(), -1);
}

const std::string kIdleWarning = "NotifyShowLobbyDialog dialog 20 \"\"";

// The idle warning needs all of these: the user's current seat, the action bar, no request to
// stand, no earlier warning and no demand to pay. The sit buttons unlock whenever it is the user's
// seat, warned or not. For another seat, the seat already left or seat 5, nothing is posted and
// the stand request is kept.
INSTANTIATE_TEST_SUITE_P(
    Seats, RoundCommandVacated,
    testing::Values(
        VacatedCase{
            "idle_user", kSeatedInOne, nullptr, "1", true, {kIdleWarning, "NotifyOpenSitLock"}, false},
        VacatedCase{
            "idle_user_without_the_bar", kSeatedInOne, nullptr, "1", false, {"NotifyOpenSitLock"}, false},
        VacatedCase{"user_asked_to_stand",
                    kSeatedInOne,
                    [](GameLayer& layer) { layer.setWasClickStand(true); },
                    "1",
                    true,
                    {"NotifyOpenSitLock"},
                    false},
        VacatedCase{"warned_already",
                    kSeatedInOne,
                    [](GameLayer& layer) { layer.setIdleDialogShown(true); },
                    "1",
                    true,
                    {"NotifyOpenSitLock"},
                    false},
        VacatedCase{"needing_to_pay",
                    kSeatedInOne,
                    [](GameLayer& layer) { layer.setHadShowNeedPay(true); },
                    "1",
                    true,
                    {"NotifyOpenSitLock"},
                    false},
        VacatedCase{"changing_table",
                    kSeatedInOne,
                    [](GameLayer& layer) {
                        // Both flags are set because the stand request normally ends with this
                        // command; during a change of table it must survive, hence the final true.
                        layer.setIsReplaceRoomFlag(true);
                        layer.setWasClickStand(true);
                    },
                    "1",
                    true,
                    {"NotifyOpenSitLock"},
                    true},
        VacatedCase{"another_seat",
                    kSeatedInOne,
                    [](GameLayer& layer) { layer.setWasClickStand(true); },
                    "2",
                    true,
                    {},
                    true},
        VacatedCase{"the_seat_left_already", kStoodUpFromOne, nullptr, "1", true, {}, false},
        VacatedCase{"outside_the_table", kSeatedInOne, nullptr, "5", true, {}, false}),
    [](const testing::TestParamInfo<VacatedCase>& test) { return std::string(test.param.name); });

TEST_F(RoundCommand, TheIdleWarningShowsOnceUntilTheTableIsReset)
{
    seat(kSeatedInOne);
    addActionBar();
    send(108, "1");
    // The second announcement is silent because the first has marked the warning as shown. The
    // user still counts as sitting in seat 1, or the third one below could not warn again.
    send(108, "1");
    EXPECT_EQ(dialogs().size(), 1u);
    // The table reset clears the mark, which allows the second dialog.
    send(106, "");
    send(108, "1");
    EXPECT_EQ(dialogs().size(), 2u);
}

TEST_F(RoundCommand, AVacatedSeatLosesItsBet)
{
    seat(kSeatedInOne);
    data().seatBets = {100, 200, 300};
    // No action bar is added: clearing the bet does not depend on one. Seat 9 has no bet, and the
    // other stakes stay as they are.
    send(108, "2");
    send(108, "9");
    EXPECT_EQ(data().seatBets, (std::array<std::int64_t, 3>{100, 200, 0}));
}

// ---- Coaching tips ----------------------------------------------------------------------------

struct ClosingTipCase {
    // roundsBefore is the profile's count of hands before the table opens, used to show that the
    // outcome does not depend on it.
    const char* name;
    int roundsBefore;
    const char* text;
    GameTipsBtnType tip;
    /// The bubble's last line.
    const char* lastLine;
};

// The closing lines are written out in full, so a change in the displayed wording fails these
// cases.
constexpr const char* kHangOfItLine = "Looks like you've got the hang of it! Have fun!";
constexpr const char* kReceived300Line = "You receive 300 chips.";

class RoundCommandClosingTip : public RoundCommand, public testing::WithParamInterface<ClosingTipCase> {};

TEST_P(RoundCommandClosingTip, EndsCoachingAndShowsWhateverTheCount)
{
    // Set before seat() opens the table, so the table starts with this count. Both 3 and 40 must
    // end as 16, the count at which coaching is over.
    profile().setTotalRound(GetParam().roundsBefore);
    seat(kSeatedInOne);
    send(99, GetParam().text);
    EXPECT_EQ(table().getTotalRound(), 16);
    EXPECT_FALSE(table().isCoaching());
    // Stops here if no tip is shown, since the lines below dereference it; the check for empty
    // lines protects back() in the same way.
    ASSERT_NE(shownTip(), nullptr);
    EXPECT_EQ(shownTip()->getType(), GetParam().tip);
    ASSERT_FALSE(shownTip()->getLines().empty());
    EXPECT_EQ(shownTip()->getLines().back()->getString(), GetParam().lastLine);
}

// A reward above 0 selects the gift tip and names the amount with separators, 1234567 as
// 1,234,567. Zero and negative amounts select the plain ending.
INSTANTIATE_TEST_SUITE_P(
    Tips, RoundCommandClosingTip,
    testing::Values(ClosingTipCase{"nothing_won", 3, "0", GameTipsBtnType::IntroductionOver, kHangOfItLine},
                    ClosingTipCase{"a_reward", 3, "300", GameTipsBtnType::IntroductionGift, kReceived300Line},
                    ClosingTipCase{"after_the_free_hands", 40, "300", GameTipsBtnType::IntroductionGift,
                                   kReceived300Line},
                    ClosingTipCase{"a_large_reward", 3, "1234567", GameTipsBtnType::IntroductionGift,
                                   "You receive 1,234,567 chips."},
                    ClosingTipCase{"negative_reward", 3, "-5", GameTipsBtnType::IntroductionOver,
                                   kHangOfItLine}),
    [](const testing::TestParamInfo<ClosingTipCase>& test) { return std::string(test.param.name); });

// ---- Stand-ins ------------------------------------------------------------------------------------

struct StandInCase {
    // An empty call list means that the command must not reach the layer named.
    const char* name;
    Message message;
    /// "items", "chat" or "animation".
    const char* layer;
    std::vector<std::string> calls;
};

class RoundCommandStandIns : public RoundCommand, public testing::WithParamInterface<StandInCase> {};

TEST_P(RoundCommandStandIns, GetTheseCalls)
{
    seat(kSeatedInOne);
    send(GetParam().message.key, GetParam().message.text);
    const std::string layer = GetParam().layer;
    // The three layers have different types, so each is cast to a plain pointer to give the
    // conditional one type. Any name other than "items" or "chat" selects the animation player.
    const void* receiver = layer == "items"  ? static_cast<const void*>(table().getItemsLayer())
                           : layer == "chat" ? static_cast<const void*>(table().getGameMessageLayer())
                                             : static_cast<const void*>(table().getAnimationPlayer());
    EXPECT_EQ(standIns().callsOf(receiver), GetParam().calls);
}

// Writes a point in the form used in the recorded calls, so expected strings can be built from
// live positions.
std::string pointText(engine::Point point)
{
    std::ostringstream out;
    out << '(' << point.x << ", " << point.y << ')';
    return out.str();
}

// Seats may come as numbers or as text. Emoticon messages give the seat first, but the call takes
// the name first. Experience of 0 makes no call, and neither does a seat outside the table: 3 for
// experience, 4 for chat and motions. Unreadable text, or an object in place of an array, is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Commands, RoundCommandStandIns,
    testing::Values(
        StandInCase{"experience", {110, "2 30"}, "items", {"getExp(2 30)"}},
        StandInCase{"no_experience", {110, "2 0"}, "items", {}},
        StandInCase{"experience_outside_the_table", {110, "3 30"}, "items", {}},
        StandInCase{"level_up", {111, "0"}, "items", {"getLvUp(0)"}},
        StandInCase{"level_up_outside_the_table", {111, "-1"}, "items", {}},
        StandInCase{"reset", {106, ""}, "items", {"initItemLayer"}},
        StandInCase{"chat", {114, R"([2,"hello there"])"}, "chat", {"showMessage(2 hello there)"}},
        StandInCase{"chat_seat_as_text", {114, R"(["0","hi"])"}, "chat", {"showMessage(0 hi)"}},
        StandInCase{"chat_unparsable", {114, "hello"}, "chat", {}},
        StandInCase{"chat_outside_the_table", {114, R"([4,"hi"])"}, "chat", {}},
        StandInCase{"emoticon", {115, R"([1,"mood03"])"}, "animation", {"playEmoticon(mood03 1)"}},
        StandInCase{"emoticon_too", {116, R"([0,"bmood"])"}, "animation", {"playEmoticon(bmood 0)"}},
        StandInCase{"emoticon_object", {115, R"({"seat":1})"}, "animation", {}},
        StandInCase{"motion_outside_the_table", {117, R"(["0","kiss","4"])"}, "animation", {}},
        StandInCase{"motion_unparsable", {117, "0 kiss 1"}, "animation", {}}),
    [](const testing::TestParamInfo<StandInCase>& test) { return std::string(test.param.name); });

TEST_F(RoundCommand, AMotionFliesBetweenTheSeatsPoints)
{
    seat(kSeatedInOne);
    // The first seat is where the motion starts and the last is where it ends. The second message
    // uses seat 3, which motions accept although bets and money do not.
    send(117, R"(["2","rose",1])");
    send(117, R"(["0","kiss","3"])");
    // The points are asked of the players layer rather than written as numbers, so moving a seat
    // on screen does not break the test.
    EXPECT_EQ(standIns().callsOf(table().getAnimationPlayer()),
              (std::vector<std::string>{"playSuper(rose " + pointText(players().getPlayerPointByPos(2)) +
                                            " " + pointText(players().getPlayerPointByPos(1)) + ")",
                                        "playSuper(kiss " + pointText(players().getPlayerPointByPos(0)) +
                                            " " + pointText(players().getPlayerPointByPos(3)) + ")"}));
}

TEST_F(RoundCommand, ALevelUpSoundsOnlyAtALiveTable)
{
    seat(kSeatedInOne);
    send(111, "2");
    // At this stage the loading view has not been removed, so the level-up must stay silent.
    EXPECT_TRUE(effectsPlayed().empty());
    send(72, "[]");
    // Key 72 may leave the table busy, and the next level-up would then wait instead of playing.
    if (table().getIsBusy()) table().busydone();
    // Checks the condition that makes the table live; without it, a missing sound below would have
    // an unclear cause.
    ASSERT_TRUE(table().getRemovedLoadingView());
    send(111, "2");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Music/Effect/levelUp.mp3"});
}

TEST_F(RoundCommand, AnInsuranceWinOutsideTheTableReleasesAtOnce)
{
    seat(kSeatedInOne);
    // Seat -1 has nothing to show, so the handler must not leave the table busy: no animation
    // would come to end the wait and later commands would be stuck.
    send(89, "-1 500");
    EXPECT_FALSE(table().getIsBusy());
}

} // namespace

namespace {

// Sends one malformed or extreme text to the whole command table, where the suites above take
// chosen texts for chosen keys.
class RoundCommandHostileText : public RoundCommand, public testing::WithParamInterface<const char*> {};

TEST_P(RoundCommandHostileText, NeverBreaksAnyCommand)
{
    seat(kSeatedInOne);
    addActionBar();
    // Walks the real command table, so a command added later is covered without changing this
    // test.
    for (const TableCommand* row = TableCommands::begin(); row != TableCommands::end(); ++row) {
        if (row->key == 78) continue; // the freeze would hold everything after it
        send(row->key, GetParam());
        // Each command is released before the next, so one that waits for an animation cannot hide
        // the rest from the test.
        table().busydone();
    }
    // Lets time pass before the marker, so that delayed work started by the commands has its
    // chance to fail too.
    advance(7);
    sendMarker();
    EXPECT_EQ(markersPlayed(), 1) << "the engine still plays";
}

// The texts cover empty and blank input, broken JSON, valid JSON with wrong types or empty parts,
// and numbers out of range: -2147483649 is one below the 32-bit minimum and 99999999999999999999
// is beyond 64 bits. "4 2 15" has the right form for a turn, but its seat and hand are both too
// high.
INSTANTIATE_TEST_SUITE_P(Texts, RoundCommandHostileText,
                         testing::Values("", " ", "  1  2  ", "[", "null", "[null,null,null,null,null,null]",
                                         R"([[],[[]],[{}],-99999999999999999999,1e300,"x"])",
                                         R"(["",["","","","",""],[-1,-1],-1,-1,-1])",
                                         R"(["99",[1,2,3],[99999999999,-99999999999],3,1,-5])",
                                         "-2147483649 99999999999999999999 1", "4 2 15",
                                         "99999999999999999999999999999999999999 -1 -1",
                                         R"({"seat":1,"hand":0})"));

} // namespace
