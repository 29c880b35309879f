// The decisions the bar offers on the user's turn, what a tap on each sends,
// and the money each one needs. Taps go through the touch dispatcher at the
// points the layout gives the buttons.
#include "ActionBarFixture.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace action_bar_test;
using test_support::PrintTo;

// One card to put on the table before the turn, with its fields in the order lay takes them.
struct BarCard {
    int seat;
    // 0 is the first hand, 1 the second one a split makes.
    int hand;
    // Counts from 1 within the hand.
    int index;
    // A suit digit followed by the rank, as in "19" or "3K"; an empty code is a card still face
    // down.
    const char* code;
};

// The lists are compared whole, so the order matters as well as the content: split stands between
// double and surrender.
const std::vector<std::string> kBarFirstDecision = {"hit", "stand", "double", "surrender"};
const std::vector<std::string> kBarFirstDecisionOnAPair = {"hit", "stand", "double", "split", "surrender"};
const std::vector<std::string> kBarLaterDecision = {"hit", "stand"};
const std::string kBarNotEnoughMoney = "金額不足";

struct BarGatingCase {
    const char* name;
    std::vector<BarCard> cards;
    /// Turns the user has had in this round before this one.
    int turnsBefore;
    // Whether the user's seat is marked as split before the turn begins.
    bool splitDone;
    long long money;
    // What doubling or splitting costs once more, on top of the bet already made.
    long long stake;
    std::vector<std::string> offered;
    // Has to be one of the offered decisions, as decisionPoint finds the button by this name.
    const char* tap;
    // Empty when the tap is refused for lack of money.
    std::vector<std::string> sent;
    bool notEnoughMoney;
};

class ActionBarGating : public ActionBarTable, public testing::WithParamInterface<BarGatingCase> {};

// Sets up cards, split flag and money, lets earlier turns pass, then checks the offer, the line a
// tap sends and, for a refusal, that nothing has changed.
TEST_P(ActionBarGating, OffersWhatTheHandAllowsAndSendsTheTap)
{
    const BarGatingCase& c = GetParam();
    openBar();
    for (const BarCard& card : c.cards)
        lay(card.seat, card.hand, card.index, card.code);
    // Set before the first turn, since the offer is worked out when the turn state is entered.
    data().splitFlags[kMySeat] = c.splitDone;
    setMoney(c.money, c.stake);
    // Entering the turn state counts as a turn, so running it once beforehand makes the next one a
    // second decision.
    for (int turn = 0; turn < c.turnsBefore; ++turn)
        bar().menuSetting(UILayer::kMenuMyTurn);
    // Counted after the earlier turns, so the comparison covers just the turn under test.
    const std::size_t cardsOnTheTable = pokers().cards().size();

    bar().menuSetting(UILayer::kMenuMyTurn);
    EXPECT_EQ(bar().getOfferedDecisions(), c.offered);
    EXPECT_EQ(pokers().cards().size(), cardsOnTheTable) << "reading the hand put no card on the table";

    // Throws away the lines sent so far; the next call then returns the tap's line alone.
    newLines();
    tap(decisionPoint(c.tap));
    EXPECT_EQ(newLines(), c.sent);
    EXPECT_EQ(boxTitles(),
              c.notEnoughMoney ? std::vector<std::string>{kBarNotEnoughMoney} : std::vector<std::string>{});
    // An accepted tap empties the offer, but a refused one must leave it and the flag in place, so
    // that the user can still choose something cheaper.
    if (c.notEnoughMoney) {
        EXPECT_EQ(bar().getOfferedDecisions(), c.offered) << "the bar is left as it was";
        EXPECT_TRUE(bar().getHaveRecieveMenuCmd());
    }
}

