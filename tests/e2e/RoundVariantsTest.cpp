// Every kind of round the user can play, through the real socket: the shoe
// stacked so the user's hand is the example's, the user's decisions tapped on
// the bar, another player ("bob77@an", seat 0, stake 500) on a socket of his
// own who stands on his 19. The user (seat 1) bets the table's small step, 100.
#include "tests/e2e/EndToEndFixture.h"

#include "server/table/GameTableState.h"
#include "table/GameLayer.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace e2e {
namespace {

// One round as pure data: the shoe fixes what everyone is dealt, the taps drive the user's client,
// and decisions and round are the lines expected in each direction. The four lists depend on each
// other, so a changed card alters the totals and often the money in round. A card is written with
// its rank last: "21" is an ace, "39" a nine and "4T" a ten.
struct RoundCase {
    // Serves as the test's name suffix and as the text printed for a failing case, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    /// The cards in dealing order: bob, the user, the dealer's up card, bob, the user, the hole card, draws.
    std::vector<std::string> shoe;
    /// What the user taps, in order ("insurance" is the insurance bar's yes).
    std::vector<std::string> taps;
    /// The user's lines between "ST_HD deal_ok" and "ST_HD end_ok".
    std::vector<std::string> decisions;
    /// The server's messages from the first card to the round's end (96).
    std::vector<std::string> round;
};

/// Key 72 after the user sat down beside bob.
const char* const kSeatsWithBob =
    "72 [{\"userid\":\"bob77@an\",\"nick\":\"bob77\",\"photo_url\":\"\",\"accessory\":\"\",\"gender\":\"m\","
    "\"level\":1,\"cmoney\":250000},{\"userid\":\"guest1@an\",\"nick\":\"guest1\",\"photo_url\":\"\","
    "\"accessory\":\"\",\"gender\":\"m\",\"level\":1,\"cmoney\":250000},{\"userid\":\"\",\"nick\":\"\","
    "\"photo_url\":\"\",\"accessory\":\"\",\"gender\":\"\",\"level\":0,\"cmoney\":0}]";

// Googletest finds this overload through the namespace of RoundCase, so it has to stay in the same
// one; without it a failure would print the struct's bytes.
void PrintTo(const RoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class RoundAtTheTable : public EndToEnd {
protected:
    /// Bob in seat 0 and the user in seat 1, both stakes down before the round starts, the shoe stacked.
    void seatBobAndTheUser(std::vector<std::string> shoe)
    {
        // Has to be set before bob's quickJoinP, which opens the table. The lambda holds its own
        // copy of the shoe because it can run after this method has returned.
        onTableOpened = [shoe](server::GameTable& table, int) { table.shoe().stack(cards(shoe)); };
        // The lambdas below capture bob by reference: the player itself belongs to the fixture, so
        // it outlives this method, whose steps are played later by runScript.
        RawPlayer& bob = rawPlayer("bob77@an");
        bob.send("quickJoinP 1");
        // Bob must hold seat 0 before the user logs in, because the expected lines name the seats:
        // "81 0 500" is bob's stake and "81 1 100" the user's.
        waitFor("bob's seat", [&bob] { return bob.seat() == 0; });
        loginAndQuickPlay();
        // The second key 71 is the one that counts: the first says "71 -1", no seat yet, and the
        // next "71 1".
        waitFor("the user's seat", [this] { return !receivedFrom(71, 2).empty(); });
        // Both stakes are down before the server's clock lets a round start.
        holdServerClock(true);
        then("bob's bet", [&bob] {
            bob.send("ST_HD set_bet 500");
            return true;
        });
        // Waits until the user's client has sent its bet; releasing the clock earlier could start
        // the round with bob's stake alone.
        waitFor("the user's first bet", [this] { return !sentFrom("ST_HD set_bet").empty(); });
        holdServerClock(false);
    }
};

class RoundVariants : public RoundAtTheTable, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundVariants, EveryLineBothWays)
{
    const RoundCase& c = GetParam();
    seatBobAndTheUser(c.shoe);
    // Each tap waits for its button to be offered, so the order in taps must follow the order of
    // the turns: in the split case "stand" ends hand 0 and only then can "hit" go to hand 1.
    for (const std::string& tap : c.taps)
        tapWhenOffered(tap);
    // The end_ok is the user's reply to key 96, so once it has been sent the last message of round
    // has been received.
    waitFor("the round's end", [&] { return !sentFrom("ST_HD end_ok").empty(); });
    runScript(60);

