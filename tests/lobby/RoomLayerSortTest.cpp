// Sorting the room list: taps on the column titles, the shared sort state, the arrow, and VIP rooms first.
#include "lobby/RoomTestSupport.h"

#include "engine/widgets/MenuItem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using room_test::RoomFixture;

/// Two VIP rooms and three others, each figure in a different order.
class RoomSortFixture : public RoomFixture {
protected:
    // The regions are added before a list is opened, in an order that matches none of the sorted
    // results. Rows in the order of adding would therefore fail.
    void SetUp() override
    {
        RoomFixture::SetUp();
        addRegions({
            {.name = "v1", .betMin = 500, .betMax = 900, .enterMin = 9000, .hot = 10, .vip = true},
            {.name = "n1", .betMin = 10, .betMax = 300, .enterMin = 700, .hot = 80},
            {.name = "n2", .betMin = 30, .betMax = 100, .enterMin = 500, .hot = 5},
            {.name = "v2", .betMin = 200, .betMax = 2000, .enterMin = 100, .hot = 90, .vip = true},
            {.name = "n3", .betMin = 20, .betMax = 200, .enterMin = 900, .hot = 40},
        });
    }
    void tapTitle(const RoomLayer& list, int sortColumn)
    {
        // Goes through a real touch at the middle of the title, so the button's place and size are
        // tested along with the sorting.
        tap(worldPosition(*list.getSortButton(sortColumn)));
    }
};

// A series of taps and the state it must end in. The final column and direction are given apart
// from the rows, since two different sorts can give the same row order.
struct RoomSortCase {
    const char* name;
    std::vector<int> taps; ///< sort buttons tapped after opening
    // Counted over the sort buttons: 0 is the smallest bet, 1 the largest bet, 2 the entry and 3
    // the popularity.
    int column;
    bool ascending;
    std::vector<std::string> rows;
};

void PrintTo(const RoomSortCase& test, std::ostream* out)
{
    *out << test.name;
}

class RoomSort : public RoomSortFixture, public testing::WithParamInterface<RoomSortCase> {};

// The list opens on column 0, largest first. A tap on the current column turns the direction
// round, and a tap on another column starts it largest first. With {0, 3}, the first tap makes
// column 0 ascending and the second moves to column 3, descending.
TEST_P(RoomSort, OrdersTheRowsAndPointsTheArrowAtTheColumn)
{
    const RoomSortCase& c = GetParam();
    RoomLayer& list = openList();
    for (int column : c.taps)
        tapTitle(list, column);
    EXPECT_EQ(RoomLayer::getSortColumn(), c.column);
    EXPECT_EQ(RoomLayer::getSortAscending(), c.ascending);
    std::vector<std::string> expected = c.rows;
    // The list has eight rows, so the five expected names are filled up with empty ones for the
    // blank rows.
    expected.resize(8);
    EXPECT_EQ(rowNames(list), expected);

    const engine::Sprite* arrow = list.getSortArrow();
    ASSERT_NE(arrow, nullptr);
    // The name column has no sort button, so sort column 0 is list column 1. The arrow stands 10
    // points inside that column's right edge.
    EXPECT_DOUBLE_EQ(arrow->getPosition().x,
                     list.getColumns().right(static_cast<RoomColumn>(c.column + 1)) - 10);
    // One picture serves both directions, turned upside down by a scale of -1 for ascending.
    EXPECT_EQ(arrow->getScaleY(), c.ascending ? -1 : 1);
}

// VIP rooms stay on top in both directions and are sorted among themselves. By entry, v2 with 100
// still stands above n3 with 900. Ascending by smallest bet gives v2 (200), v1 (500), then n1
// (10), n3 (20), n2 (30).
INSTANTIATE_TEST_SUITE_P(
    Taps, RoomSort,
    testing::Values(
        RoomSortCase{"opens_by_bet_min_largest_first", {}, 0, false, {"v1", "v2", "n2", "n3", "n1"}},
        RoomSortCase{"bet_min_again_is_smallest_first", {0}, 0, true, {"v2", "v1", "n1", "n3", "n2"}},
        RoomSortCase{
            "bet_min_twice_more_is_largest_first_again", {0, 0}, 0, false, {"v1", "v2", "n2", "n3", "n1"}},
        RoomSortCase{"bet_max_is_largest_first", {1}, 1, false, {"v2", "v1", "n1", "n3", "n2"}},
        RoomSortCase{"bet_max_again_is_smallest_first", {1, 1}, 1, true, {"v1", "v2", "n2", "n3", "n1"}},
        RoomSortCase{"entry", {2}, 2, false, {"v1", "v2", "n3", "n1", "n2"}},
        RoomSortCase{"popularity", {3}, 3, false, {"v2", "v1", "n1", "n3", "n2"}},
        RoomSortCase{"another_column_after_ascending_starts_largest_first",
                     {0, 3},
                     3,
                     false,
                     {"v2", "v1", "n1", "n3", "n2"}}),
    [](const testing::TestParamInfo<RoomSortCase>& test) { return std::string(test.param.name); });

using RoomSortState = RoomSortFixture;

// Column and direction are static in RoomLayer. Building a second list therefore changes what the
// first one would sort by next, which matters to code that keeps two lists alive.
TEST_F(RoomSortState, IsSharedByEveryListAndResetWhenANewOneIsBuilt)
{
    RoomLayer& first = openList();
    tapTitle(first, 2);
    // The second tap on the same title makes it ascending, so both values differ from the defaults
    // before the reset is tested.
    tapTitle(first, 2);
    EXPECT_EQ(RoomLayer::getSortColumn(), 2);
    EXPECT_TRUE(RoomLayer::getSortAscending());

    // Creating the list is enough for the reset; it is not shown or pushed.
    RoomLayer* second = RoomLayer::create(false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(RoomLayer::getSortColumn(), 0);
    EXPECT_FALSE(RoomLayer::getSortAscending());
    // No touch can produce index 7, so the handler is called directly. It must leave the state
    // alone rather than take the index as a column.
    second->menuSortBarClick(7);
    EXPECT_EQ(RoomLayer::getSortColumn(), 0) << "no such button";
}

} // namespace
