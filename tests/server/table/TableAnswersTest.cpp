// Every decision is answered, no round waits for ever, a newcomer sees the
// round in play, and a seed deals the same rounds again.
#include "TableTestSupport.h"

#include <gtest/gtest.h>

namespace server::tabletesting {
namespace {

// These are client ids, not seats; the seat a client gets shows up in the lines sent.
constexpr ClientId kAliceAnswer = 21;
constexpr ClientId kBobAnswer = 22;
constexpr ClientId kCarolAnswer = 23;

using AnswerLines = std::vector<std::string>;

/// Alice in seat 0 (1,000 on 3T 14 = 14), Bob in seat 1 (500 on 2T 39 = 19),
/// Carol watching; the dealer shows 29. Returns at Alice's first decision.
class TableDecisionTest : public TableTest {
protected:
    // Leaves the table with Alice's turn open and 15 seconds on it. It calls makeTable itself, so
    // whatever table a test had before is replaced. With the default money she has 249000 left
    // after her stake.
    void playToAlicesTurn(std::int64_t aliceMoney = 250000)
    {
        makeTable();
        table->enter(player(kAliceAnswer, "alice01@an", "Alice", aliceMoney, "f"));
        table->enter(player(kBobAnswer, "bob77@an", "Bob", 80000));
        table->command(kAliceAnswer, "ST_HD set_bet 1000");
        table->command(kBobAnswer, "ST_HD set_bet 500");
        // The deal goes round twice: Alice, Bob, dealer's up card, then Alice, Bob, hole card. The
        // 4T is therefore the dealer's hidden card, and the 26 waits for the first hit.
        stack({"3T", "2T", "29", "14", "39", "4T", "26"});
        // One second is the pause before a round starts. The cards then wait for deal_ok from each
        // client, so both must answer before the turn opens.
        table->advance(1);
        commands(kAliceAnswer, {"ST_HD deal_ok"});
        commands(kBobAnswer, {"ST_HD deal_ok"});
        // Drops what was sent so far, so a test reads only the answers to its own commands.
        skipSent();
    }
};

TEST_F(TableDecisionTest, OutOfTurnAndInvalidDecisionsAreAnsweredWithTheOpenTurn)
{
    makeTable();
    table->enter(player(kAliceAnswer, "alice01@an", "Alice", 250000, "f"));
    skipSent();
    table->command(kAliceAnswer, "ST_HD hit");
    EXPECT_EQ(newLinesTo(kAliceAnswer), AnswerLines{}) << "no turn open: nothing to send again";

    playToAlicesTurn();
    // Carol enters and gives up her seat at once, which makes her a client at the table without a
    // hand.
    table->enter(player(kCarolAnswer, "carol5@an", "Carol", 30000, "f"));
    table->command(kCarolAnswer, "stand_up");
    skipSent();
    struct Case {
        ClientId from;
        const char* line;
        // Seconds to let pass before the command is sent.
        double after;
        // The 82 line names the seat, the hand and the seconds left of the open turn. After 4.2 of
        // 15 seconds 10.8 remain, sent as 11. The cases after it still expect 11, because a
        // refused decision does not start the clock again.
        const char* answer;
    };
    const Case cases[] = {
        {kBobAnswer, "ST_HD hit", 0, "82 0 0 15"},       // another seat
        {kCarolAnswer, "ST_HD stand", 0, "82 0 0 15"},   // a watcher
        {kAliceAnswer, "ST_HD split", 4.2, "82 0 0 11"}, // T and 4 are no pair; the seconds left
        {kAliceAnswer, "ST_HD insurance 1", 0, "82 0 0 11"}, {kAliceAnswer, "ST_HD fold", 0, "82 0 0 11"},
    };
    for (const Case& c : cases) {
        table->advance(c.after);
        table->command(c.from, c.line);
        EXPECT_EQ(newLinesTo(c.from), AnswerLines{c.answer}) << c.line;
        // A refusal goes to the client who asked; Alice, whose turn it is, must not be sent
        // another's answer.
        if (c.from != kAliceAnswer) {
            EXPECT_EQ(newLinesTo(kAliceAnswer), AnswerLines{}) << c.line;
        }
    }
    // After a hit only hit and stand are left.
    table->command(kAliceAnswer, "ST_HD hit");
    // The 84 line holds the new card, the whole hand, its totals, seat, hand and cards left: 10 +
    // 4 + 6 = 20, and seven cards dealt leave 312 - 7 = 305. Unlike a refusal, a valid hit gives
    // the turn its full 15 seconds again.
    EXPECT_EQ(newLinesTo(kAliceAnswer),
              (AnswerLines{R"(84 ["26",["3T","14","26"],[20,0],0,0,305])", "82 0 0 15"}));
    for (const char* line : {"ST_HD double", "ST_HD surrender", "ST_HD split"}) {
        table->command(kAliceAnswer, line);
        EXPECT_EQ(newLinesTo(kAliceAnswer), AnswerLines{"82 0 0 15"}) << line;
    }
    EXPECT_NE(log().find("refused"), std::string::npos);
}

TEST_F(TableDecisionTest, DoubleAndSplitNeedMoneyForAnotherBet)
{
    // Doubling would take another 1000, so with 500 left it is refused and the same turn stays
    // open for the surrender that follows.
    playToAlicesTurn(1500); // 500 left after the stake
    table->command(kAliceAnswer, "ST_HD double");
    EXPECT_EQ(newLinesTo(kAliceAnswer), AnswerLines{"82 0 0 15"});
    table->command(kAliceAnswer, "ST_HD surrender");
    EXPECT_EQ(newLinesTo(kAliceAnswer).at(0), "94 0") << "surrender needs no money";
}

// Goes through the waits of one round in order: 10 seconds for deal_ok, 10 for insurance, 15 for
// the decision, 6 for end_ok and 1 of pause. Each wait is cut into a part that stops 0.01 short
// and the last 0.01, so a changed time-out shows at its own step.
TEST_F(TableTest, ARoundNobodyAnswersStillEndsByItsTimeOuts)
{
    makeTable();
    table->enter(player(kAliceAnswer, "alice01@an", "Alice", 250000, "f"));
    table->command(kAliceAnswer, "ST_HD set_bet 1000");
    // Alice gets 3T and 14, the dealer 21 and 47, so her 14 loses to a soft 18 when the time-out
    // stands for her. The dealer's ace brings in the insurance wait. The 38 and 28 open the next
    // round.
    stack({"3T", "21", "14", "47", "38", "28"});
    skipSent();
    struct Step {
        double advance;
        AnswerLines expected;
    };
    // The bet stays in place from round to round: the second one takes another 1000, from 249000
    // to 248000, without a new set_bet. Its first card comes at once, with no 83 line and no wait
    // for deal_ok, because the shoe goes on at 307 cards.
    const Step steps[] = {
        {1, {"80 ", "81 0 1000", "140 249000", "77 0 249000", "83 312"}},
        {9.99, {}},
        {0.01, // deal_ok's time-out
         {R"(84 ["3T",["3T"],[10,0],0,0,311])", R"(85 ["21",["21"],[11,1],0,310])",
          R"(84 ["14",["3T","14"],[14,0],0,0,309])", "86 [308]", "87 10"}},
        {9.99, {}},
        {0.01, {"90 ", "82 0 0 15"}}, // insurance's
        {14.99, {}},
        {0.01, // the decision's: the hand stands
         {"92 0 0", R"(85 ["47",["21","47"],[18,8],1,308])", "95 0 0 lose 0 249000", "96 "}},
        {5.99, {}},
        {0.01, {}}, // end_ok's, then the pause between rounds
        {0.99, {}},
        {0.01, {"80 ", "81 0 1000", "140 248000", "77 0 248000", R"(84 ["38",["38"],[8,0],0,0,307])"}},
    };
    for (const Step& step : steps) {
        table->advance(step.advance);
        AnswerLines lines = newLinesTo(kAliceAnswer);
        // Lines beyond those a step lists are cut off before comparing. The last step lists only
        // the opening of the second round, which goes on into cards that are not stacked.
        if (lines.size() > step.expected.size()) lines.resize(step.expected.size());
        EXPECT_EQ(lines, step.expected) << step.advance;
    }
    EXPECT_NE(log().find("deal_ok time-out"), std::string::npos);
    EXPECT_NE(log().find("end_ok time-out"), std::string::npos);
}

TEST_F(TableTest, ALeavingClientIsNotWaitedFor)
{
    makeTable();
    table->enter(player(kAliceAnswer, "alice01@an", "Alice", 250000, "f"));
    table->enter(player(kBobAnswer, "bob77@an", "Bob", 80000));
    table->command(kAliceAnswer, "ST_HD set_bet 1000");
    table->advance(1);
    skipSent();
    table->command(kAliceAnswer, "ST_HD deal_ok");
    // Bob has no bet but is still owed a deal_ok as a client at the table; his leaving must
    // release the wait at once, without the time-out.
    table->leave(kBobAnswer, true);
    const AnswerLines lines = newLinesTo(kAliceAnswer);
    // The cards are not stacked, so only the line that ends the deal is looked for: two cards for
    // Alice and two for the dealer leave 312 - 4 = 308.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line == "86 [308]";
    })) << "the deal went on without Bob's deal_ok";
}

