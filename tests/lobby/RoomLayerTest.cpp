// The room list as built: its layout, the rows of the normal and quick lists, what a row shows for a
// region, and hostile regions.
#include "lobby/RoomTestSupport.h"

#include "engine/render/Label.h"
#include "engine/widgets/MenuItem.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/QnNumberLabel.h"
#include "toolkit/TitleBackgroundNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using room_test::RoomFigures;
using room_test::RoomFixture;

using RoomLayerLayout = RoomFixture;

// Checks positions in design points, on a visible area of 512 x 288. Heights are written as 288
// minus a distance, since y counts up from the bottom and the header hangs from the top.
TEST_F(RoomLayerLayout, LaysOutTheTitleMoneyHeaderAndListOnTheVisibleArea)
{
    profile().setCMoney(1234567);
    RoomLayer& list = openList();
    EXPECT_FALSE(list.getIsQuick());
    ASSERT_NE(list.getTitleBar(), nullptr);
    ASSERT_NE(list.getTitleBar()->getTitleLabel(), nullptr);
    // Looks the title up through the same string table as the list, so the check does not depend
    // on the language in use.
    EXPECT_EQ(list.getTitleBar()->getTitleLabel()->getString(),
              LocalizedStringFromTable("桌列表", "lobbyString"));
    ASSERT_NE(list.getBackButton(), nullptr);
    EXPECT_EQ(list.getBackButton()->getPosition(), (engine::Point{21, 288 - 13.5}));

    QnNumberLabel* money = list.getMoneyLabel();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->getString(), "1,234,567");
    // Anchored at the middle of the right edge, so a longer sum grows to the left and its end
    // stays at 506.
    EXPECT_EQ(money->getAnchorPoint(), (engine::Point{1, 0.5}));
    EXPECT_EQ(money->getPosition(), (engine::Point{512 - 6, 288 - 16}));
    ASSERT_NE(list.getChipIcon(), nullptr);
    EXPECT_EQ(list.getChipIcon()->getAnchorPoint(), (engine::Point{1, 0.5}));
    // The chip is placed from the label's real width, so the font may change without changing this
    // check.
    EXPECT_DOUBLE_EQ(list.getChipIcon()->getPosition().x, 506 - money->getContentSize().width - 2);

    // W = 512 / 5: name W + 5, bets W - 12.5, entry W + 20, value W, edge to edge.
    const RoomColumns& columns = list.getColumns();
    // W is 102.4, so the five widths are 107.4, 89.9, 89.9, 122.4 and 102.4, which add up to 512
    // with no gap.
    EXPECT_DOUBLE_EQ(columns.width(RoomColumn::Name), 107.4);
    EXPECT_DOUBLE_EQ(columns.width(RoomColumn::BetMin), 89.9);
    EXPECT_DOUBLE_EQ(columns.width(RoomColumn::Entry), 122.4);
    EXPECT_DOUBLE_EQ(columns.right(RoomColumn::Value), 512);
    for (int sort = 0; sort < RoomLayer::kSortCount; ++sort) {
        const engine::MenuItem* button = list.getSortButton(sort);
        ASSERT_NE(button, nullptr);
        // One is added because column 0 holds the names and has no button. The button then covers
        // its whole column, so a tap anywhere on the title sorts.
        const auto column = static_cast<RoomColumn>(sort + 1);
        EXPECT_DOUBLE_EQ(button->getPosition().x, columns.centre(column)) << sort;
        EXPECT_DOUBLE_EQ(button->getContentSize().width, columns.width(column)) << sort;
        EXPECT_EQ(button->getPosition().y, 288 - 37);
    }
    // Valid buttons are 0 to 3, and an index past them gives null instead of reading beyond the
    // end.
    EXPECT_EQ(list.getSortButton(4), nullptr);

    engine::TableView* view = list.getTableView();
    // The title and column header take the top 45 points, which leaves 243 for the rows. Eight
    // rows of 32 need 256, so the list can scroll a little.
    EXPECT_EQ(view->getViewSize(), (engine::Size{512, 288 - 45}));
    EXPECT_EQ(list.cellSizeForTable(view), (engine::Size{512, 32}));
    // Cell origins count from the bottom of the content, so the first row has the highest one: 7 *
    // 32 = 224.
    EXPECT_EQ(view->cellOrigin(0).y, (8 - 1) * 32.0) << "row 0 at the top of the content";
}

