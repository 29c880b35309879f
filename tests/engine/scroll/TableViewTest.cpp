// Table views: only visible cells exist, scrolling recycles them, per-index sizes place them from the
// top, reloads, and taps on cells.
#include "engine/scroll/TableView.h"

#include "ScrollTestSupport.h"

#include <string>
#include <vector>

namespace {

using engine::Point;
using engine::ScrollViewDirection;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using scroll_test::Finger;
using Lines = std::vector<std::string>;
using Indices = std::vector<unsigned>;

constexpr Size kTableView{100, 100};

/// Rows of given lengths along the table's axis; counts new and reused cells
/// and logs the delegate's calls as "<call> <index>".
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    unsigned numberOfCellsInTableView(TableView* /*table*/) override
    {
        return static_cast<unsigned>(lengths.size());
    }
    // The table's direction decides which side takes the row's length; the other side is 100, the
    // view's own. An index past the end throws from at(), so a table asking for too many rows
    // fails the test.
    Size tableCellSizeForIndex(TableView* table, unsigned idx) override
    {
        const double length = lengths.at(idx);
        return table->getDirection() == ScrollViewDirection::Horizontal ? Size{length, 100}
                                                                        : Size{100, length};
    }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        // Indices are kept in the order of the requests, so comparing with a range checks the
        // order and the absence of repeats as well.
        asked.push_back(idx);
        // A free cell is tried first, and a new one is made only when the table has none. This is
        // what makes the counts of made and reused cells meaningful.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            EXPECT_EQ(cell->getIdx(), engine::kInvalidCellIndex) << "a free cell was reset";
            EXPECT_EQ(cell->getParent(), nullptr) << "a free cell is out of the table";
        } else {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    void tableCellTouched(TableView* /*table*/, TableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(TableView* /*table*/, TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(TableView* /*table*/, TableViewCell* cell) override
    {
        note("unhighlight", cell);
    }

    std::vector<double> lengths;
    Indices asked;
    int made = 0;
    int reused = 0;
    Lines events;

private:
    // The index is read at the moment of the call, so a cell that had already been reset would be
    // logged with the invalid index.
    void note(const char* call, TableViewCell* cell)
    {
        events.push_back(std::string(call) + " " + std::to_string(cell->getIdx()));
    }
};

class TableViewTest : public scroll_test::SceneTest {
protected:
    /// A 100 x 100 table at the scene's origin.
    TableView* addTable(std::vector<double> lengths,
                        ScrollViewDirection direction = ScrollViewDirection::Vertical)
    {
        // The lengths are in place before the table gets its data source, so it cannot count an
        // empty list first.
        rows.lengths = std::move(lengths);
        TableView* table = TableView::create(&rows, kTableView);
        table->setDelegate(&rows);
        if (direction != ScrollViewDirection::Vertical) table->setDirection(direction);
        scene()->addChild(table);
        return table;
    }
    /// The indices of the cells in use, in order.
    static Indices used(const TableView& table)
    {
        // An index without a cell in use gives null, so the result holds just the rows that are
        // built now.
        Indices out;
        for (unsigned i = 0; i < table.getNumberOfCells(); ++i) {
            if (table.cellAtIndex(i)) out.push_back(i);
        }
        return out;
    }
    // Both ends are included: range(1, 3) is 1, 2, 3.
    static Indices range(unsigned first, unsigned last)
    {
        Indices out;
        for (unsigned i = first; i <= last; ++i)
            out.push_back(i);
        return out;
    }
    /// Scrolls a vertical table so that its top edge is `distance` below the content's top.
    static void showFromTop(TableView& table, double distance)
    {
        // The smallest offset shows the top of the content, and a larger one moves down the list.
        // With 300 points of content, distance 0 gives 100 - 300 = -200 and distance 30 gives
        // -170.
        table.setContentOffset({0, kTableView.height - table.getContentSize().height + distance});
    }

    Rows rows;
};

TEST_F(TableViewTest, OnlyTheCellsOverlappingTheViewAreBuilt)
{
    // Row 3 spans 90 to 120 points from the top and is half cut by the view's edge at 100, yet it
    // is built; row 4 starts at 120 and is not. The exact list of requests also shows that setting
    // up the table asks for no row twice.
    TableView* table = addTable(std::vector<double>(10, 30));
    EXPECT_EQ(rows.asked, range(0, 3)) << "rows at 0, 30, 60 and 90 points from the top";
    EXPECT_EQ(used(*table), range(0, 3));
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(table->getContentSize(), (Size{100, 300}));
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u);
}

TEST_F(TableViewTest, PerIndexSizesPlaceTheCellsFromTheTop)
{
    TableView* table = addTable({45, 42, 42, 42, 42});
    EXPECT_EQ(table->getContentSize(), (Size{100, 213}));
    EXPECT_EQ(table->getContentOffset(), (Point{0, -113})) << "starts at the top";
    // Origins are lower-left corners, measured from the bottom of the content. Row 0 is at 213 -
    // 45 = 168, row 1 at 168 - 42 = 126, and the last row ends at 0.
    const Point origins[] = {{0, 168}, {0, 126}, {0, 84}, {0, 42}, {0, 0}};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(table->cellOrigin(i), origins[i]) << i;
    EXPECT_EQ(used(*table), range(0, 2));
    for (unsigned i = 0; i < 3; ++i) {
        TableViewCell* cell = table->cellAtIndex(i);
        EXPECT_EQ(cell->getPosition(), origins[i]) << i;
        EXPECT_EQ(cell->getAnchorPoint(), (Point{0, 0})) << i;
        EXPECT_EQ(cell->getIdx(), i);
    }
    // Row 0's top edge is the view's top edge.
    const TableViewCell* first = table->cellAtIndex(0);
    // The row's corner is at 168 - 113 = 55 in the view, and 55 + 45 = 100.
    EXPECT_EQ(first->convertToWorldSpace(Point{0, 45}).y, kTableView.height);
}

// The rows expected in use after scrolling to fromTop, with the reuse count added up since the
// table was built.
struct ScrollStep {
    double fromTop;
    unsigned first;
    unsigned last;
    int reusedSoFar;
};

// The steps build on each other and must run in this order. At 30 the view shows 30 to 130: row 0
// ends exactly at 30 and is dropped, as touching the edge is not overlapping. For the count of
// made cells to stay at 4, leaving cells have to be freed before the entering rows are asked for.
TEST_F(TableViewTest, ScrollingRecyclesCellsThatLeaveTheViewForThoseThatEnter)
{
    TableView* table = addTable(std::vector<double>(10, 30));
    const ScrollStep steps[] = {
        {30, 1, 4, 1},  // row 0 leaves, row 4 enters
        {95, 3, 6, 3},  // rows 1 and 2 leave, 5 and 6 enter
        {200, 6, 9, 6}, // to the bottom
        {0, 0, 3, 10},  // back to the top at once: four leave, four enter
    };
    for (const ScrollStep& step : steps) {
        showFromTop(*table, step.fromTop);
        EXPECT_EQ(used(*table), range(step.first, step.last)) << step.fromTop;
        EXPECT_EQ(rows.reused, step.reusedSoFar) << step.fromTop;
        EXPECT_EQ(rows.made, 4) << "never more cells than the view shows";
        EXPECT_EQ(table->getFreeCellCount(), 0u) << step.fromTop;
        EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u) << step.fromTop;
    }
}