TEST_F(TableTest, ANewcomerMidRoundIsShownTheRoundInPlay)
{
    makeTable();
    table->enter(player(kAliceAnswer, "dave9@an", "Dave", 250000));
    table->command(kAliceAnswer, "ST_HD set_bet 1000");
    // The pair 48 and 38 is split: hand 0 keeps 38 and gets 1J for 18, hand 1 gets 48 and 23 for
    // 11. The 4T is the hole card and the 3T the later hit.
    stack({"48", "29", "38", "4T", "1J", "23", "3T"});
    table->advance(1);
    commands(kAliceAnswer, {"ST_HD deal_ok", "ST_HD split", "ST_HD stand"});
    // Hand 1 has been open for 6 of its 15 seconds when Bob enters, hence the 9 in his last line.
    table->advance(6);
    skipSent();
    table->enter(player(kBobAnswer, "bob77@an", "Bob", 80000));
    const AnswerLines bob = newLinesTo(kBobAnswer);
    ASSERT_EQ(bob.size(), 6u);
    EXPECT_EQ(bob[2], "71 1");
    // The snapshot lists both split hands with their cards, totals and stand marks. Six cards are
    // out, so cardnum is 306. The dealer's entry holds only the 29: the hole card must not reach a
    // newcomer before it is turned over.
    EXPECT_EQ(bob[4], R"(97 {"maxcardnum":312,"cardnum":"306","players":[{"pos":0,"double":0,"surrender":0,)"
                      R"("split":1,"bet":1000,"cardset":[{"score":[18,0],"cardlist":["38","1J"],"stand":1,)"
                      R"("state":""},{"score":[11,0],"cardlist":["48","23"],"stand":0,"state":""}]}],)"
                      R"("dealer":{"score":[9,0],"cardlist":["29"]}})");
    EXPECT_EQ(bob[5], "82 0 1 9") << "the open turn with its seconds left";

    // He sees the rest of the round and is waited for at its end.
    table->command(kAliceAnswer, "ST_HD hit");
    // The hit makes 21 and closes the hand by itself, so 92 follows without a stand. The dealer's
    // 19 then beats the 18 and loses to the 21, which returns 2000 and brings the money from
    // 248000 to 250000.
    EXPECT_EQ(newLinesTo(kBobAnswer), (AnswerLines{R"(84 ["3T",["48","23","3T"],[21,0],0,1,305])", "92 0 1",
                                                   R"(85 ["4T",["29","4T"],[19,0],1,305])",
                                                   "95 0 0 lose 0 248000", "95 0 1 win 2000 250000", "96 "}));
    // Reads away the lines of the round's end, so the next check sees only what comes after
    // end_ok.
    newLinesTo(kAliceAnswer);
    table->command(kAliceAnswer, "ST_HD end_ok");
    // Three seconds are longer than the 1-second pause but shorter than the 6-second time-out of
    // end_ok, so only Bob's missing answer holds the next round back.
    table->advance(3);
    EXPECT_EQ(newLinesTo(kAliceAnswer), AnswerLines{});
    table->command(kBobAnswer, "ST_HD end_ok");
    table->advance(1);
    EXPECT_EQ(newLinesTo(kAliceAnswer).at(0), "80 ");
}

