// The table snapshot as the engine plays it: each hand's cards, plate and mark, each seat's word,
// bet and stakes, the dealer's cards, the shoe, and snapshots that are broken or arrive on a full table.
#include "TableEngineTestSupport.h"

#include "engine/render/Sprite.h"
#include "table/ChipsLayer.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"
#include "table/PokerCard.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ResultSet.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using table_engine_test::EngineTable;
using test_support::PrintTo;

/// The user watches from seat 1 and has just come to the table.
class Snapshot : public EngineTable {
protected:
    void SetUp() override
    {
        EngineTable::SetUp();
        openTable(1);
    }

    /// The codes of a hand's cards in their order; "" for a face-down card.
    std::vector<std::string> cardsOf(int seat, int hand)
    {
        // The cards are gathered with their index in the hand and sorted by it, so the result does
        // not depend on the order in which the layer keeps them. A face-down card still takes its
        // place in the list, as "".
        std::vector<std::pair<int, std::string>> found;
        for (PokerCard* card : pokers().cards())
            if (card->getPlayerPos() == seat && card->getCardSet() == hand)
                found.emplace_back(card->getCardIndex(), card->getGameColor());
        std::sort(found.begin(), found.end());
        std::vector<std::string> codes;
        for (const auto& [index, code] : found)
            codes.push_back(code);
        return codes;
    }

    /// The hand's plate text; "" without a plate.
    std::string plateOf(int seat, int hand)
    {
        // A hand without a plate and a hand whose plate has an empty text both give "", so a case
        // that expects "" accepts either.
        const ScoreSet* plate = scores().readScoreSetByInfo(seat, hand, false);
        return plate ? plate->getScoreText() : std::string();
    }

    /// The hand stakes of a seat as (hand, amount), in drawing order.
    std::vector<std::pair<int, std::int64_t>> stakesOf(int seat)
    {
        // The stakes are not sorted here: a split seat matches {{0, 200}, {1, 200}} only when the
        // set of hand 0 stands before that of hand 1 in the layer.
        std::vector<std::pair<int, std::int64_t>> stakes;
        for (ChipSet* set : chips().chipSets())
            if (set->getPlayerPos() == seat) stakes.emplace_back(set->getChipsSetIdx(), set->getChipsMoney());
        return stakes;
    }

    /// The frame of the word over a seat's box; "" while none shows.
    std::string seatWordOf(int seat)
    {
        const Player* box = players().getPlayerByPos(seat);
        // A missing box, a box without a word and a hidden word all end as "". A word sprite that
        // is kept but made invisible therefore counts as no word.
        const engine::Sprite* word = box ? box->getActionWordSprite() : nullptr;
        return word && word->isVisible() ? word->displayFrameName() : std::string();
    }
};

// The seat's text goes in as it stands, so a case may hold any JSON value there. The dealer is
// null, which leaves the seat's own cards as the only ones a snapshot from here can bring.
std::string snapshotOfSeat(const std::string& seat)
{
    return R"({"maxcardnum":312,"cardnum":"281","players":[)" + seat + R"(],"dealer":null})";
}

// ---- One hand ------------------------------------------------------------------------------------

struct MarkShown {
    ResultSet::ResultType type;
    // True for whatever gives money back, so a surrender and a push count as wins here; a lost and
    // a bust hand are false.
    bool isWin;
    std::int64_t money;
};

struct HandCase {
    const char* name;
    // The bet of the whole seat entry, from which the mark's money is worked out; the hand itself
    // carries no amount.
    std::int64_t bet;
    // The raw JSON of the first element of "cardset". It need not be an object: null and a bare
    // array of codes are also tried, and both show no cards, no plate and no mark.
    std::string hand;
    // The codes expected on the table, which may differ from those sent: null, "", "-1" and "3"
    // all lie face down and read as "", and the number 21 reads as "21". A "cardlist" that is a
    // text instead of an array gives no cards.
    std::vector<std::string> cards;
    // The plate comes from the "score" sent and is not added up from the cards: [12] shows "12"
    // with no card at all. A second total above zero is a soft hand with the smaller one first, so
    // [17,7] reads "7/17", while [19,0] reads "19". An empty or misshapen score gives no plate.
    std::string plate;
    // Empty when the hand is still in play, which the message says with a state of "" or null. An
    // object with no "state" member is different: it counts as lost, and so does a state word that
    // is not known.
    std::optional<MarkShown> mark;
};

