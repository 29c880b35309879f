// The paged scroll view: page nodes, their one fill each, the snap after a drag and the came-to-rest page.
#include "engine/scroll/PagedScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Builds a row of page nodes in the scroll container and brings drags to rest on them. Page p
// belongs at offset x = -p x page width; nearestPage turns an offset into an index and
// offsetForPage does the reverse, both clamped to the pages there are. A lifted finger reaches
// onDragEnded, which picks a page and either animates to it or rests at once; an arrival runs
// onCameToRest, where a scroll updates currentPage_. Filling is separate: setting a page count or
// a delegate runs fillPages, and filled_ limits each page to one fill.
PagedScrollView* PagedScrollView::create(Size viewSize, int pageCount, PagedScrollViewDelegate* delegate)
{
    return create(viewSize, viewSize, pageCount, delegate);
}

PagedScrollView* PagedScrollView::create(Size viewSize, Size pageSize, int pageCount,
                                         PagedScrollViewDelegate* delegate)
{
    auto* view = makeAutoreleased<PagedScrollView>();
    if (!view->initWithViewSize(viewSize, pageSize, pageCount)) return nullptr;
    // Comes after the pages exist, because setDelegate fills them at once; the delegate is
    // therefore called before create returns.
    view->setDelegate(delegate);
    return view;
}

bool PagedScrollView::initWithViewSize(Size viewSize, Size pageSize, int pageCount)
{
    if (!ScrollView::initWithViewSize(viewSize, nullptr)) return false;
    ScrollView::setDirection(ScrollViewDirection::Horizontal);
    pageSize_ = Size{std::max(0.0, pageSize.width), std::max(0.0, pageSize.height)};
    setPageCount(pageCount);
    return true;
}

void PagedScrollView::setDelegate(PagedScrollViewDelegate* delegate)
{
    pagedDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
    fillPages();
}

void PagedScrollView::setPageCount(int count)
{
    // An animation still heading for an old page would otherwise go on moving the new row.
    stopOffsetAnimation();
    for (const RefPtr<Node>& page : pages_)
        page->removeFromParentAndCleanup(true);
    pages_.clear();
    filled_.clear();
    const int pages = std::max(0, count);
    for (int p = 0; p < pages; ++p) {
        Node* page = Node::create();
        page->setContentSize(pageSize_);
        page->setAnchorPoint(Point{0, 0});
        page->setPosition(Point{p * pageSize_.width, 0});
        getContainer()->addChild(page, 0, p);
        pages_.emplace_back(page);
        filled_.push_back(false);
    }
    ScrollView::setContentSize(Size{pages * pageSize_.width, pageSize_.height});
    currentPage_ = 0;
    // When x was not already 0 the delegate hears scrollViewDidScroll here, before the new pages
    // are filled.
    placeContainer(Point{0, getContentOffset().y});
    fillPages();
}

void PagedScrollView::fillPages()
{
    if (!pagedDelegate_ || filling_) return;
    // A delegate that sets the delegate or the page count from inside its fill comes back here and
    // returns at the check above.
    filling_ = true;
    // By index: a fill may not change the page count, but it must not leave
    // this loop reading a replaced list if it does.
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (filled_[p]) continue;
        filled_[p] = true;
        // Keeps the node alive through the call even if the fill replaces the page list.
        RefPtr<Node> page = pages_[p];
        pagedDelegate_->scrollViewInitPage(this, page.get(), static_cast<int>(p));
        // The fill may have cleared the delegate, which the next round would call.
        if (!pagedDelegate_) break;
    }
    filling_ = false;
}

Node* PagedScrollView::getPage(int page) const
{
    if (page < 0 || page >= getPageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(page)].get();
}

int PagedScrollView::clampPage(int page) const
{
    // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs a
    // range that is not reversed.
    return std::clamp(page, 0, std::max(0, getPageCount() - 1));
}

int PagedScrollView::nearestPage() const
{
    if (pageSize_.width <= 0) return 0;
    // The offset goes negative as pages turn: at width 320, offset -500 gives 1.56, which rounds
    // to page 2.
    return clampPage(static_cast<int>(std::lround(-getContentOffset().x / pageSize_.width)));
}

Point PagedScrollView::offsetForPage(int page) const
{
    return clampOffset(Point{-clampPage(page) * pageSize_.width, getContentOffset().y});
}

void PagedScrollView::scrollToPage(int page, bool animated)
{
    const Point target = offsetForPage(page);
    if (animated) {
        scrollTo(target, kPageSnapDuration);
        return;
    }
    stopOffsetAnimation();
    placeContainer(target);
    onCameToRest();
}

void PagedScrollView::onDragEnded()
{
    if (getPageCount() == 0 || pageSize_.width <= 0) {
        ScrollView::onDragEnded();
        return;
    }
    int target = nearestPage();
    // Positive when the content moved left, towards higher pages. At width 320 the threshold is
    // 48, so going from 0 to -60 is still nearest to page 0 but turns to page 1.
    const double dragged = getOffsetAtTouchStart().x - getContentOffset().x;
    if (target == currentPage_ && std::abs(dragged) >= kPageTurnFraction * pageSize_.width) {
        target = clampPage(currentPage_ + (dragged > 0 ? 1 : -1));
    }
    const Point rest = offsetForPage(target);
    if (rest == getContentOffset()) {
        onCameToRest();
    } else {
        scrollTo(rest, kPageSnapDuration);
    }
}

void PagedScrollView::onCameToRest()
{
    RefPtr<PagedScrollView> hold(this);
    // Set before either callback, so a delegate asking for the current page gets the new one.
    currentPage_ = nearestPage();
    ScrollView::onCameToRest();
    if (pagedDelegate_) {
        const int page = currentPage_;
        pagedDelegate_->scrollViewScrollEnd(this, getPage(page), page);
    }
}

} // namespace engine