// Ranks pair by their value and not by their face: king with queen and jack with ten can split,
// ten with nine or ace cannot. The pair must lie in the first hand at the user's own seat, with
// both ranks readable. An earlier turn or a split leaves just hit and stand. Money may equal the
// stake: 500 against 500 doubles, 499 sends nothing and shows the box. Surrender goes through with
// 0.
INSTANTIATE_TEST_SUITE_P(
    Hands, ActionBarGating,
    testing::Values(
        BarGatingCase{"pair_of_nines_splits",
                      {{1, 0, 1, "19"}, {1, 0, 2, "29"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecisionOnAPair,
                      "split",
                      {"ST_HD split"},
                      false},
        BarGatingCase{"king_and_queen_split",
                      {{1, 0, 1, "3K"}, {1, 0, 2, "4Q"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecisionOnAPair,
                      "split",
                      {"ST_HD split"},
                      false},
        BarGatingCase{"jack_and_ten_split",
                      {{1, 0, 1, "1J"}, {1, 0, 2, "2T"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecisionOnAPair,
                      "stand",
                      {"ST_HD stand"},
                      false},
        BarGatingCase{"two_aces_split",
                      {{1, 0, 1, "11"}, {1, 0, 2, "31"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecisionOnAPair,
                      "surrender",
                      {"ST_HD surrender"},
                      false},
        BarGatingCase{"ten_and_nine_do_not",
                      {{1, 0, 1, "1T"}, {1, 0, 2, "29"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecision,
                      "double",
                      {"ST_HD double"},
                      false},
        BarGatingCase{"ten_and_ace_do_not",
                      {{1, 0, 1, "1T"}, {1, 0, 2, "21"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecision,
                      "hit",
                      {"ST_HD hit"},
                      false},
        BarGatingCase{
            "no_cards_dealt_yet", {}, 0, false, 1000, 500, kBarFirstDecision, "hit", {"ST_HD hit"}, false},
        BarGatingCase{"cards_still_face_down",
                      {{1, 0, 1, ""}, {1, 0, 2, ""}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecision,
                      "stand",
                      {"ST_HD stand"},
                      false},
        BarGatingCase{"codes_too_short_for_a_rank",
                      {{1, 0, 1, "9"}, {1, 0, 2, "9"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecision,
                      "stand",
                      {"ST_HD stand"},
                      false},
        BarGatingCase{"one_card_dealt",
                      {{1, 0, 1, "19"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecision,
                      "stand",
                      {"ST_HD stand"},
                      false},
        BarGatingCase{"a_pair_at_another_seat",
                      {{2, 0, 1, "19"}, {2, 0, 2, "29"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecision,
                      "stand",
                      {"ST_HD stand"},
                      false},
        BarGatingCase{"a_pair_in_the_second_hand",
                      {{1, 1, 1, "19"}, {1, 1, 2, "29"}},
                      0,
                      false,
                      1000,
                      500,
                      kBarFirstDecision,
                      "stand",
                      {"ST_HD stand"},
                      false},
        BarGatingCase{"second_decision_on_a_pair",
                      {{1, 0, 1, "19"}, {1, 0, 2, "29"}},
                      1,
                      false,
                      1000,
                      500,
                      kBarLaterDecision,
                      "hit",
                      {"ST_HD hit"},
                      false},
        BarGatingCase{"second_decision_without_a_pair",
                      {},
                      1,
                      false,
                      1000,
                      500,
                      kBarLaterDecision,
                      "stand",
                      {"ST_HD stand"},
                      false},
        BarGatingCase{"after_the_split",
                      {{1, 0, 1, "19"}, {1, 0, 2, "29"}},
                      1,
                      true,
                      1000,
                      500,
                      kBarLaterDecision,
                      "hit",
                      {"ST_HD hit"},
                      false},
        BarGatingCase{"split_seat_never_doubles_or_surrenders",
                      {},
                      0,
                      true,
                      1000,
                      500,
                      kBarLaterDecision,
                      "stand",
                      {"ST_HD stand"},
                      false},
        BarGatingCase{"double_with_exactly_the_stake",
                      {},
                      0,
                      false,
                      500,
                      500,
                      kBarFirstDecision,
                      "double",
                      {"ST_HD double"},
                      false},
        BarGatingCase{
            "double_short_of_the_stake", {}, 0, false, 499, 500, kBarFirstDecision, "double", {}, true},
        BarGatingCase{"split_short_of_the_stake",
                      {{1, 0, 1, "19"}, {1, 0, 2, "29"}},
                      0,
                      false,
                      499,
                      500,
                      kBarFirstDecisionOnAPair,
                      "split",
                      {},
                      true},
        BarGatingCase{"surrender_needs_no_money",
                      {},
                      0,
                      false,
                      0,
                      500,
                      kBarFirstDecision,
                      "surrender",
                      {"ST_HD surrender"},
                      false}),
    [](const testing::TestParamInfo<BarGatingCase>& test) { return std::string(test.param.name); });

// Between the tap and the answer the bar offers nothing; afterwards it is a later decision, so
// double and surrender are gone.
TEST_F(ActionBarTable, AHitLeavesOnlyHitAndStandOnceTheServerAnswers)
{
    openBar();
    setMoney(1000, 500);
    bar().menuSetting(UILayer::kMenuMyTurn);
    tap(kHitPoint);
    EXPECT_TRUE(bar().getOfferedDecisions().empty()) << "nothing is offered until the server answers";
    // The answer to the hit: the new card joins a ten and a four, and 10 + 4 + 6 = 20 keeps the
    // hand alive, so the user may decide again.
    send(84, R"(["26",["3T","14","26"],[20,0],1,0,303])");
    EXPECT_EQ(bar().getOfferedDecisions(), kBarLaterDecision);
    newLines();
    // The places where these buttons were for the first decision must no longer react.
    tap(kDoublePoint);
    tap(kSurrenderPoint);
    EXPECT_TRUE(newLines().empty());
}

TEST_F(ActionBarTable, ASplitWaitsForTheServerWithEveryDecisionDisabled)
{
    openBar();
    setMoney(1000, 500);
    // Two nines, without which the split button would not be offered and the tap would do nothing.
    lay(kMySeat, 0, 1, "19");
    lay(kMySeat, 0, 2, "29");
    bar().menuSetting(UILayer::kMenuMyTurn);
    tap(kSplitPoint);
    EXPECT_EQ(bar().getMenuState(), UILayer::kMenuWaiting);
    // Set by hand to rule the flag out as the reason for the empty offer: the buttons themselves
    // have to be disabled.
    bar().setHaveRecieveMenuCmd(true);
    EXPECT_TRUE(bar().getOfferedDecisions().empty());
    // Waiting keeps the bar in view with its buttons dead, unlike the hidden state.
    EXPECT_TRUE(bar().getDecisionBar()->isVisible());
}

struct BarTwiceCase {
    const char* name;
    // The menu state that puts the tapped button on the bar.
    int state;
    const char* button;
    std::vector<std::string> sent;
};

class ActionBarTwice : public ActionBarTable, public testing::WithParamInterface<BarTwiceCase> {};

// A quick double tap must not send a decision twice, as the second line could count for the next
// decision.
TEST_P(ActionBarTwice, TwoTapsInOneFrameSendOneCommand)
{
    openBar();
    setMoney(1000, 500);
    bar().menuSetting(GetParam().state);
    newLines();
    // No time passes between the two taps, so the first one has to close the bar to input by
    // itself and not by way of an animation.
    tap(decisionPoint(GetParam().button), 0);
    tap(decisionPoint(GetParam().button), 1);
    EXPECT_EQ(newLines(), GetParam().sent);
}

// Both insurance buttons send the same command and differ in its argument, 1 for taking it and 0
// for declining.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ActionBarTwice,
    testing::Values(BarTwiceCase{"hit", UILayer::kMenuMyTurn, "hit", {"ST_HD hit"}},
                    BarTwiceCase{"stand", UILayer::kMenuMyTurn, "stand", {"ST_HD stand"}},
                    BarTwiceCase{"double", UILayer::kMenuMyTurn, "double", {"ST_HD double"}},
                    BarTwiceCase{"surrender", UILayer::kMenuMyTurn, "surrender", {"ST_HD surrender"}},
                    BarTwiceCase{"insurance", UILayer::kMenuInsurance, "insurance", {"ST_HD insurance 1"}},
                    BarTwiceCase{
                        "no_insurance", UILayer::kMenuInsurance, "no insurance", {"ST_HD insurance 0"}}),
    [](const testing::TestParamInfo<BarTwiceCase>& test) { return std::string(test.param.name); });

struct BarStateCase {
    const char* name;
    // Entered one after the other; only the result of the last is checked.
    std::vector<int> states;
    bool insuranceShown;
    bool decisionsShown;
    std::vector<std::string> offered;
};

class ActionBarStates : public ActionBarTable, public testing::WithParamInterface<BarStateCase> {};

// Visibility and offer are checked apart, because the decision bar can be in view while offering
// nothing.
TEST_P(ActionBarStates, ShowTheirBars)
{
    openBar();
    for (int state : GetParam().states)
        bar().menuSetting(state);
    EXPECT_EQ(bar().getInsuranceBar()->isVisible(), GetParam().insuranceShown);
    EXPECT_EQ(bar().getDecisionBar()->isVisible(), GetParam().decisionsShown);
    EXPECT_EQ(bar().getOfferedDecisions(), GetParam().offered);
}

// States 0 to 3 are hidden, waiting, insurance and the user's turn. Most cases pass through
// another state first, to show that its bar is taken down: 2 then 3 swaps the insurance bar for
// the decisions, 2 then 0 clears it. Waiting after a turn keeps the decision bar but empties the
// offer, and the unknown 7 leaves insurance as it was.
INSTANTIATE_TEST_SUITE_P(
    States, ActionBarStates,
    testing::Values(BarStateCase{"at_creation", {}, false, false, {}},
                    BarStateCase{"hidden", {3, 0}, false, false, {}},
                    BarStateCase{"waiting", {3, 1}, false, true, {}},
                    BarStateCase{"insurance", {2}, true, false, {"insurance", "no insurance"}},
                    BarStateCase{"turn_after_insurance", {2, 3}, false, true, kBarFirstDecision},
                    BarStateCase{"hidden_after_insurance", {2, 0}, false, false, {}},
                    BarStateCase{
                        "unknown_state_changes_nothing", {2, 7}, true, false, {"insurance", "no insurance"}}),
    [](const testing::TestParamInfo<BarStateCase>& test) { return std::string(test.param.name); });

} // namespace