class SnapshotHand : public Snapshot, public testing::WithParamInterface<HandCase> {};

TEST_P(SnapshotHand, ShowsItsCardsPlateAndMark)
{
    // The hand is the only element of "cardset", so it is hand 0, and seat 2 is not the user's own
    // seat.
    const std::string seat =
        R"({"pos":2,"bet":)" + std::to_string(GetParam().bet) + R"(,"cardset":[)" + GetParam().hand + "]}";
    send(97, snapshotOfSeat(seat).c_str());
    EXPECT_EQ(cardsOf(2, 0), GetParam().cards);
    EXPECT_EQ(plateOf(2, 0), GetParam().plate);
    const ResultSet* mark = results().readResultSetByPos(2, 0);
    // Stops the test when just one of the two is there. Past the return below both exist, so
    // reading the mark and the expected values is sound.
    ASSERT_EQ(mark != nullptr, GetParam().mark.has_value());
    if (!mark) return;
    EXPECT_EQ(mark->getResultType(), GetParam().mark->type);
    EXPECT_EQ(mark->getIsWin(), GetParam().mark->isWin);
    EXPECT_EQ(mark->getMoney(), GetParam().mark->money)
        << "a loss shows the bet, anything else what came back";
}

const std::vector<std::string> kTwoCards{"2T", "39"};

// A hand of 10 + 9 = 19 with the given state word. The cards stay the same for "blackjack", "777"
// or "5dragon", which shows that the word alone picks the mark and that the cards are not checked
// against it.
std::string settled(const char* state)
{
    return std::string(R"({"score":[19,0],"cardlist":["2T","39"],"stand":1,"state":")") + state + "\"}";
}

// Thirty cards, more than the 22 that the table is expected to lay out; the rest of the list is
// dropped and the hand still shows.
std::string longList()
{
    std::string list = R"({"cardlist":[)";
    for (int i = 0; i < 30; ++i)
        list += std::string(i ? "," : "") + "\"21\"";
    return list + R"(],"state":""})";
}

