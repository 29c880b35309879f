// What the automatic player reads of a round from the wire: the user's hands, the dealer's up card, the
// decision asked for and the printed round; hostile texts change nothing and break nothing.
#include "support/SessionTrace.h"

#include "host/desktop/RoundWatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Wire = std::vector<std::pair<int, std::string>>;

// Feeds a watcher with keyed texts in the order the server would send them, then checks what it
// remembers and what it prints. The texts build on each other: the seat (71) decides whose cards,
// turns and results count, the user's stake (81) makes the round one to follow, and 96 ends it. A
// test plays the player's part by calling answered after a request for a decision.
void play(desktop::RoundWatcher& watcher, const Wire& wire)
{
    for (const auto& [key, text] : wire)
        watcher.gameMessage(key, text);
}

// The user in the middle seat splits two eights against a nine, stands the first hand, hits the second.
const Wire kSplitRound{
    {71, "1"},
    {80, ""},
    {81, "0 500"},
    {81, "1 1000"},
    {84, R"(["48",["48"],[8,0],1,0,311])"},
    {85, R"(["29",["29"],[9,0],0,308])"},
    {84, R"(["38",["48","38"],[16,0],1,0,307])"},
    {84, R"(["2T",["2T","39"],[19,0],0,0,306])"},
    {86, "[304]"},
    {82, "1 0 15"},
};

TEST(RoundWatcher, FollowsTheUsersHandsAndTheDecisionAskedFor)
{
    testing_support::SessionTrace trace;
    desktop::RoundWatcher watcher(trace.out());
    play(watcher, kSplitRound);
    EXPECT_EQ(watcher.userSeat(), 1);
    EXPECT_TRUE(watcher.inRound());
    // A card is two characters and the second is its rank, so the dealer's "29" counts 9.
    EXPECT_EQ(watcher.dealerUpValue(), 9);
    // The two numbers after the totals are seat and hand: "2T" came with 0,0 and belongs to seat
    // 0, while "38" came with 1,0.
    EXPECT_EQ(watcher.hand(0).cards, (std::vector<std::string>{"48", "38"}))
        << "another seat's card is not ours";
    EXPECT_EQ(watcher.hand(0).largest, 16);
    ASSERT_TRUE(watcher.asked());
    EXPECT_EQ(watcher.asked()->hand, 0);
    // Answering clears the request and prints the decision with the hand as it stands now, so it
    // has to come before the next cards are played.
    watcher.answered("split");
    EXPECT_FALSE(watcher.asked());

    // The split turns one hand into two, and each following text carries its hand's full card
    // list: 8 J for hand 0 and 8 3 for hand 1.
    play(watcher, {{91, "1"},
                   {84, R"(["1J",["38","1J"],[18,0],1,0,303])"},
                   {84, R"(["23",["48","23"],[11,0],1,1,302])"},
                   {82, "1 0 15"}});
    watcher.answered("stand");
    play(watcher, {{92, "1 0"}, {82, "1 1 15"}});
    ASSERT_TRUE(watcher.asked());
    EXPECT_EQ(watcher.asked()->hand, 1);
    watcher.answered("hit");
    // Three results arrive, but the one for seat 0 is left out of the printed line and of the
    // money. The balance is the last number of the user's latest result, 250000.
    play(watcher, {{84, R"(["3T",["48","23","3T"],[21,0],1,1,301])"},
                   {85, R"(["4T",["29","4T"],[19,0],1,300])"},
                   {95, "0 0 lose 0 79500"},
                   {95, "1 0 lose 0 248000"},
                   {95, "1 1 win 2000 250000"},
                   {96, ""}});
    EXPECT_EQ(watcher.roundsPlayed(), 1);
    EXPECT_FALSE(watcher.inRound());
    EXPECT_EQ(watcher.money(), 250000);
    EXPECT_EQ(trace.text(), "round 1  stake 1000\n"
                            "round 1  hand 0 8 8 (16) against 9: split\n"
                            "round 1  hand 0 8 J (18) against 9: stand\n"
                            "round 1  hand 1 8 3 (11) against 9: hit\n"
                            "round 1  cards: you 8 J (18) and 8 3 T (21), dealer 9 T\n"
                            "round 1  result: hand 0 lose 0, hand 1 win 2000; money 250000\n");
}

TEST(RoundWatcher, ARoundWithoutTheUsersStakeIsNotCounted)
{
    testing_support::SessionTrace trace;
    desktop::RoundWatcher watcher(trace.out());
    // The user sits in seat 2, while the stake, the turn and the result all belong to seat 0. The
    // round's end therefore counts nothing and prints nothing.
    play(watcher, {{71, "2"}, {80, ""}, {81, "0 500"}, {82, "0 0 15"}, {95, "0 0 win 1000 80500"}, {96, ""}});
    EXPECT_EQ(watcher.roundsPlayed(), 0);
    EXPECT_FALSE(watcher.asked()) << "another seat's turn";
    EXPECT_EQ(trace.text(), "");
}

