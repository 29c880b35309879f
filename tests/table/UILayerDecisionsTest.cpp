// The decisions the bar offers on the user's turn, what a tap on each sends,
// and the money each one needs. Taps go through the touch dispatcher at the
// points the layout gives the buttons.
#include "ActionBarFixture.h"

#include "support/CaseNames.h"

#include "core/SocketKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace action_bar_test;
using test_support::PrintTo;

struct Card {
    int seat;
    int hand;
    int index;
    const char* code;
};

const std::vector<std::string> kFirstDecision = {"hit", "stand", "double", "surrender"};
const std::vector<std::string> kFirstDecisionOnAPair = {"hit", "stand", "double", "split", "surrender"};
const std::vector<std::string> kLaterDecision = {"hit", "stand"};
const std::string kNotEnoughMoney = "金額不足";

struct GatingCase {
    const char* name;
    std::vector<Card> cards;
    /// Turns the user has had in this round before this one.
    int turnsBefore;
    bool splitDone;
    long long money;
    long long stake;
    std::vector<std::string> offered;
    const char* tap;
    std::vector<std::string> sent;
    bool notEnoughMoney;
};

class ActionBarGating : public ActionBarTable, public testing::WithParamInterface<GatingCase> {};

TEST_P(ActionBarGating, OffersWhatTheHandAllowsAndSendsTheTap)
{
    const GatingCase& c = GetParam();
    openBar();
    for (const Card& card : c.cards)
        lay(card.seat, card.hand, card.index, card.code);
    data().splitFlags[kMySeat] = c.splitDone;
    setMoney(c.money, c.stake);
    for (int turn = 0; turn < c.turnsBefore; ++turn)
        bar().menuSetting(UILayer::kMenuMyTurn);
    const std::size_t cardsOnTheTable = pokers().cards().size();

    bar().menuSetting(UILayer::kMenuMyTurn);
    EXPECT_EQ(bar().getOfferedDecisions(), c.offered);
    EXPECT_EQ(pokers().cards().size(), cardsOnTheTable) << "reading the hand put no card on the table";

    newLines();
    tap(decisionPoint(c.tap));
    EXPECT_EQ(newLines(), c.sent);
    EXPECT_EQ(boxTitles(),
              c.notEnoughMoney ? std::vector<std::string>{kNotEnoughMoney} : std::vector<std::string>{});
    if (c.notEnoughMoney) {
        EXPECT_EQ(bar().getOfferedDecisions(), c.offered) << "the bar is left as it was";
        EXPECT_TRUE(bar().getHaveRecieveMenuCmd());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hands, ActionBarGating,
    testing::Values(
        GatingCase{"pair_of_nines_splits",
                   {{1, 0, 1, "19"}, {1, 0, 2, "29"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecisionOnAPair,
                   "split",
                   {"ST_HD split"},
                   false},
        GatingCase{"king_and_queen_split",
                   {{1, 0, 1, "3K"}, {1, 0, 2, "4Q"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecisionOnAPair,
                   "split",
                   {"ST_HD split"},
                   false},
        GatingCase{"jack_and_ten_split",
                   {{1, 0, 1, "1J"}, {1, 0, 2, "2T"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecisionOnAPair,
                   "stand",
                   {"ST_HD stand"},
                   false},
        GatingCase{"two_aces_split",
                   {{1, 0, 1, "11"}, {1, 0, 2, "31"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecisionOnAPair,
                   "surrender",
                   {"ST_HD surrender"},
                   false},
        GatingCase{"ten_and_nine_do_not",
                   {{1, 0, 1, "1T"}, {1, 0, 2, "29"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecision,
                   "double",
                   {"ST_HD double"},
                   false},
        GatingCase{"ten_and_ace_do_not",
                   {{1, 0, 1, "1T"}, {1, 0, 2, "21"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecision,
                   "hit",
                   {"ST_HD hit"},
                   false},
        GatingCase{
            "no_cards_dealt_yet", {}, 0, false, 1000, 500, kFirstDecision, "hit", {"ST_HD hit"}, false},
        GatingCase{"cards_still_face_down",
                   {{1, 0, 1, ""}, {1, 0, 2, ""}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecision,
                   "stand",
                   {"ST_HD stand"},
                   false},
        GatingCase{"codes_too_short_for_a_rank",
                   {{1, 0, 1, "9"}, {1, 0, 2, "9"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecision,
                   "stand",
                   {"ST_HD stand"},
                   false},
        GatingCase{"one_card_dealt",
                   {{1, 0, 1, "19"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecision,
                   "stand",
                   {"ST_HD stand"},
                   false},
        GatingCase{"a_pair_at_another_seat",
                   {{2, 0, 1, "19"}, {2, 0, 2, "29"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecision,
                   "stand",
                   {"ST_HD stand"},
                   false},
        GatingCase{"a_pair_in_the_second_hand",
                   {{1, 1, 1, "19"}, {1, 1, 2, "29"}},
                   0,
                   false,
                   1000,
                   500,
                   kFirstDecision,
                   "stand",
                   {"ST_HD stand"},
                   false},
        GatingCase{"second_decision_on_a_pair",
                   {{1, 0, 1, "19"}, {1, 0, 2, "29"}},
                   1,
                   false,
                   1000,
                   500,
                   kLaterDecision,
                   "hit",
                   {"ST_HD hit"},
                   false},
        GatingCase{"second_decision_without_a_pair",
                   {},
                   1,
                   false,
                   1000,
                   500,
                   kLaterDecision,
                   "stand",
                   {"ST_HD stand"},
                   false},
        GatingCase{"after_the_split",
                   {{1, 0, 1, "19"}, {1, 0, 2, "29"}},
                   1,
                   true,
                   1000,
                   500,
                   kLaterDecision,
                   "hit",
                   {"ST_HD hit"},
                   false},
        GatingCase{"split_seat_never_doubles_or_surrenders",
                   {},
                   0,
                   true,
                   1000,
                   500,
                   kLaterDecision,
                   "stand",
                   {"ST_HD stand"},
                   false},
        GatingCase{"double_with_exactly_the_stake",
                   {},
                   0,
                   false,
                   500,
                   500,
                   kFirstDecision,
                   "double",
                   {"ST_HD double"},
                   false},
        GatingCase{"double_short_of_the_stake", {}, 0, false, 499, 500, kFirstDecision, "double", {}, true},
        GatingCase{"split_short_of_the_stake",
                   {{1, 0, 1, "19"}, {1, 0, 2, "29"}},
                   0,
                   false,
                   499,
                   500,
                   kFirstDecisionOnAPair,
                   "split",
                   {},
                   true},
        GatingCase{"surrender_needs_no_money",
                   {},
                   0,
                   false,
                   0,
                   500,
                   kFirstDecision,
                   "surrender",
                   {"ST_HD surrender"},
                   false}),
    [](const testing::TestParamInfo<GatingCase>& test) { return std::string(test.param.name); });

TEST_F(ActionBarTable, AHitLeavesOnlyHitAndStandOnceTheServerAnswers)
{
    openBar();
    setMoney(1000, 500);
    bar().menuSetting(UILayer::kMenuMyTurn);
    tap(kHitPoint);
    EXPECT_TRUE(bar().getOfferedDecisions().empty()) << "nothing is offered until the server answers";
    send(84, R"(["26",["3T","14","26"],[20,0],1,0,303])");
    EXPECT_EQ(bar().getOfferedDecisions(), kLaterDecision);
    newLines();
    tap(kDoublePoint);
    tap(kSurrenderPoint);
    EXPECT_TRUE(newLines().empty());
}

TEST_F(ActionBarTable, ASplitWaitsForTheServerWithEveryDecisionDisabled)
{
    openBar();
    setMoney(1000, 500);
    lay(kMySeat, 0, 1, "19");
    lay(kMySeat, 0, 2, "29");
    bar().menuSetting(UILayer::kMenuMyTurn);
    tap(kSplitPoint);
    EXPECT_EQ(bar().getMenuState(), UILayer::kMenuWaiting);
    bar().setHaveRecieveMenuCmd(true);
    EXPECT_TRUE(bar().getOfferedDecisions().empty());
    EXPECT_TRUE(bar().getDecisionBar()->isVisible());
}

struct TwiceCase {
    const char* name;
    int state;
    const char* button;
    std::vector<std::string> sent;
};

class ActionBarTwice : public ActionBarTable, public testing::WithParamInterface<TwiceCase> {};

TEST_P(ActionBarTwice, TwoTapsInOneFrameSendOneCommand)
{
    openBar();
    setMoney(1000, 500);
    bar().menuSetting(GetParam().state);
    newLines();
    tap(decisionPoint(GetParam().button), 0);
    tap(decisionPoint(GetParam().button), 1);
    EXPECT_EQ(newLines(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ActionBarTwice,
    testing::Values(TwiceCase{"hit", UILayer::kMenuMyTurn, "hit", {"ST_HD hit"}},
                    TwiceCase{"stand", UILayer::kMenuMyTurn, "stand", {"ST_HD stand"}},
                    TwiceCase{"double", UILayer::kMenuMyTurn, "double", {"ST_HD double"}},
                    TwiceCase{"surrender", UILayer::kMenuMyTurn, "surrender", {"ST_HD surrender"}},
                    TwiceCase{"insurance", UILayer::kMenuInsurance, "insurance", {"ST_HD insurance 1"}},
                    TwiceCase{
                        "no_insurance", UILayer::kMenuInsurance, "no insurance", {"ST_HD insurance 0"}}),
    [](const testing::TestParamInfo<TwiceCase>& test) { return std::string(test.param.name); });

struct StateCase {
    const char* name;
    std::vector<int> states;
    bool insuranceShown;
    bool decisionsShown;
    std::vector<std::string> offered;
};

class ActionBarStates : public ActionBarTable, public testing::WithParamInterface<StateCase> {};

TEST_P(ActionBarStates, ShowTheirBars)
{
    openBar();
    for (int state : GetParam().states)
        bar().menuSetting(state);
    EXPECT_EQ(bar().getInsuranceBar()->isVisible(), GetParam().insuranceShown);
    EXPECT_EQ(bar().getDecisionBar()->isVisible(), GetParam().decisionsShown);
    EXPECT_EQ(bar().getOfferedDecisions(), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(
    States, ActionBarStates,
    testing::Values(StateCase{"at_creation", {}, false, false, {}},
                    StateCase{"hidden", {3, 0}, false, false, {}},
                    StateCase{"waiting", {3, 1}, false, true, {}},
                    StateCase{"insurance", {2}, true, false, {"insurance", "no insurance"}},
                    StateCase{"turn_after_insurance", {2, 3}, false, true, kFirstDecision},
                    StateCase{"hidden_after_insurance", {2, 0}, false, false, {}},
                    StateCase{
                        "unknown_state_changes_nothing", {2, 7}, true, false, {"insurance", "no insurance"}}),
    [](const testing::TestParamInfo<StateCase>& test) { return std::string(test.param.name); });

} // namespace