// What comes back is worked out in whole numbers, rounded down. Of a bet of 500 a surrender
// returns 250, a push 500, a win 1000 and a blackjack 1250. Of 101 a blackjack returns 252 (from
// 252.5) and a surrender 50 (from 50.5). For a bet of 9000000000000000000 two and a half times the
// amount does not fit in 64 bits, so the money stops at INT64_MAX instead of wrapping to a
// negative number.
INSTANTIATE_TEST_SUITE_P(
    Hands, SnapshotHand,
    testing::Values(
        HandCase{"in_play", 500, settled(""), kTwoCards, "19", std::nullopt},
        HandCase{"soft_total",
                 500,
                 R"({"score":[17,7],"cardlist":["11","26"],"state":""})",
                 {"11", "26"},
                 "7/17",
                 std::nullopt},
        HandCase{"without_a_state_is_lost", 500, R"({"score":[19,0],"cardlist":["2T","39"]})", kTwoCards,
                 "19", MarkShown{ResultSet::kLose, false, 500}},
        HandCase{"lose", 500, settled("lose"), kTwoCards, "19", MarkShown{ResultSet::kLose, false, 500}},
        HandCase{"bust", 500, settled("bust"), kTwoCards, "19", MarkShown{ResultSet::kBust, false, 500}},
        HandCase{"surrender", 500, settled("surrender"), kTwoCards, "19",
                 MarkShown{ResultSet::kSurrender, true, 250}},
        HandCase{"push", 500, settled("push"), kTwoCards, "19", MarkShown{ResultSet::kPush, true, 500}},
        HandCase{"win", 500, settled("win"), kTwoCards, "19", MarkShown{ResultSet::kWin, true, 1000}},
        HandCase{"blackjack", 500, settled("blackjack"), kTwoCards, "19",
                 MarkShown{ResultSet::kBlackjack, true, 1250}},
        HandCase{"blackjack_of_an_odd_bet", 101, settled("blackjack"), kTwoCards, "19",
                 MarkShown{ResultSet::kBlackjack, true, 252}},
        HandCase{"surrender_of_an_odd_bet", 101, settled("surrender"), kTwoCards, "19",
                 MarkShown{ResultSet::kSurrender, true, 50}},
        HandCase{"five_dragon", 500, settled("5dragon"), kTwoCards, "19",
                 MarkShown{ResultSet::kFiveDragon, true, 1000}},
        HandCase{"triple_seven", 500, settled("777"), kTwoCards, "19",
                 MarkShown{ResultSet::kTripleSeven, true, 1000}},
        HandCase{"flush_straight", 500, settled("flush_straight"), kTwoCards, "19",
                 MarkShown{ResultSet::kFlushStraight, true, 1000}},
        HandCase{"unknown_word_is_lost", 500, settled("jackpot"), kTwoCards, "19",
                 MarkShown{ResultSet::kLose, false, 500}},
        HandCase{"blackjack_held_at_64_bits", 9000000000000000000, settled("blackjack"), kTwoCards, "19",
                 MarkShown{ResultSet::kBlackjack, true, INT64_MAX}},
        HandCase{
            "state_null_is_in_play", 500, R"({"cardlist":["2T"],"state":null})", {"2T"}, "", std::nullopt},
        HandCase{"null_card_face_down",
                 500,
                 R"({"cardlist":["2T",null],"state":""})",
                 {"2T", ""},
                 "",
                 std::nullopt},
        HandCase{"hidden_cards_face_down",
                 500,
                 R"({"cardlist":["","-1","3"],"state":""})",
                 {"", "", ""},
                 "",
                 std::nullopt},
        HandCase{"card_code_as_a_number", 500, R"({"cardlist":[21],"state":""})", {"21"}, "", std::nullopt},
        HandCase{
            "empty_score", 500, R"({"score":[],"cardlist":["2T"],"state":""})", {"2T"}, "", std::nullopt},
        HandCase{"score_of_one_total", 500, R"({"score":[12],"state":""})", {}, "12", std::nullopt},
        HandCase{"score_not_a_pair", 500, R"({"score":19,"cardlist":"2T","state":""})", {}, "", std::nullopt},
        HandCase{"a_list_longer_than_any_hand", 500, longList(), std::vector<std::string>(22, "21"), "",
                 std::nullopt},
        HandCase{"null_hand", 500, "null", {}, "", std::nullopt},
        HandCase{"hand_not_an_object", 500, R"(["2T","39"])", {}, "", std::nullopt}),
    [](const testing::TestParamInfo<HandCase>& test) { return std::string(test.param.name); });

// The hand number is the element's place in "cardset": the null in front is not skipped over, so
// "48" belongs to hand 1 and hand 0 stays empty.
TEST_F(Snapshot, ASecondHandIsTheSecondElementAndAThirdIsNone)
{
    send(97,
         snapshotOfSeat(R"({"pos":0,"split":1,"bet":100,"cardset":[null,{"cardlist":["48"],"state":"win"},)"
                        R"({"cardlist":["4K"],"state":"win"}]})")
             .c_str());
    EXPECT_TRUE(cardsOf(0, 0).empty());
    EXPECT_EQ(cardsOf(0, 1), std::vector<std::string>{"48"});
    // Counts the cards of the whole table, so the third element's "4K" cannot have landed on
    // another hand or seat unnoticed.
    EXPECT_EQ(pokers().cards().size(), 1u);
    ASSERT_NE(results().readResultSetByPos(0, 1), nullptr);
    // The seat's bet of 100 applies to the second hand too, and a win returns it twice over.
    EXPECT_EQ(results().readResultSetByPos(0, 1)->getMoney(), 200);
    EXPECT_EQ(results().getContainer()->getChildrenCount(), 1u);
}