    std::vector<std::string> sent{"quickJoinP", "!EXTRA", "ST_HD set_bet 100", "ST_HD deal_ok"};
    // The middle part is the case's own. For the split it gives "ST_HD split", "ST_HD stand" and
    // "ST_HD hit" between deal_ok and end_ok; for the player's blackjack it is empty and end_ok
    // follows deal_ok at once, as a 21 from the first two cards gets no turn.
    sent.insert(sent.end(), c.decisions.begin(), c.decisions.end());
    sent.push_back("ST_HD end_ok");
    EXPECT_TRUE(linesMatch(sent, sentFrom("quickJoinP")));

    // The same opening for every case, since the stakes never differ. Both players sit down with
    // 250000; the stakes leave bob 249500 and the user 249900. Key 140 carries the user's own
    // balance, key 77 a seat and its balance, and "83 312" announces the new shoe before a card is
    // dealt.
    std::vector<std::string> received{
        "70 {\"NO\":1,…", "71 -1",      "71 1",        kSeatsWithBob, "80 ",   "81 0 500",
        "81 1 100",       "140 249900", "77 0 249500", "77 1 249900", "83 312"};
    // The first case traced: 50 for insurance takes 249900 to 249850, the hit on 14 brings a six
    // and makes 20, and the dealer turns over 18. The insurance is lost, the hand is paid 200, and
    // the user ends with 250050. The last number of keys 84, 85 and 86 is the cards left: 307
    // after the fifth card, 306 once the hole card is out.
    received.insert(received.end(), c.round.begin(), c.round.end());
    // Comparison starts at key 70, the table's opening message, so the login and lobby traffic
    // stays out of it.
    EXPECT_TRUE(linesMatch(received, receivedFrom(70)));
}

// In a score the first number is the total with an ace as 11, the second with it as 1, or 0
// without an ace. Key 95 gives seat, hand, result, amount paid and balance. Doubling and splitting
// each take another 100: the doubled 21 beats 19 and is paid 400; of the split hands 18 loses and
// 21 is paid 200, which ends even at 250000. Surrender gives back 50 of 100. Insurance of 50 pays
// 150 against the dealer's blackjack, exactly what the user staked in all. A blackjack is paid
// 250.
INSTANTIATE_TEST_SUITE_P(Rounds, RoundVariants,
                         ::testing::Values(RoundCase{"insurance_taken_and_lost_hit_then_stand",
                                                     {"2T", "3T", "21", "39", "14", "47", "26"},
                                                     {"insurance", "hit", "stand"},
                                                     {"ST_HD insurance 1", "ST_HD hit", "ST_HD stand"},
                                                     {
                                                         "84 [\"2T\",[\"2T\"],[10,0],0,0,311]",
                                                         "84 [\"3T\",[\"3T\"],[10,0],1,0,310]",
                                                         "85 [\"21\",[\"21\"],[11,1],0,309]",
                                                         "84 [\"39\",[\"2T\",\"39\"],[19,0],0,0,308]",
                                                         "84 [\"14\",[\"3T\",\"14\"],[14,0],1,0,307]",
                                                         "86 [306]",
                                                         "87 10",
                                                         "88 1 50",
                                                         "140 249850",
                                                         "77 1 249850",
                                                         "90 ",
                                                         "82 0 0 15",
                                                         "92 0 0",
                                                         "82 1 0 15",
                                                         "84 [\"26\",[\"3T\",\"14\",\"26\"],[20,0],1,0,305]",
                                                         "82 1 0 15",
                                                         "92 1 0",
                                                         "85 [\"47\",[\"21\",\"47\"],[18,8],1,305]",
                                                         "95 0 0 win 1000 250500",
                                                         "95 1 0 win 200 250050",
                                                         "96 ",
                                                     }},
                                           RoundCase{"double",
                                                     {"2T", "15", "29", "39", "36", "4T", "2K"},
                                                     {"double"},
                                                     {"ST_HD double"},
                                                     {
                                                         "84 [\"2T\",[\"2T\"],[10,0],0,0,311]",
                                                         "84 [\"15\",[\"15\"],[5,0],1,0,310]",
                                                         "85 [\"29\",[\"29\"],[9,0],0,309]",
                                                         "84 [\"39\",[\"2T\",\"39\"],[19,0],0,0,308]",
                                                         "84 [\"36\",[\"15\",\"36\"],[11,0],1,0,307]",
                                                         "86 [306]",
                                                         "82 0 0 15",
                                                         "92 0 0",
                                                         "82 1 0 15",
                                                         "93 1",
                                                         "140 249800",
                                                         "77 1 249800",
                                                         "84 [\"2K\",[\"15\",\"36\",\"2K\"],[21,0],1,0,305]",
                                                         "92 1 0",
                                                         "85 [\"4T\",[\"29\",\"4T\"],[19,0],1,305]",
                                                         "95 0 0 push 500 250000",
                                                         "95 1 0 win 400 250200",
                                                         "96 ",
                                                     }},
                                           RoundCase{"split",
                                                     {"2T", "48", "29", "39", "38", "4T", "1J", "23", "3T"},
                                                     {"split", "stand", "hit"},
                                                     {"ST_HD split", "ST_HD stand", "ST_HD hit"},
                                                     {
                                                         "84 [\"2T\",[\"2T\"],[10,0],0,0,311]",
                                                         "84 [\"48\",[\"48\"],[8,0],1,0,310]",
                                                         "85 [\"29\",[\"29\"],[9,0],0,309]",
                                                         "84 [\"39\",[\"2T\",\"39\"],[19,0],0,0,308]",
                                                         "84 [\"38\",[\"48\",\"38\"],[16,0],1,0,307]",
                                                         "86 [306]",
                                                         "82 0 0 15",
                                                         "92 0 0",
                                                         "82 1 0 15",
                                                         "91 1",
                                                         "140 249800",
                                                         "77 1 249800",
                                                         "84 [\"1J\",[\"38\",\"1J\"],[18,0],1,0,305]",
                                                         "84 [\"23\",[\"48\",\"23\"],[11,0],1,1,304]",
                                                         "82 1 0 15",
                                                         "92 1 0",
                                                         "82 1 1 15",
                                                         "84 [\"3T\",[\"48\",\"23\",\"3T\"],[21,0],1,1,303]",
                                                         "92 1 1",
                                                         "85 [\"4T\",[\"29\",\"4T\"],[19,0],1,303]",
                                                         "95 0 0 push 500 250000",
                                                         "95 1 0 lose 0 249800",
                                                         "95 1 1 win 200 250000",
                                                         "96 ",
                                                     }},
                                           RoundCase{"surrender",
                                                     {"1Q", "3T", "2T", "39", "26", "27"},
                                                     {"surrender"},
                                                     {"ST_HD surrender"},
                                                     {
                                                         "84 [\"1Q\",[\"1Q\"],[10,0],0,0,311]",
                                                         "84 [\"3T\",[\"3T\"],[10,0],1,0,310]",
                                                         "85 [\"2T\",[\"2T\"],[10,0],0,309]",
                                                         "84 [\"39\",[\"1Q\",\"39\"],[19,0],0,0,308]",
                                                         "84 [\"26\",[\"3T\",\"26\"],[16,0],1,0,307]",
                                                         "86 [306]",
                                                         "82 0 0 15",
                                                         "92 0 0",
                                                         "82 1 0 15",
                                                         "94 1",
                                                         "85 [\"27\",[\"2T\",\"27\"],[17,0],1,306]",
                                                         "95 0 0 win 1000 250500",
                                                         "95 1 0 surrender 50 249950",
                                                         "96 ",
                                                     }},
                                           RoundCase{"insurance_won_against_the_dealers_blackjack",
                                                     {"2T", "3T", "21", "39", "14", "3K"},
                                                     {"insurance"},
                                                     {"ST_HD insurance 1"},
                                                     {
                                                         "84 [\"2T\",[\"2T\"],[10,0],0,0,311]",
                                                         "84 [\"3T\",[\"3T\"],[10,0],1,0,310]",
                                                         "85 [\"21\",[\"21\"],[11,1],0,309]",
                                                         "84 [\"39\",[\"2T\",\"39\"],[19,0],0,0,308]",
                                                         "84 [\"14\",[\"3T\",\"14\"],[14,0],1,0,307]",
                                                         "86 [306]",
                                                         "87 10",
                                                         "88 1 50",
                                                         "140 249850",
                                                         "77 1 249850",
                                                         "89 1 150",
                                                         "140 250000",
                                                         "77 1 250000",
                                                         "85 [\"3K\",[\"21\",\"3K\"],[21,11],1,306]",
                                                         "95 0 0 lose 0 249500",
                                                         "95 1 0 lose 0 250000",
                                                         "96 ",
                                                     }},
                                           RoundCase{"player_blackjack",
                                                     {"2T", "31", "29", "39", "2K", "4T"},
                                                     {},
                                                     {},
                                                     {
                                                         "84 [\"2T\",[\"2T\"],[10,0],0,0,311]",
                                                         "84 [\"31\",[\"31\"],[11,1],1,0,310]",
                                                         "85 [\"29\",[\"29\"],[9,0],0,309]",
                                                         "84 [\"39\",[\"2T\",\"39\"],[19,0],0,0,308]",
                                                         "84 [\"2K\",[\"31\",\"2K\"],[21,11],1,0,307]",
                                                         "86 [306]",
                                                         "82 0 0 15",
                                                         "92 0 0",

                                                         "85 [\"4T\",[\"29\",\"4T\"],[19,0],1,306]",
                                                         "95 0 0 push 500 250000",
                                                         "95 1 0 blackjack 250 250150",
                                                         "96 ",
                                                     }}),
                         [](const ::testing::TestParamInfo<RoundCase>& test) {
                             return std::string(test.param.name);
                         });

// The plate the user sees over his blackjack, frame by frame: nothing the server
// sends after the second card may put a total back over its word.
TEST_F(RoundAtTheTable, TheUsersBlackjackKeepsItsWordOnThePlateUntilTheCardsAreCollected)
{
    seatBobAndTheUser({"2T", "31", "29", "39", "2K", "4T"});
    std::vector<std::string> shown;
    // The condition doubles as the sampler: it is checked over and over until the end_ok, and each
    // check reads the plate before it looks at the sent lines.
    waitFor("the round's end", [&] {
        GameLayer* table = GameLayer::gameLayer();
        ScoreLayer* scores = table ? table->getScoreLayer() : nullptr;
        // Seat 1, hand 0. Table, score layer and plate may each be missing, before the table is
        // open or a card lies there, and then count as "(none)".
        const ScoreSet* plate = scores ? scores->readScoreSetByInfo(1, 0, false) : nullptr;
        const std::string text = plate ? plate->getScoreText() : "(none)";
        // Keeps changes only, so the list doesn't depend on how many frames a text stays up. The
        // empty test comes first because back() on an empty vector is undefined.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        return !sentFrom("ST_HD end_ok").empty();
    });
    runScript(60);
    // No plate before the deal, 1/11 for the lone ace, BJ with the king, no plate once the cards
    // are collected. A total shown after BJ would add an entry, and a plate still up at end_ok
    // would leave out the last one.
    EXPECT_EQ(shown, (std::vector<std::string>{"(none)", "1/11", "BJ", "(none)"}));
}

} // namespace
} // namespace e2e