TEST(RoundWatcher, ANewSeatEndsTheRoundTheOldOneNeverSawEndUncounted)
{
    // The connection was lost mid-round: the next seat comes without that round's end.
    testing_support::SessionTrace trace;
    desktop::RoundWatcher watcher(trace.out());
    play(watcher, {{71, "1"}, {80, ""}, {81, "1 1000"}, {82, "1 0 15"}});
    ASSERT_TRUE(watcher.inRound());
    EXPECT_EQ(watcher.seatsTaken(), 1);
    // The -1 means no seat, so taking seat 1 again counts as a new seat although the number is the
    // same.
    play(watcher, {{71, "-1"}, {71, "1"}});
    EXPECT_FALSE(watcher.inRound()) << "free to bet at the new seat, the same number at another table";
    EXPECT_EQ(watcher.seatsTaken(), 2);
    EXPECT_FALSE(watcher.asked());
    // Going straight from seat 1 to seat 0 is a new seat as well, the third.
    play(watcher, {{71, "0"}, {80, ""}, {81, "0 1000"}});
    EXPECT_TRUE(watcher.inRound());
    play(watcher, {{71, "0"}});
    EXPECT_TRUE(watcher.inRound()) << "the same seat again is no new seat";
    EXPECT_EQ(watcher.seatsTaken(), 3);
    play(watcher, {{95, "0 0 win 2000 5000"}, {96, ""}});
    EXPECT_EQ(watcher.roundsPlayed(), 1);
    // The abandoned round was staked but not played to its end, so it counts here and not in
    // roundsPlayed.
    EXPECT_EQ(watcher.roundsStaked(), 2);
}

TEST(RoundWatcher, HostileTextsOnEveryKeyItReadsLeaveItAsItWas)
{
    // The table mixes broken JSON, JSON of the wrong shape, hand numbers out of range (99 and -1),
    // a number too large for 32 bits, and 3000 nested brackets that would strain a recursive
    // parser.
    const std::vector<std::string> hostile{"",
                                           "x",
                                           "[",
                                           "{}",
                                           "[1,2]",
                                           "-1",
                                           "99999999999",
                                           "1 99 15",
                                           "1 -1 15",
                                           R"(["",[],[],1,7])",
                                           "[null]",
                                           R"([1,[1],["a"],"1",0])",
                                           std::string(3000, '[')};
    testing_support::SessionTrace trace;
    desktop::RoundWatcher watcher(trace.out());
    // The user is seated and has staked first, so a text wrongly accepted would have a round to
    // change.
    play(watcher, {{71, "1"}, {80, ""}, {81, "1 1000"}});
    for (int key : {81, 82, 84, 85, 91, 95, 140})
        for (const std::string& text : hostile)
            watcher.gameMessage(key, text);
    EXPECT_FALSE(watcher.asked());
    EXPECT_TRUE(watcher.hand(0).cards.empty());
    EXPECT_TRUE(watcher.hand(1).cards.empty());
    EXPECT_EQ(watcher.dealerUpValue(), 0);
    // The value needs more than 32 bits. Texts later in the table, such as "1 99 15", do not
    // replace it.
    EXPECT_EQ(watcher.money(), 99999999999) << "only the one money text moved it";
    EXPECT_EQ(watcher.roundsPlayed(), 0);
    // The seat key is tried last and apart, because "-1" is a valid text for it and would change
    // whose messages count. Only the range of the seat is checked here.
    for (const std::string& text : hostile) {
        watcher.gameMessage(71, text);
        EXPECT_GE(watcher.userSeat(), -1) << text;
        EXPECT_LE(watcher.userSeat(), 2) << text;
    }
}

TEST(RoundWatcher, CardValuesAndNames)
{
    // The first character does not add to the value: "21" is an ace and counts 1, while ten and
    // king count 10.
    EXPECT_EQ(desktop::cardValue("21"), 1);
    EXPECT_EQ(desktop::cardValue("3T"), 10);
    EXPECT_EQ(desktop::cardValue("4K"), 10);
    EXPECT_EQ(desktop::cardValue("17"), 7);
    // The leading dash decides, although the second character alone would read as an ace.
    EXPECT_EQ(desktop::cardValue("-1"), 0) << "face down";
    EXPECT_EQ(desktop::cardValue(""), 0);
    EXPECT_EQ(desktop::cardValue("1X"), 0);
    EXPECT_EQ(desktop::rankName("2Q"), "Q");
    EXPECT_EQ(desktop::rankName("31"), "A");
    // With no second character there is no rank to name, so a question mark stands in.
    EXPECT_EQ(desktop::rankName("3"), "?");
}

} // namespace