// ---- One seat ------------------------------------------------------------------------------------

struct SeatCase {
    const char* name;
    /// A stake already on the felt before the snapshot: the bet message's text, or null.
    const char* stakeBefore;
    // The raw JSON of the seat's entry. Numbers may come as texts, as in "pos":"1". An entry
    // without "pos" belongs to seat 0, so a missing number does not make the entry invalid.
    std::string seat;
    int seatNumber;
    // Follows "double", "surrender" and "split" when they equal 1, as a number or as the text "1".
    // Other values such as 2 or "yes" leave the word out.
    std::string word;
    // The flag goes with the split word, not with the "split" field alone: when "double" is set as
    // well, the double wins, the word is the double's and the flag stays false. The seat still
    // gets two stakes in that case.
    bool split;
    // Recorded just as sent, even when no stake is drawn for it: a bet of -5 is kept as -5. A bet
    // of 5000000000 checks that the amount is not cut to 32 bits on the way.
    std::int64_t bet;
    // A bet above zero is laid once, or once for each of the two hands after a split. A stake
    // already on the felt is left alone: with 500 there and a bet of 800 sent, the seat's bet
    // becomes 800 but the chips stay at 500, and no second stake is added for a split. A stake of
    // zero does not count as there and is filled with the 800.
    std::vector<std::pair<int, std::int64_t>> stakes;
};

class SnapshotSeat : public Snapshot, public testing::WithParamInterface<SeatCase> {};