// Region "a" keeps the default bet of 100, the smallest of the five, so the rows come out in the
// reverse of the order added.
TEST_F(RoomLayerLayout, FiveRegionsFillEightRowsTheLastThreeBlank)
{
    addRegions({{.name = "a"},
                {.name = "b", .betMin = 200},
                {.name = "c", .betMin = 300},
                {.name = "d", .betMin = 400},
                {.name = "e", .betMin = 500}});
    RoomLayer& list = openList();
    EXPECT_EQ(list.getRowCount(), 8u);
    EXPECT_EQ(list.getTableView()->getNumberOfCells(), 8u);
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"e", "d", "c", "b", "a", "", "", ""}));
    for (unsigned i = 5; i < 8; ++i) {
        const RoomCell* blank = row(list, i);
        ASSERT_NE(blank, nullptr);
        // Blank rows do have cells with labels. Their texts must be empty, not left over from a
        // cell used for a region before.
        for (const AutoSizeLabel* label : {blank->getBetMinLabel(), blank->getBetMaxLabel(),
                                           blank->getEntryLabel(), blank->getValueLabel()})
            EXPECT_EQ(label->getString(), "") << i;
        // An icon may be missing or just hidden; both count as not shown.
        for (const engine::Node* icon : std::vector<const engine::Node*>{
                 blank->getLock(), blank->getVipWord(), blank->getVipBackground(), blank->getBar()})
            EXPECT_FALSE(icon && icon->isVisible()) << i;
    }
    EXPECT_FALSE(row(list, 0)->getStripe()->isVisible());
    EXPECT_TRUE(row(list, 1)->getStripe()->isVisible()) << "odd rows are striped";
}

// Eight is both the least and the most a normal list shows: with eleven regions the three past the
// eighth get no row.
TEST_F(RoomLayerLayout, MoreThanEightRegionsStillShowEightRows)
{
    std::vector<RoomFigures> many(11);
    // Different bets give the rows a definite order, so the sort has no ties to settle.
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i].betMin = static_cast<std::int64_t>(i);
    addRegions(many);
    EXPECT_EQ(openList().getRowCount(), 8u);
}

// Regions in the profile belong to the normal list. The quick one must not borrow them, nor pad
// itself with blank rows.
TEST_F(RoomLayerLayout, TheQuickListHasNoRowsForNoMessageFillsIt)
{
    addRegions({{}, {}});
    RoomLayer& quick = openList(true);
    EXPECT_TRUE(quick.getIsQuick());
    EXPECT_EQ(quick.getRowCount(), 0u);
    EXPECT_EQ(quick.getTableView()->getUsedCellCount(), 0u);
}

// ---- What a row shows ----

struct RoomRowCase {
    const char* name;
    RoomFigures region;
    // The last text is the entry again, unless the refusal is 1, 3 or 4, when it is the region's
    // message.
    std::vector<std::string> texts; ///< name, bet min, bet max, entry, value
    // Expected for any refusal other than 0, negative and unknown ones included, except in a VIP
    // room.
    bool lock;
    bool vip;
    // In points, and also the switch for whether the bar and its background are to be seen.
    double barWidth; ///< 0: no bar
};

void PrintTo(const RoomRowCase& test, std::ostream* out)
{
    *out << test.name;
}

// Runs the cases through a full list, so sorting and cell filling are part of what is tested.
class RoomRow : public RoomFixture, public testing::WithParamInterface<RoomRowCase> {};

