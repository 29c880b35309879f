// The table view: cell layout from per-index sizes, the visible range, reuse and taps.
#include "engine/scroll/TableView.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// A sliver narrower than this does not make a cell visible (sums of sizes round).
constexpr double kEdgeTolerance = 1e-6;

} // namespace

TableViewCell* TableViewCell::create()
{
    return makeAutoreleased<TableViewCell>();
}

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize, Node* container)
{
    auto* table = makeAutoreleased<TableView>();
    // A failed init returns null before the data source is asked for anything. The source must
    // then be set before reloadData, which would otherwise count no cells.
    if (!table->initWithViewSize(viewSize, container)) return nullptr;
    table->setDataSource(dataSource);
    table->reloadData();
    return table;
}

bool TableView::initWithViewSize(Size viewSize, Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    // The base class setter is named explicitly because this class's own setDirection also reloads
    // the table, and create sets the data source only after this.
    ScrollView::setDirection(ScrollViewDirection::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setDirection(ScrollViewDirection direction)
{
    // Any direction other than Horizontal becomes Vertical, so cells always run along exactly one
    // axis.
    ScrollView::setDirection(direction == ScrollViewDirection::Horizontal ? ScrollViewDirection::Horizontal
                                                                          : ScrollViewDirection::Vertical);
    reloadData();
}

void TableView::measure()
{
    cellCount_ = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    // The running sum has one entry more than there are cells, so positions_.back() is the content
    // length even for an empty table. Sizes 50, 30 and 20 give {0, 50, 80, 100}.
    positions_.assign(1, 0);
    positions_.reserve(static_cast<std::size_t>(cellCount_) + 1);
    for (unsigned i = 0; i < cellCount_; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        // Negative sizes count as 0 so that positions_ never decreases; the binary searches in
        // visibleRange and indexAt depend on that order.
        const double along = std::max(0.0, vertical() ? size.height : size.width);
        positions_.push_back(positions_.back() + along);
    }
    const Size view = getViewSize();
    ScrollView::setContentSize(vertical() ? Size{view.width, positions_.back()}
                                          : Size{positions_.back(), view.height});
}

double TableView::distanceFromStart() const
{
    const Point offset = getContentOffset();
    if (!vertical()) return std::max(0.0, -offset.x);
    // The view's top edge, measured down from the content's top.
    return std::max(0.0, scaledContentSize().height + offset.y - getViewSize().height);
}

Point TableView::offsetForDistance(double distance) const
{
    // Across its axis a table is exactly as wide (or high) as the view.
    if (vertical())
        return clampOffset(Point{0, getViewSize().height - scaledContentSize().height + distance});
    return clampOffset(Point{-distance, 0});
}

Point TableView::cellOrigin(unsigned idx) const
{
    if (idx >= cellCount_) return {};
    if (!vertical()) return Point{positions_[idx], 0};
    // Cells fill from the top while y grows upwards, so the lower edge is the content length minus
    // the cell's end: for sizes 50, 30 and 20, cell 0 sits at y 50 and cell 2 at y 0.
    return Point{0, positions_.back() - positions_[static_cast<std::size_t>(idx) + 1]};
}

std::pair<unsigned, unsigned> TableView::visibleRange() const
{
    if (cellCount_ == 0) return {0, 0};
    const Point offset = getContentOffset();
    const double scale = vertical() ? getContainer()->getScaleY() : getContainer()->getScaleX();
    // Both branches below divide by the scale, so a zero or negative one yields no visible cells.
    if (scale <= 0) return {0, 0};
    double start = 0;
    double end = 0;
    if (vertical()) {
        // Distances down from the content's top, in the container's units.
        const double content = positions_.back();
        start = content - (getViewSize().height - offset.y) / scale;
        end = content + offset.y / scale;
    } else {
        start = -offset.x / scale;
        end = (getViewSize().width - offset.x) / scale;
    }
    // First cell whose end lies past the start; last cell that begins before the end.
    const auto ends = positions_.begin() + 1;
    // For sizes 50, 30 and 20 and a view from 30 to 70, the first end past 30 is cell 0's 50 and
    // the first start not below 70 is cell 2's 80, giving [0, 2).
    const auto first = std::upper_bound(ends, positions_.end(), start + kEdgeTolerance) - ends;
    const auto last =
        std::lower_bound(positions_.begin(), positions_.end() - 1, end - kEdgeTolerance) - positions_.begin();
    if (first >= last) return {0, 0};
    return {static_cast<unsigned>(first), static_cast<unsigned>(last)};
}

unsigned TableView::indexAt(Point containerPoint) const
{
    const double along = vertical() ? positions_.back() - containerPoint.y : containerPoint.x;
    if (cellCount_ == 0 || along < 0 || along > positions_.back()) return kInvalidCellIndex;
    const auto next = std::upper_bound(positions_.begin(), positions_.end(), along);
    // A point on a shared edge belongs to the later cell: with starts 0, 50 and 80, 50 gives index
    // 1. The far end, 100, would give 3 and is brought back to the last cell, 2.
    const auto idx = std::min<std::ptrdiff_t>(next - positions_.begin() - 1, cellCount_ - 1);
    return static_cast<unsigned>(std::max<std::ptrdiff_t>(idx, 0));
}

void TableView::onOffsetChanged()
{
    layoutCells();
}

void TableView::layoutCells()
{
    // The data source is called from inside this function. If it moves the offset, onOffsetChanged
    // leads back here, and the flag turns that nested call away before it can change used_.
    if (layingOut_ || !dataSource_) return;
    layingOut_ = true;
    const auto [first, last] = visibleRange();
    std::vector<unsigned> gone;
    // Indexes are gathered first because recycle erases from used_, which would invalidate this
    // loop's iterator.
    for (const auto& [idx, cell] : used_) {
        if (idx < first || idx >= last) gone.push_back(idx);
    }
    for (unsigned idx : gone)
        recycle(idx);
    for (unsigned idx = first; idx < last; ++idx) {
        if (used_.contains(idx)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        // A null cell gets no entry in used_, so the next layout asks for this index again if it
        // is still visible.
        if (!cell) continue;
        // Taken before the free list is purged, as that list may own a cell the source returned
        // without dequeuing it. Purging stops a placed cell from being dequeued for another index.
        RefPtr<TableViewCell> held(cell);
        std::erase(free_, held);
        cell->setIdx(idx);
        cell->setAnchorPoint(Point{0, 0});
        cell->setPosition(cellOrigin(idx));
        if (cell->getParent() != getContainer()) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            getContainer()->addChild(cell);
        }
        used_[idx] = held;
    }
    layingOut_ = false;
}

void TableView::recycle(unsigned idx)
{
    auto found = used_.find(idx);
    if (found == used_.end()) return;
    // Keeps the cell alive after used_ and the container let go of it, until free_ holds it.
    RefPtr<TableViewCell> cell = found->second;
    used_.erase(found);
    // Forgetting the touch here means that lifting the finger later reports no tap on a recycled
    // cell.
    if (touchedCell_ == cell) touchedCell_.reset();
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell.get(), true);
    free_.push_back(cell);
}

void TableView::reloadData()
{
    // Read before measure replaces the content size, since a vertical table's distance depends on
    // the old height.
    const double distance = distanceFromStart();
    std::vector<unsigned> inUse;
    for (const auto& [idx, cell] : used_)
        inUse.push_back(idx);
    for (unsigned idx : inUse)
        recycle(idx);
    measure();
    placeContainer(offsetForDistance(distance));
    layoutCells();
}

TableViewCell* TableView::dequeueCell()
{
    if (free_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = free_.front();
    free_.erase(free_.begin());
    // Balances the autorelease below, so the raw pointer outlives the local reference although
    // free_ no longer owns the cell.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const
{
    const auto found = used_.find(idx);
    return found == used_.end() ? nullptr : found->second.get();
}

void TableView::scrollToTop(bool animated)
{
    setContentOffset(offsetForDistance(0), animated);
}

bool TableView::ccTouchBegan(Touch* touch)
{
    if (!ScrollView::ccTouchBegan(touch)) return false;
    // A delegate callback may drop the last outside reference to the table; this one keeps it
    // alive until the function returns.
    RefPtr<TableView> hold(this);
    touchedCell_.reset();
    const std::optional<Point> inContainer = getContainer()->convertToNodeSpace(touch->getLocation());
    const unsigned idx = inContainer ? indexAt(*inContainer) : kInvalidCellIndex;
    if (TableViewCell* cell = idx == kInvalidCellIndex ? nullptr : cellAtIndex(idx)) {
        touchedCell_ = cell;
        if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::ccTouchMoved(Touch* touch)
{
    RefPtr<TableView> hold(this);
    // Tracking is read before the base class handles the move and the moved flag after it, so the
    // move that first passes the tolerance already unhighlights.
    const bool tracked = isTracking(touch);
    ScrollView::ccTouchMoved(touch);
    if (tracked && isTouchMoved()) unhighlightTouchedCell();
}

void TableView::ccTouchEnded(Touch* touch)
{
    RefPtr<TableView> hold(this);
    if (isTracking(touch) && touchedCell_) {
        // A drag has already emptied touchedCell_, so a cell still here means a tap. Clearing it
        // before the callbacks prevents a second unhighlight if the delegate reloads or re-enters.
        RefPtr<TableViewCell> cell = std::exchange(touchedCell_, nullptr);
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
        // Checked again because the unhighlight callback may have cleared the delegate.
        if (tableDelegate_) tableDelegate_->tableCellTouched(this, cell.get());
    }
    ScrollView::ccTouchEnded(touch);
}

void TableView::ccTouchCancelled(Touch* touch)
{
    RefPtr<TableView> hold(this);
    if (isTracking(touch)) unhighlightTouchedCell();
    ScrollView::ccTouchCancelled(touch);
}

void TableView::unhighlightTouchedCell()
{
    if (!touchedCell_) return;
    RefPtr<TableViewCell> cell = std::exchange(touchedCell_, nullptr);
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
}

} // namespace engine
