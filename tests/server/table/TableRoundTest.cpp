// A round at the table, every line its user is sent: the main line with
// three seats and the variants one player plays alone.
#include "TableTestSupport.h"

#include <gtest/gtest.h>

namespace server::tabletesting {
namespace {

// Client ids, not seats: the players enter in this order, so Bob sits in seat 0, Alice in seat 1
// and Carol in seat 2.
constexpr ClientId kBob = 1;
constexpr ClientId kAlice = 2;
constexpr ClientId kCarol = 3;

using Lines = std::vector<std::string>;

TEST_F(TableTest, MainLineInsuranceTakenAndLostUserHitsThenStands)
{
    makeTable();
    table->enter(player(kBob, "bob77@an", "Bob", 80000));
    table->enter(player(kAlice, "alice01@an", "Alice", 250000, "f"));
    table->enter(player(kCarol, "carol5@an", "Carol", 30000, "f"));
    table->command(kBob, "ST_HD set_bet 500");
    table->command(kAlice, "ST_HD set_bet 1000");
    table->command(kCarol, "ST_HD set_bet 200");
    // Two cards each in turn: Bob 19, Alice 14, Carol 15, and the dealer an ace with the hidden
    // 47. The 26 is for Alice's hit and the 4K for Carol's.
    stack({"2T", "3T", "1Q", "21", "39", "14", "35", "47", "26", "4K"});
    skipSent();

    table->advance(1);
    // Each stake is taken when the round opens, for example 80000 - 500 = 79500. A 77 line gives
    // the money of a seat to the whole table, while 140 tells a client only about their own.
    EXPECT_EQ(newLinesTo(kAlice), (Lines{"80 ", "81 0 500", "81 1 1000", "81 2 200", "140 249000",
                                         "77 0 79500", "77 1 249000", "77 2 29800", "83 312"}));
    table->advance(5);
    EXPECT_EQ(newLinesTo(kAlice), Lines{}) << "the deal waits for every client's deal_ok";
    commands(kBob, {"ST_HD deal_ok"});
    commands(kAlice, {"ST_HD deal_ok"});
    EXPECT_EQ(newLinesTo(kAlice), Lines{});
    // The last deal_ok sets off the whole deal at once.
    commands(kCarol, {"ST_HD deal_ok"});
    // Eight cards are out, so 86 reports 304. It counts the hole card but does not name it. The 87
    // line offers insurance for 10 seconds because the dealer shows an ace.
    EXPECT_EQ(newLinesTo(kAlice),
              (Lines{R"(84 ["2T",["2T"],[10,0],0,0,311])", R"(84 ["3T",["3T"],[10,0],1,0,310])",
                     R"(84 ["1Q",["1Q"],[10,0],2,0,309])", R"(85 ["21",["21"],[11,1],0,308])",
                     R"(84 ["39",["2T","39"],[19,0],0,0,307])", R"(84 ["14",["3T","14"],[14,0],1,0,306])",
                     R"(84 ["35",["1Q","35"],[15,0],2,0,305])", "86 [304]", "87 10"}));

    commands(kAlice, {"ST_HD insurance 1"});
    commands(kCarol, {"ST_HD insurance 0"});
    EXPECT_EQ(newLinesTo(kAlice), Lines{}) << "Bob has not answered yet";
    commands(kBob, {"ST_HD insurance 0"});
    // The answers are held back until the last one is in. Insurance costs half the stake, so Alice
    // goes from 249000 to 248500. An ace and a 7 are no blackjack, so 90 is followed by the first
    // turn.
    EXPECT_EQ(newLinesTo(kAlice), (Lines{"88 1 500", "140 248500", "77 1 248500", "90 ", "82 0 0 15"}));

    commands(kBob, {"ST_HD stand"});
    EXPECT_EQ(newLinesTo(kAlice), (Lines{"92 0 0", "82 1 0 15"}));
    commands(kAlice, {"ST_HD hit"});
    // At 20 the hand stays open, so Alice has to stand herself.
    EXPECT_EQ(newLinesTo(kAlice), (Lines{R"(84 ["26",["3T","14","26"],[20,0],1,0,303])", "82 1 0 15"}));
    commands(kAlice, {"ST_HD stand"});
    EXPECT_EQ(newLinesTo(kAlice), (Lines{"92 1 0", "82 2 0 15"}));
    commands(kCarol, {"ST_HD hit"});
    // With 25 Carol is out and her turn closes without a stand. The dealer turns over a soft 18
    // and draws nothing. Alice's 20 returns 2000, from 248500 to 250500; the 500 for insurance is
    // lost.
    EXPECT_EQ(newLinesTo(kAlice), (Lines{R"(84 ["4K",["1Q","35","4K"],[25,0],2,0,302])", "92 2 0",
                                         R"(85 ["47",["21","47"],[18,8],1,302])", "95 0 0 win 1000 80500",
                                         "95 1 0 win 2000 250500", "95 2 0 bust 0 29800", "96 "}));
    // Every client at the table is sent the same round.
    EXPECT_EQ(newLinesTo(kBob).size(), newLinesTo(kCarol).size());

    // The next round waits for every end_ok, then the pause between rounds; the shoe is not new.
    commands(kAlice, {"ST_HD end_ok"});
    commands(kBob, {"ST_HD end_ok"});
    // Longer than the pause, yet nothing may start while Carol's end_ok is missing; the pause is
    // counted from her answer.
    table->advance(2);
    EXPECT_EQ(newLinesTo(kAlice), Lines{});
    commands(kCarol, {"ST_HD end_ok"});
    table->advance(0.99);
    EXPECT_EQ(newLinesTo(kAlice), Lines{});
    table->advance(0.01);
    const Lines next = newLinesTo(kAlice);
    // The opening takes eight lines: 80, three stakes, Alice's own money and three seats' money. A
    // new shoe would put its 83 at index 8, where the first card is expected instead.
    ASSERT_GE(next.size(), 9u);
    EXPECT_EQ(next[0], "80 ");
    EXPECT_EQ(next[8].substr(0, 3), "84 ") << "no 83 without a new shoe";
    EXPECT_EQ(table->clientCount(), 3);
}

/// One player alone in seat 0 with 250,000 and a standing bet, the shoe stacked.
struct VariantCase {
    const char* name;
    std::int64_t bet;
    // In the order dealt: player, up card, player, hole card, then the cards drawn in play.
    std::vector<std::string_view> cards;
    // Sent one after another after deal_ok, without looking at the answers. A command that comes
    // when the round is already over brings no line, as with the stand against the dealer's
    // blackjack.
    std::vector<std::string_view> commands;
    Lines expected;
};

class TableVariantTest : public TableTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(TableVariantTest, EveryLineOfTheRound)
{
    const VariantCase& variant = GetParam();
    makeTable();
    // The money must stay at 250000, since withStart works out the balances from it.
    table->enter(player(kAlice, "alice01@an", "Alice", 250000, "f"));
    table->command(kAlice, "ST_HD set_bet " + std::to_string(variant.bet));
    std::vector<rules::Card> cards;
    for (std::string_view code : variant.cards)
        cards.push_back(*rules::parseCard(code));
    table->shoe().stack(cards);
    // Drops the lines of entering and betting, so the expected list starts with the 80 of the
    // round.
    skipSent();
    table->advance(1);
    table->command(kAlice, "ST_HD deal_ok");
    for (std::string_view line : variant.commands)
        table->command(kAlice, line);
    // The full list is compared, so an extra, missing or misplaced line fails the case.
    EXPECT_EQ(newLinesTo(kAlice), variant.expected);
}

// Puts the five opening lines that each variant shares in front of its own lines. For a bet of 101
// the balance shown is 250000 - 101 = 249899.
Lines withStart(std::int64_t bet, Lines rest)
{
    const std::int64_t money = 250000 - bet;
    Lines lines{"80 ", "81 0 " + std::to_string(bet), "140 " + std::to_string(money),
                "77 0 " + std::to_string(money), "83 312"};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// In both splits hand 0 keeps the second card of the pair and hand 1 the first. Split aces close
// at once with 92, and the 21 among them returns 2000, not 2500. Insurance won returns 3 * 500 =
// 1500, which makes up for the lost 1000. A stake of 101 gives 252 from 252.5, and 249899 + 252 =
// 250151. After a blackjack or a surrender the dealer only shows the hole card; a 16 is left as it
// is, because no hand depends on another card.
INSTANTIATE_TEST_SUITE_P(
    Variants, TableVariantTest,
    ::testing::Values(
        VariantCase{
            "Double",
            1000,
            {"15", "29", "36", "4T", "2K"},
            {"ST_HD double"},
            withStart(1000,
                      {R"(84 ["15",["15"],[5,0],0,0,311])", R"(85 ["29",["29"],[9,0],0,310])",
                       R"(84 ["36",["15","36"],[11,0],0,0,309])", "86 [308]", "82 0 0 15", "93 0",
                       "140 248000", "77 0 248000", R"(84 ["2K",["15","36","2K"],[21,0],0,0,307])", "92 0 0",
                       R"(85 ["4T",["29","4T"],[19,0],1,307])", "95 0 0 win 4000 252000", "96 "})},
        VariantCase{
            "Split",
            1000,
            {"48", "29", "38", "4T", "1J", "23", "3T"},
            {"ST_HD split", "ST_HD stand", "ST_HD hit"},
            withStart(1000, {R"(84 ["48",["48"],[8,0],0,0,311])", R"(85 ["29",["29"],[9,0],0,310])",
                             R"(84 ["38",["48","38"],[16,0],0,0,309])", "86 [308]", "82 0 0 15", "91 0",
                             "140 248000", "77 0 248000", R"(84 ["1J",["38","1J"],[18,0],0,0,307])",
                             R"(84 ["23",["48","23"],[11,0],0,1,306])", "82 0 0 15", "92 0 0", "82 0 1 15",
                             R"(84 ["3T",["48","23","3T"],[21,0],0,1,305])", "92 0 1",
                             R"(85 ["4T",["29","4T"],[19,0],1,305])", "95 0 0 lose 0 248000",
                             "95 0 1 win 2000 250000", "96 "})},
        VariantCase{
            "SplitAcesTakeOneCardEach",
            1000,
            {"11", "29", "21", "37", "3K", "45", "48"},
            {"ST_HD split", "ST_HD hit"},
            withStart(1000,
                      {R"(84 ["11",["11"],[11,1],0,0,311])", R"(85 ["29",["29"],[9,0],0,310])",
                       R"(84 ["21",["11","21"],[12,2],0,0,309])", "86 [308]", "82 0 0 15", "91 0",
                       "140 248000", "77 0 248000", R"(84 ["3K",["21","3K"],[21,11],0,0,307])",
                       R"(84 ["45",["11","45"],[16,6],0,1,306])", "92 0 0", "92 0 1",
                       R"(85 ["37",["29","37"],[16,0],1,306])", R"(85 ["48",["29","37","48"],[24,0],0,305])",
                       "95 0 0 win 2000 250000", "95 0 1 win 2000 252000", "96 "})},
        VariantCase{
            "Surrender",
            1000,
            {"3T", "2T", "26", "27"},
            {"ST_HD surrender"},
            withStart(1000, {R"(84 ["3T",["3T"],[10,0],0,0,311])", R"(85 ["2T",["2T"],[10,0],0,310])",
                             R"(84 ["26",["3T","26"],[16,0],0,0,309])", "86 [308]", "82 0 0 15", "94 0",
                             R"(85 ["27",["2T","27"],[17,0],1,308])", "95 0 0 surrender 500 249500", "96 "})},
        VariantCase{
            "InsuranceWonOnTheDealersBlackjack",
            1000,
            {"3T", "21", "14", "3K"},
            {"ST_HD insurance 1"},
            withStart(1000, {R"(84 ["3T",["3T"],[10,0],0,0,311])", R"(85 ["21",["21"],[11,1],0,310])",
                             R"(84 ["14",["3T","14"],[14,0],0,0,309])", "86 [308]", "87 10", "88 0 500",
                             "140 248500", "77 0 248500", "89 0 1500", "140 250000", "77 0 250000",
                             R"(85 ["3K",["21","3K"],[21,11],1,308])", "95 0 0 lose 0 250000", "96 "})},
        VariantCase{
            "DealerBlackjackUnderATenEndsTheRoundWithoutTurns",
            1000,
            {"3T", "2K", "39", "21"},
            {"ST_HD stand"},
            withStart(1000, {R"(84 ["3T",["3T"],[10,0],0,0,311])", R"(85 ["2K",["2K"],[10,0],0,310])",
                             R"(84 ["39",["3T","39"],[19,0],0,0,309])", "86 [308]",
                             R"(85 ["21",["2K","21"],[21,11],1,308])", "95 0 0 lose 0 249000", "96 "})},
        // A blackjack has no turn: no 82 and no stand (92) for it.
        VariantCase{"PlayerBlackjackPaysThreeToTwo",
                    1000,
                    {"21", "29", "2K", "37"},
                    {},
                    withStart(1000, {R"(84 ["21",["21"],[11,1],0,0,311])", R"(85 ["29",["29"],[9,0],0,310])",
                                     R"(84 ["2K",["21","2K"],[21,11],0,0,309])", "86 [308]",
                                     R"(85 ["37",["29","37"],[16,0],1,308])", "95 0 0 blackjack 2500 251500",
                                     "96 "})},
        VariantCase{
            "ThreeToTwoOfAnOddStakeRoundsDown",
            101,
            {"21", "29", "2K", "37"},
            {},
            withStart(101, {R"(84 ["21",["21"],[11,1],0,0,311])", R"(85 ["29",["29"],[9,0],0,310])",
                            R"(84 ["2K",["21","2K"],[21,11],0,0,309])", "86 [308]",
                            R"(85 ["37",["29","37"],[16,0],1,308])", "95 0 0 blackjack 252 250151", "96 "})},
        VariantCase{
            "Push",
            1000,
            {"3T", "29", "38", "39"},
            {"ST_HD stand"},
            withStart(1000, {R"(84 ["3T",["3T"],[10,0],0,0,311])", R"(85 ["29",["29"],[9,0],0,310])",
                             R"(84 ["38",["3T","38"],[18,0],0,0,309])", "86 [308]", "82 0 0 15", "92 0 0",
                             R"(85 ["39",["29","39"],[18,0],1,308])", "95 0 0 push 1000 250000", "96 "})}),
    [](const ::testing::TestParamInfo<VariantCase>& variantInfo) {
        // GoogleTest accepts only letters, digits and underscores here and wants each name once,
        // so the case names are written without spaces.
        return std::string(variantInfo.param.name);
    });

} // namespace
} // namespace server::tabletesting