TEST_P(SnapshotSeat, ShowsItsWordBetAndStakes)
{
    if (GetParam().stakeBefore) {
        // The bar goes in before the bet message is played, as in the other tests here that send
        // one. The cases without an earlier stake run without a bar.
        addActionBar();
        send(81, GetParam().stakeBefore);
    }
    send(97, snapshotOfSeat(GetParam().seat).c_str());
    const int seat = GetParam().seatNumber;
    const auto index = static_cast<std::size_t>(seat);
    EXPECT_EQ(seatWordOf(seat), GetParam().word);
    EXPECT_EQ(data().splitFlags[index], GetParam().split);
    EXPECT_FALSE(data().surrenderFlags[index]) << "a surrender seen late settles as a hand";
    EXPECT_EQ(data().seatBets[index], GetParam().bet);
    EXPECT_EQ(stakesOf(seat), GetParam().stakes);
    // Leaves out the split that finds a stake already there, since it has no second set to read,
    // and the doubled split, whose flag is false.
    if (GetParam().split && GetParam().stakes.size() == 2) {
        EXPECT_EQ(chips().readChipSet(seat, 0)->getPosition(), chips().getChipPosition(seat, 0));
        EXPECT_EQ(chips().readChipSet(seat, 1)->getPosition(), chips().getChipPosition(seat, 1));
        // Without this the two checks above would also pass if both hands had the same place.
        EXPECT_NE(chips().getChipPosition(seat, 0), chips().getChipPosition(seat, 1))
            << "at the split places";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seats, SnapshotSeat,
    testing::Values(
        SeatCase{"plain", nullptr, R"({"pos":0,"bet":500})", 0, "", false, 500, {{0, 500}}},
        SeatCase{"double",
                 nullptr,
                 R"({"pos":0,"double":1,"bet":1000})",
                 0,
                 "ani_word_double.png",
                 false,
                 1000,
                 {{0, 1000}}},
        SeatCase{"surrender",
                 nullptr,
                 R"({"pos":2,"surrender":1,"bet":500})",
                 2,
                 "ani_word_surrend.png",
                 false,
                 500,
                 {{0, 500}}},
        SeatCase{"split",
                 nullptr,
                 R"({"pos":1,"split":1,"bet":200})",
                 1,
                 "ani_word_split.png",
                 true,
                 200,
                 {{0, 200}, {1, 200}}},
        SeatCase{"double_before_split",
                 nullptr,
                 R"({"pos":1,"double":1,"split":1,"bet":200})",
                 1,
                 "ani_word_double.png",
                 false,
                 200,
                 {{0, 200}, {1, 200}}},
        SeatCase{"a_stake_already_there", "0 500", R"({"pos":0,"bet":800})", 0, "", false, 800, {{0, 500}}},
        SeatCase{"split_with_a_stake_already_there",
                 "1 200",
                 R"({"pos":1,"split":1,"bet":200})",
                 1,
                 "ani_word_split.png",
                 true,
                 200,
                 {{0, 200}}},
        SeatCase{"an_empty_stake_there", "0 0", R"({"pos":0,"bet":800})", 0, "", false, 800, {{0, 800}}},
        SeatCase{"no_bet", nullptr, R"({"pos":2,"bet":0})", 2, "", false, 0, {}},
        SeatCase{"negative_bet",
                 nullptr,
                 R"({"pos":2,"split":1,"bet":-5})",
                 2,
                 "ani_word_split.png",
                 true,
                 -5,
                 {}},
        SeatCase{"fields_as_texts",
                 nullptr,
                 R"({"pos":"1","split":"1","bet":"1000"})",
                 1,
                 "ani_word_split.png",
                 true,
                 1000,
                 {{0, 1000}, {1, 1000}}},
        SeatCase{"bet_beyond_32_bits",
                 nullptr,
                 R"({"pos":2,"bet":5000000000})",
                 2,
                 "",
                 false,
                 5000000000,
                 {{0, 5000000000}}},
        SeatCase{"without_a_seat_number_is_seat_0", nullptr, R"({"bet":300})", 0, "", false, 300, {{0, 300}}},
        SeatCase{"flags_other_than_1",
                 nullptr,
                 R"({"pos":0,"double":2,"surrender":"yes","bet":300})",
                 0,
                 "",
                 false,
                 300,
                 {{0, 300}}}),
    [](const testing::TestParamInfo<SeatCase>& test) { return std::string(test.param.name); });

// ---- The dealer and the shoe ---------------------------------------------------------------------

struct DealerCase {
    const char* name;
    std::string dealer;
    // A single card is followed by a face-down one, so ["29"] and ["29",null] show the same two. A
    // list that already has two cards gets no extra one, and an empty or missing list gives none
    // at all.
    std::vector<std::string> cards;
    // A total of zero gives no plate rather than "0".
    std::string plate;
};

class SnapshotDealer : public Snapshot, public testing::WithParamInterface<DealerCase> {};

TEST_P(SnapshotDealer, ShowsTheDealersCards)
{
    send(97, (R"({"players":[],"dealer":)" + GetParam().dealer + "}").c_str());
    // The dealer's cards and plate are kept under seat 3, hand 0, one past the players' seats 0 to
    // 2.
    EXPECT_EQ(cardsOf(3, 0), GetParam().cards);
    EXPECT_EQ(plateOf(3, 0), GetParam().plate);
}

INSTANTIATE_TEST_SUITE_P(
    Dealer, SnapshotDealer,
    testing::Values(
        DealerCase{"one_card_and_the_face_down_one", R"({"score":[9,0],"cardlist":["29"]})", {"29", ""}, "9"},
        DealerCase{"both_cards", R"({"score":[19,0],"cardlist":["29","4T"]})", {"29", "4T"}, "19"},
        DealerCase{"soft_total", R"({"score":[17,7],"cardlist":["21","36"]})", {"21", "36"}, "7/17"},
        DealerCase{"a_null_card", R"({"score":[9,0],"cardlist":["29",null]})", {"29", ""}, "9"},
        DealerCase{"no_total", R"({"score":[0,0],"cardlist":[]})", {}, ""},
        DealerCase{"no_members", "{}", {}, ""}, DealerCase{"null", "null", {}, ""},
        DealerCase{"not_an_object", R"(["29"])", {}, ""}),
    [](const testing::TestParamInfo<DealerCase>& test) { return std::string(test.param.name); });

TEST_F(Snapshot, RecordsTheShoeAndPostsItsCountAsSent)
{
    // Drops what was posted while the table opened, so that the list below holds the snapshot's
    // post alone.
    posts().clear();
    send(97, R"({"maxcardnum":312,"cardnum":"2810"})");
    EXPECT_EQ(data().getTotalCardNumber(), 312);
    // The count is passed on as text without a check against the shoe: 2810 is more than the 312
    // cards recorded above and still goes out unchanged.
    EXPECT_EQ(postedTexts("NotifyLeftCardString"), std::vector<std::string>{"2810"});
    EXPECT_TRUE(table().getHadRecieveSnapShot());
}

// ---- A broken snapshot ---------------------------------------------------------------------------

class SnapshotBroken : public Snapshot, public testing::WithParamInterface<const char*> {};

TEST_P(SnapshotBroken, ChangesNothingAndTheEngineGoesOn)
{
    // A value the snapshot would have to overwrite, so that even a change to zero would show.
    data().setTotalCardNumber(100);
    posts().clear();
    send(97, GetParam());
    // The marker is played only if the broken message has let the engine go; one left holding
    // would keep it in the queue.
    sendMarker();
    EXPECT_EQ(markersPlayed(), 1);
    EXPECT_FALSE(table().getHadRecieveSnapShot());
    EXPECT_EQ(data().getTotalCardNumber(), 100);
    EXPECT_EQ(posts().count("NotifyLeftCardString"), 0u);
    EXPECT_TRUE(pokers().cards().empty());
}

// Two kinds of text: those that do not parse, such as the empty one and the cut-off objects, and
// those that parse but are not an object at the top. Both must leave the table as it was.
INSTANTIATE_TEST_SUITE_P(Texts, SnapshotBroken,
                         testing::Values("", "null", "{", R"({"players":[)", "[]", R"([{"pos":0}])", "5",
                                         R"("text")", "true"));

class SnapshotMisshapen : public Snapshot, public testing::WithParamInterface<const char*> {};

TEST_P(SnapshotMisshapen, SkipsWhatItCannotReadAndTheTablePlaysOn)
{
    send(97, GetParam());
    // Here the top of the message is an object, and that is enough for it to count as received,
    // even when it is "{}" or nothing inside can be read.
    EXPECT_TRUE(table().getHadRecieveSnapShot());
    sendMarker();
    EXPECT_EQ(markersPlayed(), 1);
    addActionBar();
    // A short round on seat 1, which none of the misshapen texts names: a bet of 1000 and one
    // card. It shows that the table still takes commands, and not merely that the snapshot did not
    // crash.
    send(80, "");
    send(81, "1 1000");
    send(84, R"(["2T",["2T"],[10,0],1,0,300])");
    advance(1);
    EXPECT_EQ(cardsOf(1, 0), std::vector<std::string>{"2T"});
    EXPECT_EQ(stakesOf(1), (std::vector<std::pair<int, std::int64_t>>{{0, 1000}}));
    EXPECT_FALSE(table().getIsBusy());
}

// The numbers are picked to break a careless conversion. 4294967296 is 2 to the 32nd and would
// become seat 0 if cut to 32 bits; 99999999999999999999 is beyond 64 bits, and 1e300 is beyond any
// integer type. Other texts put an object where an array belongs, or the reverse.
INSTANTIATE_TEST_SUITE_P(
    Texts, SnapshotMisshapen,
    testing::Values(
        "{}", R"({"players":null,"dealer":null})", R"({"players":{"pos":0},"dealer":5})",
        R"({"players":[null,5,"x",[],{"pos":9,"bet":100},{"pos":-1,"bet":100},{"pos":3,"bet":100}]})",
        R"({"players":[{"pos":0,"cardset":{"cardlist":["2T"]}}]})",
        R"({"players":[{"pos":0,"cardset":[5,"x",[],{"cardlist":[[],{},true,1e300]}]}]})",
        R"({"players":[{"pos":4294967296,"bet":1}],"maxcardnum":1e300,"cardnum":[1]})",
        R"({"players":[{"pos":0,"bet":99999999999999999999,"cardset":[{"score":[1e300,-1e300]}]}]})",
        R"({"dealer":{"score":"19","cardlist":{"0":"29"}}})",
        R"({"dealer":{"score":[21,11],"cardlist":[null]}})"));

// Seat 3 matters most: cards are stored by seat number and 3 is the dealer's, so a player entry
// taken for it would put cards in the dealer's hand. Seat -1 would index in front of the three
// seat bets.
TEST_F(Snapshot, SeatsOutsideTheTableAreSkipped)
{
    send(97, R"({"players":[{"pos":3,"bet":100,"cardset":[{"cardlist":["2T"],"state":"win"}]},)"
             R"({"pos":-1,"bet":100,"cardset":[{"cardlist":["2T"]}]}]})");
    EXPECT_TRUE(pokers().cards().empty());
    EXPECT_TRUE(chips().chipSets().empty());
    EXPECT_EQ(results().getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(data().seatBets, (std::array<std::int64_t, 3>{}));
}

// ---- A snapshot, then the rest of the round ------------------------------------------------------

TEST_F(Snapshot, TheRoundPlaysOnFromItAndTheNextRoundStartsClean)
{
    addActionBar();
    send(97, R"({"maxcardnum":312,"cardnum":"281","players":[)"
             R"({"pos":0,"double":0,"surrender":0,"split":0,"bet":500,"cardset":[)"
             R"({"score":[19,0],"cardlist":["2T","39"],"stand":1,"state":""}]},)"
             R"({"pos":2,"double":0,"surrender":0,"split":1,"bet":1000,"cardset":[)"
             R"({"score":[18,0],"cardlist":["38","1J"],"stand":1,"state":""},)"
             R"({"score":[11,0],"cardlist":["48","23"],"stand":0,"state":""}]}],)"
             R"("dealer":{"score":[9,0],"cardlist":["29"]}})");
    EXPECT_EQ(cardsOf(3, 0), (std::vector<std::string>{"29", ""}));
    // The rest of the round the snapshot broke into. Seat 2's second hand stands at 11 and draws a
    // ten for 21, the dealer goes from 9 to 19 with "4T", and then the three hands are settled one
    // by one.
    const std::vector<std::pair<SocketKey, const char*>> rest = {
        {82, "2 1 9"},
        {84, R"(["3T",["48","23","3T"],[21,0],2,1,280])"},
        {92, "2 1"},
        {85, R"(["4T",["29","4T"],[19,0],1,280])"},
        {95, "0 0 push 500 80000"},
        {95, "2 0 lose 0 118000"},
        {95, "2 1 win 2000 120000"},
    };
    for (const auto& [key, text] : rest) {
        send(key, text);
        // Waits for each command to finish before the next is sent, so each one starts from the
        // table that the last one left.
        framesUntilReleased();
    }
    EXPECT_EQ(cardsOf(3, 0), (std::vector<std::string>{"29", "4T"})) << "the face-down card turned";
    // The dealt card comes last, so its index carries on after the two that the snapshot laid. Had
    // dealing started again from 0, the sorted list would come out in another order.
    EXPECT_EQ(cardsOf(2, 1), (std::vector<std::string>{"48", "23", "3T"}));
    send(96, "");
    advance(5);
    const std::vector<std::string> sent = sentLines();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ST_HD end_ok"), 1);
    EXPECT_TRUE(pokers().cards().empty());

    send(80, "");
    send(81, "0 500");
    send(84, R"(["2T",["2T"],[10,0],0,0,300])");
    advance(1);
    // Seat 2 was split by the snapshot. A flag left over would carry that split into a round in
    // which the seat does not even bet.
    EXPECT_FALSE(data().splitFlags[2]);
    EXPECT_EQ(cardsOf(0, 0), std::vector<std::string>{"2T"});
    EXPECT_EQ(results().getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(stakesOf(0), (std::vector<std::pair<int, std::int64_t>>{{0, 500}}));
    EXPECT_TRUE(stakesOf(2).empty());
}

} // namespace
