// The table view: a scroll view of cells of per-index sizes, built only while visible and reused.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scroll/ScrollView.h"

#include <climits>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class TableView;

/// A cell's index before it is placed and after it was recycled.
inline constexpr unsigned kInvalidCellIndex = UINT_MAX;

/// One row (or column) of a table. Game cells derive from it.
class TableViewCell : public Node {
public:
    static TableViewCell* create();

    /// The index the cell shows, or kInvalidCellIndex while it is free.
    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    /// Called when the cell leaves the table for the free list: forgets the index.
    virtual void reset() { idx_ = kInvalidCellIndex; }

private:
    unsigned idx_ = kInvalidCellIndex;
};

/// Supplies a table's cells. Not retained.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    /// The size of the cell at `idx`; by default every cell has cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned /*idx*/) { return cellSizeForTable(table); }
    /// One size for every cell, for tables whose cells all match.
    virtual Size cellSizeForTable(TableView* /*table*/) { return {}; }
    /// The cell for `idx`: a dequeued cell (`table->dequeueCell()`) set up
    /// again, or a new one. The table places it and sets its index; null
    /// leaves the place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
};

/// Hears a table's cells being touched, besides the scroll view's calls. Not retained.
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A tap ended on the cell (after its unhighlight).
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    /// A finger came down on the cell.
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    /// The finger lifted, moved past the tap tolerance, or was cancelled.
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

/// A vertical (the default) or horizontal list of cells over a scroll view.
///
/// Vertical tables are filled from the top: cell 0 is at the top of the
/// content and the content is the view's width by the sum of the cell
/// heights; horizontal ones run from the left and are the view's height high.
/// Each cell has its own size from the data source and its lower-left corner
/// at the sum of the sizes before it (cells get anchor (0, 0)).
///
/// Only the cells that overlap the view exist (none extra): after every
/// change of the offset, cells that left the view go to the free list (reset,
/// removed from the container) and the data source is asked for each index
/// that came into view; `dequeueCell()` hands free cells back to it.
///
/// A tap (a touch that ends without moving more than the tap tolerance) on a
/// cell calls, in order, highlight (when the finger comes down), unhighlight
/// and touched; a drag unhighlights the cell when it starts moving.
class TableView : public ScrollView {
public:
    /// Built and loaded (the data source is asked at once), scrolled to the top.
    static TableView* create(TableViewDataSource* dataSource, Size viewSize, Node* container = nullptr);
    bool initWithViewSize(Size viewSize, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    /// Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    /// Vertical or Horizontal; reloads the table.
    void setDirection(ScrollViewDirection direction);

    /// Asks the data source again for the count, the sizes and the visible
    /// cells (every cell in use is recycled first). The view keeps its
    /// distance from the start (the top, or the left), clamped to the new content.
    void reloadData();
    /// A free cell for the data source to fill, or null when none is free.
    /// The cell stays alive until the autorelease pool drains.
    TableViewCell* dequeueCell();
    /// The cell in use at the index, or null when that index is not visible.
    TableViewCell* cellAtIndex(unsigned idx) const;
    /// Scrolls so that cell 0 is at the start of the view (the top).
    void scrollToTop(bool animated = false);
    unsigned getNumberOfCells() const { return cellCount_; }
    /// Where cell `idx` has its lower-left corner in the container.
    Point cellOrigin(unsigned idx) const;
    /// How many cells are in use (visible) and free.
    std::size_t getUsedCellCount() const { return used_.size(); }
    std::size_t getFreeCellCount() const { return free_.size(); }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

protected:
    void onOffsetChanged() override;

private:
    bool vertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    /// Sizes along the table's axis, summed: positions_[i] is where cell i starts.
    void measure();
    /// The visible index range [first, last); empty when first == last.
    std::pair<unsigned, unsigned> visibleRange() const;
    /// The index under a point of the container, or kInvalidCellIndex.
    unsigned indexAt(Point containerPoint) const;
    void layoutCells();
    void recycle(unsigned idx);
    void unhighlightTouchedCell();
    /// Distance of the view's start edge from the content's start.
    double distanceFromStart() const;
    /// The offset that puts the view's start edge `distance` from the content's start.
    Point offsetForDistance(double distance) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    unsigned cellCount_ = 0;
    std::vector<double> positions_{0};
    std::map<unsigned, RefPtr<TableViewCell>> used_;
    std::vector<RefPtr<TableViewCell>> free_;
    RefPtr<TableViewCell> touchedCell_;
    bool layingOut_ = false;
};

} // namespace engine