TEST_F(TableTest, ASnapshotBeforeTheDealShowsTheStakesAndNoDealer)
{
    makeTable();
    table->enter(player(kAliceAnswer, "alice01@an", "Alice", 250000, "f"));
    table->command(kAliceAnswer, "ST_HD set_bet 1000");
    // Starts the round and takes the stake, but no card is dealt because Alice has not sent
    // deal_ok.
    table->advance(1);
    skipSent();
    table->enter(player(kBobAnswer, "bob77@an", "Bob", 80000));
    // The bet is already there with one empty hand, the shoe still counts all 312 cards and the
    // dealer is null. With no turn open, the snapshot is the last line and no 82 follows it.
    EXPECT_EQ(
        newLinesTo(kBobAnswer).back(),
        R"(97 {"maxcardnum":312,"cardnum":"312","players":[{"pos":0,"double":0,"surrender":0,"split":0,)"
        R"("bet":1000,"cardset":[{"score":[0,0],"cardlist":[],"stand":0,"state":""}]}],"dealer":null})");
}

TEST_F(TableTest, TheShoesSeedDealsTheSameRoundsAgain)
{
    // Each call builds a new table, so two calls with one seed start from the same state and can
    // be compared line by line.
    const auto play = [this](std::uint64_t seed) {
        makeTable(2, seed);
        table->enter(player(kAliceAnswer, "alice01@an", "Alice", 250000, "f"));
        table->command(kAliceAnswer, "ST_HD set_bet 300");
        for (int step = 0; step < 40; ++step) {
            table->advance(3);
            // The same commands are sent at each step whether or not they fit the moment. Refusals
            // and their answers are thus part of the compared lines too.
            commands(kAliceAnswer, {"ST_HD deal_ok", "ST_HD insurance 0", "ST_HD hit", "ST_HD end_ok"});
        }
        AnswerLines lines = newLinesTo(kAliceAnswer);
        // The seed must be in the log, since a round can be dealt again only by someone who knows
        // it.
        EXPECT_NE(log().find("seed " + std::to_string(seed)), std::string::npos);
        return lines;
    };
    const AnswerLines first = play(42);
    // Guards against a comparison of nearly empty lists: more than five rounds must have started.
    EXPECT_GT(std::count(first.begin(), first.end(), "80 "), 5);
    EXPECT_EQ(play(42), first);
    EXPECT_NE(play(43), first);
}

} // namespace
} // namespace server::tabletesting

