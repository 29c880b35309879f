// The betting panel's amount: chip frames, the maximum bet, adding chips within the money and the maximum,
// which chips are offered, and clearing.
#include "UIBetLayerFixture.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "toolkit/MoneyUtility.h"

#include <limits>

namespace ui_bet_layer_test {

using table_art_test::CaseName;
using test_support::PrintTo;

// The top of the 64-bit range, used to show that large steps are formatted whole and that adding
// to them does not overflow.
constexpr std::int64_t kBetAmountInt64Max = std::numeric_limits<std::int64_t>::max();

// ---- Chip frames ----

struct ChipFrameCase {
    const char* name;
    std::int64_t money;
    const char* frame;
};

// The frame name comes from a static function, so these cases need neither a table nor a panel.
class UIBetLayerChipFrame : public ::testing::TestWithParam<ChipFrameCase> {};

TEST_P(UIBetLayerChipFrame, NamesThePictureOfTheStep)
{
    EXPECT_EQ(UIBetLayer::createKStringWithMoney("btn_chips", GetParam().money), GetParam().frame);
}

// Below 1000 the step is written as it is, including 0 and -5. From 1000 on it is divided by 1000,
// the remainder is dropped and a k is added: 2500 gives 2k. The quotient is grouped by commas, so
// 1000000 gives 1,000k.
INSTANTIATE_TEST_SUITE_P(Steps, UIBetLayerChipFrame,
                         ::testing::Values(ChipFrameCase{"Hundreds", 500, "btn_chips_500.png"},
                                           ChipFrameCase{"JustBelowAThousand", 999, "btn_chips_999.png"},
                                           ChipFrameCase{"AThousand", 1000, "btn_chips_1k.png"},
                                           ChipFrameCase{"Thousands", 5000, "btn_chips_5k.png"},
                                           ChipFrameCase{"ThousandsRoundedDown", 2500, "btn_chips_2k.png"},
                                           ChipFrameCase{"AMillionIsGrouped", 1000000,
                                                         "btn_chips_1,000k.png"},
                                           ChipFrameCase{"NoStep", 0, "btn_chips_0.png"},
                                           ChipFrameCase{"NegativeStep", -5, "btn_chips_-5.png"},
                                           ChipFrameCase{"LargestStep", kBetAmountInt64Max,
                                                         "btn_chips_9,223,372,036,854,775k.png"}),
                         CaseName{});

// ---- The maximum bet ----

struct MaxBetCase {
    const char* name;
    // The user's personal limit; zero or a negative value means there is none.
    std::int64_t limit;
    std::int64_t tableMax;
    std::int64_t expected;
};

class UIBetLayerMaxBet : public UIBetLayerFixture, public ::testing::WithParamInterface<MaxBetCase> {};

// A positive personal limit can lower the table's maximum but not raise it: with a table maximum
// of 5000, a limit of 3000 gives 3000 and a limit of 6000 still gives 5000.
TEST_P(UIBetLayerMaxBet, IsThePersonalLimitOnlyWithinTheTables)
{
    const MaxBetCase& row = GetParam();
    UIBetLayer& panel = openPanel(Room{.tableMax = row.tableMax, .limit = row.limit});
    EXPECT_EQ(panel.getMaxBetMoney(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, UIBetLayerMaxBet,
                         ::testing::Values(MaxBetCase{"NoLimit", 0, 5000, 5000},
                                           MaxBetCase{"LimitBelowTheTables", 3000, 5000, 3000},
                                           MaxBetCase{"LimitAtTheTables", 5000, 5000, 5000},
                                           MaxBetCase{"LimitAboveTheTables", 6000, 5000, 5000},
                                           MaxBetCase{"NegativeLimit", -1, 5000, 5000}),
                         CaseName{});

// The panel keeps the maximum it worked out earlier instead of reading the limit on every call.
// Changing the limit in the table data therefore has no effect until the update notification makes
// the panel work it out again.
TEST_F(UIBetLayerFixture, MaximumFollowsANewLimitOnlyWhenTold)
{
    UIBetLayer& panel = openPanel(Room{.tableMax = 5000});
    data().setLimitBet(2000);
    EXPECT_EQ(panel.getMaxBetMoney(), 5000);
    engine::NotificationCenter::getInstance()->postNotification("NotifyUpdateUIBetChipImage");
    EXPECT_EQ(panel.getMaxBetMoney(), 2000);
}

// ---- Adding chips ----

struct AddCase {
    const char* name;
    Room room;
    /// The amount before the presses (the panel is cleared and built up with small steps).
    std::int64_t start;
    // Must not be empty, since the test reads the last amount after the loop, and needs as many
    // entries as amounts has.
    std::vector<Button> presses;
    /// The amount after each press.
    std::vector<std::int64_t> amounts;
    // The complete list of alerts for the test, so an alert posted while the start amount is being
    // set up would fail the row too.
    std::vector<std::string> alerts;
};

class UIBetLayerAdd : public UIBetLayerFixture, public ::testing::WithParamInterface<AddCase> {};

TEST_P(UIBetLayerAdd, StaysWithinTheMoneyAndTheMaximum)
{
    const AddCase& row = GetParam();
    UIBetLayer& panel = openPanel(row.room);
    // A new panel already holds the small step, so it is cleared to make every row count from
    // zero.
    panel.menuCleanTouched();
    // Reach the start with steps the room's small chip may not have.
    if (row.start > 0) {
        // The small chip adds whatever step the table data holds when it is pressed. Setting that
        // step to the start amount reaches it in one press, for example 0 to 2000. The room's own
        // step is then put back, because the presses under test use it for rounding.
        const std::int64_t small = data().getSmallBetMoney();
        data().setSmallBetMoney(row.start);
        panel.menuLeftChipTouched();
        data().setSmallBetMoney(small);
    }
    // Stops the row here if the start was not reached, as the later amounts would mean nothing.
    ASSERT_EQ(panel.getBetMoney(), row.start);

    std::vector<std::int64_t> amounts;
    for (Button button : row.presses) {
        press(panel, button);
        amounts.push_back(panel.getBetMoney());
    }
    EXPECT_EQ(amounts, row.amounts);
    EXPECT_EQ(alerts(), row.alerts);
    // The label must follow the amount through the last press, in the same currency format the
    // game uses.
    EXPECT_EQ(panel.getAmountLabel()->getString(), MoneyUtility::getCurrencyString(amounts.back()));
}

// Money that is no multiple of the small step. The third large chip would make 3000, more than the
// 2340 at hand, so the amount becomes 2340 rounded down to a hundred, 2300. The fourth press ends
// at 2300 again and posts no alert.
const Room kMoney2340{.small = 100, .middle = 500, .large = 1000, .tableMax = 5000, .money = 2340};
// Plenty of money, so the table maximum of 3000 is what stops the adding. The third large chip
// lands exactly on 3000 without an alert; the fourth finds the amount already there and posts one.
// At level 20 the text speaks of the table.
const Room kRichAtLevel20{.tableMax = 3000, .money = 10000, .level = 20};
// The same room and money at a lower level: the amounts are equal, but the alert names the user's
// level. The row for level 19 shows that this wording lasts right up to level 20.
const Room kRichAtLevel5{.tableMax = 3000, .money = 10000, .level = 5};

// A chip that overshoots is cut to what still fits rather than refused. From 2000 a large chip
// asks for 3000: with a maximum of 2500 and money of 2600 the result is 2500, but with money of
// 2450 it is 2450 rounded down to 2400. A small step of zero or less switches the rounding off, so
// 2345 stays whole. In the last row 100 plus the largest 64-bit value would overflow, and the
// amount must stop at that value instead.
INSTANTIATE_TEST_SUITE_P(
    Presses, UIBetLayerAdd,
    ::testing::Values(AddCase{"MoneyRoundedDownToTheSmallStep",
                              kMoney2340,
                              0,
                              {Button::LargeChip, Button::LargeChip, Button::LargeChip, Button::LargeChip},
                              {1000, 2000, 2300, 2300},
                              {}},
                      AddCase{"TableMaximumAtLevelTwenty",
                              kRichAtLevel20,
                              0,
                              {Button::LargeChip, Button::LargeChip, Button::LargeChip, Button::LargeChip},
                              {1000, 2000, 3000, 3000},
                              {"The Table's Max Bet is 3000"}},
                      AddCase{"TableMaximumAtLevelFive",
                              kRichAtLevel5,
                              0,
                              {Button::LargeChip, Button::LargeChip, Button::LargeChip, Button::LargeChip},
                              {1000, 2000, 3000, 3000},
                              {"You are Lv.5\nMax Bet is 3000"}},
                      AddCase{"LevelNineteenStillSeesItsLevel",
                              Room{.tableMax = 500, .level = 19},
                              0,
                              {Button::MiddleChip, Button::SmallChip},
                              {500, 500},
                              {"You are Lv.19\nMax Bet is 500"}},
                      AddCase{"AllTheMoneyStopsAdding",
                              Room{.tableMax = 5000, .money = 1500},
                              0,
                              {Button::LargeChip, Button::MiddleChip, Button::SmallChip},
                              {1000, 1500, 1500},
                              {"The Table's Max Bet is 1500"}},
                      AddCase{"PastTheMaximumWithinTheMoney",
                              Room{.tableMax = 2500, .money = 10000},
                              2000,
                              {Button::LargeChip},
                              {2500},
                              {}},
                      AddCase{"PastBothWithMoreMoneyThanTheMaximum",
                              Room{.tableMax = 2500, .money = 2600},
                              2000,
                              {Button::LargeChip},
                              {2500},
                              {}},
                      AddCase{"PastBothWithLessMoneyThanTheMaximum",
                              Room{.tableMax = 2500, .money = 2450},
                              2000,
                              {Button::LargeChip},
                              {2400},
                              {}},
                      AddCase{"PersonalLimitIsTheMaximum",
                              Room{.tableMax = 5000, .limit = 1200},
                              0,
                              {Button::LargeChip, Button::MiddleChip, Button::SmallChip},
                              {1000, 1200, 1200},
                              {"The Table's Max Bet is 1200"}},
                      AddCase{"NoSmallStepKeepsAllTheMoney",
                              Room{.small = 0, .middle = 500, .large = 1000, .tableMax = 5000, .money = 2345},
                              2000,
                              {Button::LargeChip},
                              {2345},
                              {}},
                      AddCase{
                          "NegativeSmallStepKeepsAllTheMoney",
                          Room{.small = -100, .middle = 500, .large = 1000, .tableMax = 5000, .money = 2345},
                          2000,
                          {Button::LargeChip},
                          {2345},
                          {}},
                      AddCase{"HugeStepsSaturate",
                              Room{.small = 100,
                                   .middle = kBetAmountInt64Max,
                                   .large = kBetAmountInt64Max,
                                   .tableMax = kBetAmountInt64Max,
                                   .money = kBetAmountInt64Max},
                              100,
                              {Button::LargeChip},
                              {kBetAmountInt64Max},
                              {}}),
    CaseName{});

// A new panel holds the small step of 100, so one large chip makes 1100. The lines sent are noted
// after the panel is open, so the comparison covers the press alone: choosing an amount stays
// local.
TEST_F(UIBetLayerFixture, AddingAChipPlaysItsSoundAndSendsNothing)
{
    UIBetLayer& panel = openPanel(Room{});
    const auto sentBefore = sentLines();
    panel.menuRightTouched();
    EXPECT_EQ(panel.getBetMoney(), 1100);
    EXPECT_EQ(panel.getAmountLabel()->getString(), "1,100");
    EXPECT_EQ(effectPaths(), std::vector<std::string>{"Music/Effect/betChip.mp3"});
    EXPECT_EQ(sentLines(), sentBefore);
}

// The starting amount comes from the room's small step, here 200 in place of the default 100.
// Clearing goes to zero, not back to that step, and sends nothing to the server.
TEST_F(UIBetLayerFixture, StartsAtTheSmallStepAndClearsToNothing)
{
    UIBetLayer& panel = openPanel(Room{.small = 200});
    EXPECT_EQ(panel.getBetMoney(), 200);
    EXPECT_EQ(panel.getAmountLabel()->getString(), "200");
    const auto sentBefore = sentLines();
    panel.menuCleanTouched();
    EXPECT_EQ(panel.getBetMoney(), 0);
    EXPECT_EQ(panel.getAmountLabel()->getString(), "0");
    EXPECT_EQ(sentLines(), sentBefore);
}

// ---- Which chips are offered ----

struct ChipOfferCase {
    const char* name;
    std::int64_t money;
    bool small;
    bool middle;
    bool large;
};

class UIBetLayerChipOffer : public UIBetLayerFixture, public ::testing::WithParamInterface<ChipOfferCase> {};

// The panel is opened with enough money for every chip and the money is changed afterwards, so the
// button states checked here come from the update notification and not from the building of the
// panel.
TEST_P(UIBetLayerChipOffer, OnlyTheChipsTheMoneyCovers)
{
    const ChipOfferCase& row = GetParam();
    UIBetLayer& panel = openPanel(Room{.money = 1000000});
    profile().setCMoney(row.money);
    engine::NotificationCenter::getInstance()->postNotification("NotifyUpdateUIBetChipImage");
    EXPECT_EQ(panel.getButton(Button::SmallChip)->isEnabled(), row.small);
    EXPECT_EQ(panel.getButton(Button::MiddleChip)->isEnabled(), row.middle);
    EXPECT_EQ(panel.getButton(Button::LargeChip)->isEnabled(), row.large);
}

// A chip is offered once the money reaches its step, the exact amount included: 499 leaves the
// middle chip of 500 off and 500 turns it on. Negative money offers none.
INSTANTIATE_TEST_SUITE_P(Money, UIBetLayerChipOffer,
                         ::testing::Values(ChipOfferCase{"None", 99, false, false, false},
                                           ChipOfferCase{"ExactlyTheSmall", 100, true, false, false},
                                           ChipOfferCase{"BelowTheMiddle", 499, true, false, false},
                                           ChipOfferCase{"ExactlyTheMiddle", 500, true, true, false},
                                           ChipOfferCase{"ExactlyTheLarge", 1000, true, true, true},
                                           ChipOfferCase{"Negative", -1, false, false, false}),
                         CaseName{});

TEST_F(UIBetLayerFixture, ChipPicturesFollowTheRoomsSteps)
{
    UIBetLayer& panel = openPanel(Room{});
    // Looks the picture up anew on each call, since an update may change it. An image that is
    // missing or no sprite gives an empty name, which fails the comparison instead of being
    // dereferenced.
    auto shownFrame = [&panel](Button chip) {
        const auto* picture = dynamic_cast<const engine::Sprite*>(panel.getButton(chip)->getNormalImage());
        return picture ? picture->displayFrameName() : std::string{};
    };
    EXPECT_EQ(shownFrame(Button::SmallChip), "btn_chips_100.png");
    EXPECT_EQ(shownFrame(Button::MiddleChip), "btn_chips_500.png");
    EXPECT_EQ(shownFrame(Button::LargeChip), "btn_chips_1k.png");

    // The next table's room swaps its small and large steps.
    data().setSmallBetMoney(1000);
    // With the steps swapped the small button has to show 1k and the large one 100, so the
    // pictures follow the step values and not the button positions.
    data().setLargeBetMoney(100);
    // The open panel takes up the new steps through this notification; the setters above only
    // change the table data.
    engine::NotificationCenter::getInstance()->postNotification("NotifyUpdateUIBetChipImage");
    EXPECT_EQ(shownFrame(Button::SmallChip), "btn_chips_1k.png");
    EXPECT_EQ(shownFrame(Button::LargeChip), "btn_chips_100.png");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(diagnostics().empty()) << diagnostics().front();
}

} // namespace ui_bet_layer_test