// Covers short figures, refusals and the rating bar. 1500 reads "1.5K" and 12345 reads "12.3K",
// while negative sums keep all their digits. A rating of 62 fills 98.4 * 0.62, about 61 points.
// 1.5 gives no bar and 2 does; 150 and infinity stop at the full 98.4, and a rating that is not a
// number gives none.
TEST_P(RoomRow, ShowsTheRegionAsItsCantResultAndRatingSay)
{
    const RoomRowCase& c = GetParam();
    // The only region, so it must be in row 0 whatever its figures are, even the most extreme
    // ones.
    addRegions({c.region});
    RoomLayer& list = openList();
    const RoomCell* cell = row(list, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(
        (std::vector<std::string>{cell->getNameLabel()->getString(), cell->getBetMinLabel()->getString(),
                                  cell->getBetMaxLabel()->getString(), cell->getEntryLabel()->getString(),
                                  cell->getValueLabel()->getString()}),
        c.texts);
    EXPECT_EQ(cell->getLock()->isVisible(), c.lock);
    EXPECT_EQ(cell->getVipWord()->isVisible(), c.vip);
    EXPECT_EQ(cell->getVipBackground()->isVisible(), c.vip);
    EXPECT_EQ(cell->getBar()->isVisible(), c.barWidth > 0);
    // The bar and its background are shown and hidden together, so neither is left alone in a row.
    EXPECT_EQ(cell->getBarBackground()->isVisible(), c.barWidth > 0);
    if (c.barWidth > 0) {
        // The rating is a float, so the width is compared with a small tolerance and not exactly.
        EXPECT_NEAR(cell->getBar()->getContentSize().width, c.barWidth, 1e-4);
        EXPECT_EQ(cell->getBar()->getContentSize().height, 6);
    }
}

// The entry column of 512 points is 122.4 wide, so a full bar is 98.4.
INSTANTIATE_TEST_SUITE_P(
    Regions, RoomRow,
    testing::Values(
        RoomRowCase{"open_room",
                    {.name = "Novice", .betMin = 50, .betMax = 1500, .enterMin = 12345},
                    {"Novice", "50", "1.5K", "12.3K", "12.3K"},
                    false,
                    false,
                    0},
        RoomRowCase{"too_little_money_shows_why",
                    {.name = "High", .cantRes = 1, .cantMessage = "Needs 50,000"},
                    {"High", "100", "5K", "1K", "Needs 50,000"},
                    true,
                    false,
                    0},
        RoomRowCase{"server_advice_keeps_the_entry",
                    {.name = "Busy", .cantRes = 2, .cantMessage = "Try another"},
                    {"Busy", "100", "5K", "1K", "1K"},
                    true,
                    false,
                    0},
        RoomRowCase{"vip_only_shows_why",
                    {.cantRes = 3, .cantMessage = "VIP"},
                    {"room", "100", "5K", "1K", "VIP"},
                    true,
                    false,
                    0},
        RoomRowCase{"level_too_low_shows_why",
                    {.cantRes = 4, .cantMessage = "Level 10"},
                    {"room", "100", "5K", "1K", "Level 10"},
                    true,
                    false,
                    0},
        RoomRowCase{"unknown_refusal_keeps_the_entry_and_locks",
                    {.cantRes = 9, .cantMessage = "?"},
                    {"room", "100", "5K", "1K", "1K"},
                    true,
                    false,
                    0},
        RoomRowCase{"vip_refused_shows_no_lock",
                    {.vip = true, .cantRes = 3, .cantMessage = "VIP"},
                    {"room", "100", "5K", "1K", "VIP"},
                    false,
                    true,
                    0},
        RoomRowCase{
            "hot_1_5_shows_no_bar", {.hot = 1.5f}, {"room", "100", "5K", "1K", "1K"}, false, false, 0},
        RoomRowCase{
            "hot_2_shows_a_bar", {.hot = 2.0f}, {"room", "100", "5K", "1K", "1K"}, false, false, 98.4 * 0.02},
        RoomRowCase{"hot_62", {.hot = 62.0f}, {"room", "100", "5K", "1K", "1K"}, false, false, 98.4 * 0.62},
        RoomRowCase{"hot_above_100_stays_in_its_row",
                    {.hot = 150.0f},
                    {"room", "100", "5K", "1K", "1K"},
                    false,
                    false,
                    98.4},
        RoomRowCase{"infinite_rating_stays_in_its_row",
                    {.hot = std::numeric_limits<float>::infinity()},
                    {"room", "100", "5K", "1K", "1K"},
                    false,
                    false,
                    98.4},
        RoomRowCase{"not_a_number_rating_shows_no_bar",
                    {.hot = std::numeric_limits<float>::quiet_NaN()},
                    {"room", "100", "5K", "1K", "1K"},
                    false,
                    false,
                    0},
        RoomRowCase{"hostile_figures",
                    {.name = "",
                     .betMin = std::numeric_limits<std::int64_t>::min(),
                     .betMax = std::numeric_limits<std::int64_t>::max(),
                     .enterMin = -5000,
                     .hot = -3.0f,
                     .cantRes = -1},
                    {"", "-9,223,372,036,854,775,808", "9223372T", "-5,000", "-5,000"},
                    true,
                    false,
                    0}),
    [](const testing::TestParamInfo<RoomRowCase>& test) { return std::string(test.param.name); });

// ---- Other screens ----

class RoomLayerOnAScreen : public RoomFixture, public testing::WithParamInterface<engine::Size> {
protected:
    // Gives the base fixture the frame of the current case in place of its usual one, so it must
    // be known before the library starts.
    engine::Size frameSize() const override { return GetParam(); }
};

// The visible area differs with the shape of the frame, so each expected value is worked out from
// what the director reports. Distances from the edges stay fixed while the columns stretch.
TEST_P(RoomLayerOnAScreen, SpansTheVisibleAreaWhateverItsWidth)
{
    addRegions({{.name = "a", .hot = 50}, {.name = "b", .vip = true, .cantRes = 1}});
    RoomLayer& list = openList();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(list.getContentSize(), visible);
    EXPECT_DOUBLE_EQ(list.getColumns().right(RoomColumn::Value), visible.width);
    EXPECT_EQ(list.getTableView()->getViewSize(), (engine::Size{visible.width, visible.height - 45}));
    EXPECT_EQ(list.getMoneyLabel()->getPosition(), (engine::Point{visible.width - 6, visible.height - 16}));
    // Both regions have the default bet, so it is the VIP flag that puts "b" first and leaves "a"
    // in row 1.
    EXPECT_EQ(rowNames(list).front(), "b");
    const RoomCell* popular = row(list, 1);
    ASSERT_NE(popular, nullptr);
    // A full bar is the entry column less 24 points, and a rating of 50 fills half of it. On a
    // width of 512 that is (122.4 - 24) * 0.5 = 49.2.
    EXPECT_NEAR(popular->getBar()->getContentSize().width,
                (list.getColumns().width(RoomColumn::Entry) - 24) * 0.5, 1e-6);
}

// Phones of 16:9 and 3:2, and a 4:3 tablet, on the 512 x 288 design.
INSTANTIATE_TEST_SUITE_P(Frames, RoomLayerOnAScreen,
                         testing::Values(engine::Size{1024, 576}, engine::Size{960, 640},
                                         engine::Size{2048, 1536}),
                         [](const testing::TestParamInfo<engine::Size>& test) {
                             // Cast to int first, because std::to_string of a fractional type
                             // would add a decimal point, which a test name may not hold. The
                             // result reads like 1024x576.
                             return std::to_string(static_cast<int>(test.param.width)) + "x" +
                                    std::to_string(static_cast<int>(test.param.height));
                         });

} // namespace
