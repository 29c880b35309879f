// The paged scroll view: a horizontal row of page nodes that a drag turns one page at a time.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scroll/ScrollView.h"

#include <vector>

namespace engine {

class PagedScrollView;

/// Fills the pages and hears where a scroll came to rest. Not retained.
class PagedScrollViewDelegate : public ScrollViewDelegate {
public:
    /// Fill `pageNode` (tagged with `page`) with its content: once per page,
    /// when the page exists and a delegate is set.
    virtual void scrollViewInitPage(PagedScrollView* /*view*/, Node* /*pageNode*/, int /*page*/) {}
    /// The view came to rest on `page` (after the scroll view's did-end-scroll).
    virtual void scrollViewScrollEnd(PagedScrollView* /*view*/, Node* /*pageNode*/, int /*page*/) {}
};

/// A horizontal scroll view whose container holds one page node per page:
/// page p is an empty node of the page size (the view size unless given)
/// with anchor (0, 0) at (p x page width, 0), tagged p.
///
/// Pages are made when the page count is set (at creation, or by
/// setPageCount, which replaces them all) and each is given to the
/// delegate's scrollViewInitPage once, in page order: at once when a delegate
/// is set, otherwise when one is set later.
///
/// When the finger lifts after a drag, the view snaps over kPageSnapDuration
/// to the nearest page; when that is still the page the drag started on but
/// the finger moved the content by kPageTurnFraction of a page width or
/// more, to the next page in the drag's direction instead (never past the
/// first or the last page). When the view comes to rest (a snap or another
/// animated offset ends, or scrollToPage jumps without animation) the current
/// page becomes the page nearest to the offset and the delegate hears
/// scrollViewDidEndScroll, then scrollViewScrollEnd with that page.
class PagedScrollView : public ScrollView {
public:
    /// How long a snap or an animated scrollToPage takes.
    static constexpr double kPageSnapDuration = 0.2;
    /// The part of a page width a drag must cover to turn the page.
    static constexpr double kPageTurnFraction = 0.15;

    /// Pages of the view size.
    static PagedScrollView* create(Size viewSize, int pageCount, PagedScrollViewDelegate* delegate = nullptr);
    static PagedScrollView* create(Size viewSize, Size pageSize, int pageCount,
                                   PagedScrollViewDelegate* delegate = nullptr);
    bool initWithViewSize(Size viewSize, Size pageSize, int pageCount);

    /// Also the scroll view's delegate; fills the pages not filled yet.
    void setDelegate(PagedScrollViewDelegate* delegate);
    PagedScrollViewDelegate* getDelegate() const { return pagedDelegate_; }

    /// Replaces every page by `count` new ones (negative counts as 0), back
    /// on page 0, and fills them when a delegate is set.
    void setPageCount(int count);
    int getPageCount() const { return static_cast<int>(pages_.size()); }
    Size getPageSize() const { return pageSize_; }
    /// The page node, or null outside [0, page count).
    Node* getPage(int page) const;
    /// The page the view last came to rest on (0 at first).
    int getCurrentPage() const { return currentPage_; }
    /// Scrolls to the page (clamped to the pages there are): over
    /// kPageSnapDuration when animated, otherwise at once; either way the view
    /// then comes to rest on it.
    void scrollToPage(int page, bool animated);

protected:
    void onDragEnded() override;
    void onCameToRest() override;

private:
    int clampPage(int page) const;
    int nearestPage() const;
    Point offsetForPage(int page) const;
    void fillPages();

    Size pageSize_;
    std::vector<RefPtr<Node>> pages_;
    std::vector<bool> filled_;
    int currentPage_ = 0;
    PagedScrollViewDelegate* pagedDelegate_ = nullptr;
    bool filling_ = false;
};

} // namespace engine