namespace server::tabletesting {
namespace {

TEST_F(TableTest, AStandUpDeferredToTheRoundsEndIsNotWaitedFor)
{
    makeTable();
    table->enter(player(kAliceAnswer, "alice01@an", "Alice", 250000, "f"));
    table->enter(player(kBobAnswer, "bob77@an", "Bob", 80000));
    table->command(kAliceAnswer, "ST_HD set_bet 1000");
    table->command(kBobAnswer, "ST_HD set_bet 500");
    // Alice holds 19, Bob 18 and the dealer 17, so two stands finish the round and no further card
    // is needed.
    stack({"3T", "2T", "29", "39", "48", "38"});
    table->advance(1);
    commands(kAliceAnswer, {"ST_HD deal_ok"});
    commands(kBobAnswer, {"ST_HD deal_ok"});
    commands(kAliceAnswer, {"ST_HD stand"});
    commands(kBobAnswer, {"ST_HD stand"});
    commands(kAliceAnswer, {"ST_HD end_ok"});
    // Bob stands up in place of sending end_ok. If the table still counted on him, the next round
    // would come only after the 6-second time-out, not after the 1-second pause below.
    commands(kBobAnswer, {"stand_up"});
    skipSent();
    table->advance(1);
    EXPECT_EQ(newLinesTo(kAliceAnswer).at(0), "80 ");
}

/// Alice alone under other table rules; the stacked cards, her lines, what she is sent last.
struct RuleCase {
    const char* name;
    bool doubleAfterSplit;
    bool surrender;
    bool dealerHitsSoft17;
    // Views are enough here, since the cards and commands of the cases are string literals that
    // live as long as the program.
    std::vector<std::string_view> cards;
    std::vector<std::string_view> commands;
    AnswerLines lastLines;
};

class TableRuleSettingTest : public TableTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TableRuleSettingTest, TheTablePlaysByItsRules)
{
    const RuleCase& c = GetParam();
    // The settings go in before makeTable, so that the table is built with them.
    rules.doubleAfterSplit = c.doubleAfterSplit;
    rules.surrender = c.surrender;
    rules.dealerHitsSoft17 = c.dealerHitsSoft17;
    makeTable();
    table->enter(player(kAliceAnswer, "alice01@an", "Alice", 250000, "f"));
    table->command(kAliceAnswer, "ST_HD set_bet 1000");
    // The fixture's member called rules does not get in the way: before :: the compiler looks only
    // for namespaces and types.
    std::vector<rules::Card> cards;
    for (std::string_view code : c.cards)
        cards.push_back(*rules::parseCard(code));
    // Goes straight to the shoe because the number of cards differs from case to case.
    table->shoe().stack(cards);
    table->advance(1);
    table->command(kAliceAnswer, "ST_HD deal_ok");
    skipSent();
    for (std::string_view line : c.commands)
        table->command(kAliceAnswer, line);
    AnswerLines lines = newLinesTo(kAliceAnswer);
    // Keeps only the end of the list, as long as the expected one, so a case need not spell out
    // the lines before its point.
    if (lines.size() > c.lastLines.size()) lines.erase(lines.begin(), lines.end() - c.lastLines.size());
    EXPECT_EQ(lines, c.lastLines);
}

// Where an 82 line appears twice, the first opens the turn and the second answers the refused
// command. A double after the split takes a third 1000, leaving 247000, and ends hand 0 with one
// card. The soft 17 cases share their first four cards: standing on 17 loses to Alice's 18, while
// hitting goes by 12 to 19 and beats her. Insurance is declined first there because the dealer
// shows an ace.
INSTANTIATE_TEST_SUITE_P(
    Rules, TableRuleSettingTest,
    ::testing::Values(
        RuleCase{"NoDoubleAfterSplit",
                 false,
                 true,
                 false,
                 {"48", "29", "38", "4T", "23", "32"},
                 {"ST_HD split", "ST_HD double"},
                 {R"(84 ["32",["48","32"],[10,0],0,1,306])", "82 0 0 15", "82 0 0 15"}},
        RuleCase{"DoubleAfterSplit",
                 true,
                 true,
                 false,
                 {"48", "29", "38", "4T", "23", "32", "1K"},
                 {"ST_HD split", "ST_HD double"},
                 {"93 0", "140 247000", "77 0 247000", R"(84 ["1K",["38","23","1K"],[21,0],0,0,305])",
                  "92 0 0", "82 0 1 15"}},
        RuleCase{"NoSurrenderAfterSplit",
                 true,
                 true,
                 false,
                 {"48", "29", "38", "4T", "23", "32"},
                 {"ST_HD split", "ST_HD surrender"},
                 {"82 0 0 15", "82 0 0 15"}},
        RuleCase{"NoSurrenderAtThisTable",
                 false,
                 false,
                 false,
                 {"3T", "2T", "26", "27"},
                 {"ST_HD surrender"},
                 {"82 0 0 15"}},
        RuleCase{"DealerStandsOnSoft17",
                 false,
                 true,
                 false,
                 {"3T", "21", "38", "36"},
                 {"ST_HD insurance 0", "ST_HD stand"},
                 {R"(85 ["36",["21","36"],[17,7],1,308])", "95 0 0 win 2000 251000", "96 "}},
        RuleCase{"DealerHitsSoft17",
                 false,
                 true,
                 true,
                 {"3T", "21", "38", "36", "45", "37"},
                 {"ST_HD insurance 0", "ST_HD stand"},
                 {R"(85 ["36",["21","36"],[17,7],1,308])", R"(85 ["45",["21","36","45"],[12,0],0,307])",
                  R"(85 ["37",["21","36","45","37"],[19,0],0,306])", "95 0 0 lose 0 249000", "96 "}}),
    [](const ::testing::TestParamInfo<RuleCase>& ruleInfo) { return std::string(ruleInfo.param.name); });

TEST_F(TableTest, ANewShoeIsShownAgainWhenTheCutCardIsReached)
{
    // A single deck runs down to its cut card within a few rounds, which brings a new shoe inside
    // the simulated 120 seconds.
    rules.decks = 1;
    makeTable();
    table->enter(player(kAliceAnswer, "alice01@an", "Alice", 250000, "f"));
    table->command(kAliceAnswer, "ST_HD set_bet 100");
    for (int step = 0; step < 60; ++step) {
        // Two seconds cover the 1-second pause, so a round that ended in one step is followed by a
        // new one in the next.
        table->advance(2);
        commands(kAliceAnswer,
                 {"ST_HD deal_ok", "ST_HD insurance 0", "ST_HD stand", "ST_HD stand", "ST_HD end_ok"});
    }
    const AnswerLines lines = newLinesTo(kAliceAnswer);
    // The first 83 line belongs to the opening shoe, so at least one more must come from a later
    // shuffle. The bounds are low because the cards are not stacked and the length of a round
    // varies.
    EXPECT_GE(std::count(lines.begin(), lines.end(), "83 52"), 2);
    EXPECT_GE(std::count(lines.begin(), lines.end(), "80 "), 12);
}

} // namespace
} // namespace server::tabletesting
