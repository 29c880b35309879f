// The insurance question: the money it needs, what each answer sends, and how
// long the bar stays up after the server's offer.
#include "ActionBarFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace action_bar_test;

// `sent` is the full list of lines the tap may produce, so an empty list asserts that nothing went
// out. `barStays` and `notEnoughMoney` are true together in the one refused row.
struct BarInsuranceCase {
    const char* name;
    long long money;
    long long stake;
    const char* answer;
    std::vector<std::string> sent;
    bool barStays;
    bool notEnoughMoney;
};

class ActionBarInsurance : public ActionBarTable, public testing::WithParamInterface<BarInsuranceCase> {};

TEST_P(ActionBarInsurance, AnswersWhenTheMoneyCoversHalfTheStake)
{
    openBar();
    setMoney(GetParam().money, GetParam().stake);
    bar().menuSetting(UILayer::kMenuInsurance);
    // Setup may have queued lines of its own. Draining them here leaves just the tap's lines for
    // the comparison below.
    newLines();
    tap(decisionPoint(GetParam().answer));
    EXPECT_EQ(newLines(), GetParam().sent);
    EXPECT_EQ(bar().getInsuranceBar()->isVisible(), GetParam().barStays);
    // A refusal opens exactly one message box. An accepted answer opens none.
    EXPECT_EQ(boxTitles().size(), GetParam().notEnoughMoney ? 1u : 0u);
}

// With a stake of 1,001 the price is 500: holding 500 sends the answer and hides the bar, while
// 499 sends nothing and leaves the question open.
INSTANTIATE_TEST_SUITE_P(
    Money, ActionBarInsurance,
    testing::Values(
        // Half of 1,001 rounds down to 500.
        BarInsuranceCase{"half_an_odd_stake", 500, 1001, "insurance", {"ST_HD insurance 1"}, false, false},
        BarInsuranceCase{"one_short_of_half", 499, 1001, "insurance", {}, true, true},
        BarInsuranceCase{"no_stake_costs_nothing", 0, 0, "insurance", {"ST_HD insurance 1"}, false, false},
        BarInsuranceCase{
            "declining_needs_no_money", 0, 1001, "no insurance", {"ST_HD insurance 0"}, false, false}),
    [](const testing::TestParamInfo<BarInsuranceCase>& test) { return std::string(test.param.name); });

TEST_F(ActionBarTable, TheBarOutlastsTheUsersTimerUntilTheServerMovesOn)
{
    openBar();
    seatMe();
    profile().setCMoney(250000);
    betThisRound();
    play({{87, "10"}});
    EXPECT_EQ(bar().getOfferedDecisions(), (std::vector<std::string>{"insurance", "no insurance"}));
    // The wait runs past the user's timer, so a bar tied to that timer would be gone by now.
    advance(10.5);
    EXPECT_TRUE(bar().getInsuranceBar()->isVisible()) << "the bar has no clock of its own";
    // The server's next message takes the bar down, and the offered decisions are emptied with it.
    play({{82, "0 0 15"}});
    EXPECT_FALSE(bar().getInsuranceBar()->isVisible());
    EXPECT_TRUE(bar().getOfferedDecisions().empty());
}

} // namespace