TEST_F(TableViewTest, ADragScrollsTheCellsAlong)
{
    TableView* table = addTable(std::vector<double>(10, 30));
    Finger finger(*table);
    // Dragging up by 60 takes the offset from -200 to -140, so the view shows 60 to 160 points
    // from the top. Rows 0 and 1 leave, and their cells serve rows 4 and 5.
    finger.drag({50, 20}, {0, 60});
    EXPECT_EQ(used(*table), range(2, 5));
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(rows.reused, 2);
}

TEST_F(TableViewTest, AReloadAsksAgainAndKeepsTheDistanceFromTheTop)
{
    TableView* table = addTable(std::vector<double>(10, 30));
    showFromTop(*table, 60);
    ASSERT_EQ(used(*table), range(2, 5));

    rows.lengths.assign(10, 40);
    rows.asked.clear();
    // The offset is worked out anew from the kept distance: 100 - 400 + 60 = -240. The view then
    // spans 60 to 160, which rows 1 to 3 cover at 40 points each; row 4 begins exactly at 160 and
    // stays out.
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), (Size{100, 400}));
    EXPECT_EQ(table->getContentOffset(), (Point{0, -240})) << "still 60 points below the top";
    EXPECT_EQ(rows.asked, range(1, 3)) << "every visible cell is asked for again";
    EXPECT_EQ(used(*table), range(1, 3));
    EXPECT_EQ(rows.made, 4) << "the recycled cells serve the reload";

    // Two rows make 60 points, less than the view, so the old distance of 60 cannot be kept and
    // the offset becomes 100 - 60 = 40.
    rows.lengths.assign(2, 30);
    table->reloadData();
    EXPECT_EQ(used(*table), range(0, 1));
    EXPECT_EQ(table->getContentOffset(), (Point{0, 40})) << "short content rests at the top";
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Point{0, 30}).y, kTableView.height);
}

TEST_F(TableViewTest, ScrollToTopShowsCellZeroAtTheTop)
{
    TableView* table = addTable(std::vector<double>(10, 30));
    showFromTop(*table, 150);
    // No frame is run afterwards: the jump and the new cells must be in place when the call
    // returns.
    table->scrollToTop();
    EXPECT_EQ(table->getContentOffset(), (Point{0, -200}));
    EXPECT_EQ(used(*table), range(0, 3));
}

TEST_F(TableViewTest, AHorizontalTableRunsFromTheLeft)
{
    // Cells start at 0, 50, 120 and 150. The offset -110 is the far end, 100 - 210, and shows 110
    // to 210, so cell 1 is still in use for its last 10 points.
    TableView* table = addTable({50, 70, 30, 60}, ScrollViewDirection::Horizontal);
    EXPECT_EQ(table->getContentSize(), (Size{210, 100}));
    EXPECT_EQ(table->getContentOffset(), (Point{0, 0}));
    EXPECT_EQ(used(*table), range(0, 1));
    EXPECT_EQ(table->cellOrigin(2), (Point{120, 0}));
    table->setContentOffset({-110, 0});
    EXPECT_EQ(used(*table), range(1, 3));
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), (Point{150, 0}));
}

TEST_F(TableViewTest, ATapOnACellHighlightsUnhighlightsAndTouchesIt)
{
    TableView* table = addTable(std::vector<double>(10, 30));
    Finger finger(*table);
    // Row 1 lies 30 to 60 points below the top: y 40 to 70 in the view.
    ASSERT_TRUE(finger.down({50, 55}));
    EXPECT_EQ(rows.events, (Lines{"highlight 1"}));
    finger.move({53, 50}); // within the tap tolerance
    // Lifting the finger clears the highlight before the touch is reported, so the delegate's
    // touched call finds the cell already back to normal.
    finger.up();
    EXPECT_EQ(rows.events, (Lines{"highlight 1", "unhighlight 1", "touched 1"}));
}

/// Reloads the table from inside the touched call, as a list that refreshes on a tap does.
class ReloadOnTouch : public Rows {
public:
    void tableCellTouched(TableView* table, TableViewCell* cell) override
    {
        // The event is logged before the reload, because reloading frees the cells and a freed
        // cell loses its index. After the reload, the cell passed in may also stand for another
        // row.
        Rows::tableCellTouched(table, cell);
        lengths.assign(3, 30);
        table->reloadData();
    }
};

TEST_F(TableViewTest, AReloadFromTheTouchedCallIsSafe)
{
    // This data source replaces the fixture's own rows, so the table is built here and not through
    // addTable.
    ReloadOnTouch reloading;
    reloading.lengths.assign(10, 30);
    TableView* table = TableView::create(&reloading, kTableView);
    table->setDelegate(&reloading);
    scene()->addChild(table);
    Finger finger(*table);
    ASSERT_TRUE(finger.down({50, 55}));
    finger.up();
    EXPECT_EQ(reloading.events, (Lines{"highlight 1", "unhighlight 1", "touched 1"}));
    EXPECT_EQ(used(*table), range(0, 2));
    // Three rows of 30 rest at the top and cover y 10 to 100. The table still claims the touch at
    // y 5, as it lies inside the view.
    ASSERT_TRUE(finger.down({50, 5})) << "below the three rows: no cell";
    finger.up();
    EXPECT_EQ(reloading.events.size(), 3u) << "no cell under the finger, nothing heard";
}

TEST_F(TableViewTest, ADragOrACancelOnlyUnhighlights)
{
    TableView* table = addTable(std::vector<double>(10, 30));
    Finger finger(*table);
    // A move of 20 turns the touch into a scroll, so the highlight is taken back and no touched
    // call follows.
    finger.drag({50, 55}, {0, 20});
    EXPECT_EQ(rows.events, (Lines{"highlight 1", "unhighlight 1"}));

    rows.events.clear();
    ASSERT_TRUE(finger.down({50, 95}));
    finger.cancel();
    // Only the names of the calls are compared here. The drag has moved the content up by 20, so y
    // 95 now falls on row 0.
    ASSERT_EQ(rows.events.size(), 2u);
    EXPECT_EQ(rows.events[0].substr(0, 9), "highlight");
    EXPECT_EQ(rows.events[1].substr(0, 11), "unhighlight");
}

} // namespace
