// Paged scroll views: one tagged page node per page filled once, the snap after a drag, the page a
// scroll came to rest on, and scrolling to a page.
#include "engine/scroll/PagedScrollView.h"

#include "ScrollTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::PagedScrollView;
using engine::Point;
using engine::Size;
using scroll_test::Finger;
using Lines = std::vector<std::string>;

// A page is as wide as the view, so page p starts at x = 200 p and rests at a content offset of
// -200 p.
constexpr Size kView{200, 100};

/// Logs "init <page> tag=<tag>", "rest <page>" and "end" (the scroll view's did-end).
class Pages : public engine::PagedScrollViewDelegate {
public:
    void scrollViewInitPage(PagedScrollView* /*view*/, Node* page, int index) override
    {
        lines.push_back("init " + std::to_string(index) + " tag=" + std::to_string(page->getTag()));
    }
    void scrollViewScrollEnd(PagedScrollView* view, Node* page, int index) override
    {
        // Checked inside the callback: the view must already report the new current page when it
        // announces the rest.
        EXPECT_EQ(page, view->getPage(index));
        EXPECT_EQ(view->getCurrentPage(), index);
        lines.push_back("rest " + std::to_string(index));
    }
    void scrollViewDidEndScroll(engine::ScrollView* /*view*/) override { lines.push_back("end"); }

    Lines lines;
};

class PagedScrollViewTest : public scroll_test::SceneTest {
protected:
    // The delegate is passed to create(), so the "init" lines are logged before this returns;
    // tests that look at later lines clear the log first.
    PagedScrollView* addView(int pageCount)
    {
        PagedScrollView* view = PagedScrollView::create(kView, pageCount, &pages);
        scene()->addChild(view);
        return view;
    }
    // Turns the duration into frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest, where a bare cast could lose a frame to a product just below a whole number.
    static int snapFrames() { return static_cast<int>(PagedScrollView::kPageSnapDuration * 60 + 0.5); }

    Pages pages;
};

TEST_F(PagedScrollViewTest, EachPageIsATaggedNodeFilledOnce)
{
    PagedScrollView* view = addView(3);
    EXPECT_EQ(pages.lines, (Lines{"init 0 tag=0", "init 1 tag=1", "init 2 tag=2"}));
    for (int p = 0; p < 3; ++p) {
        Node* page = view->getPage(p);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(view->getContainer()->getChildByTag(p), page);
        EXPECT_EQ(page->getPosition(), (Point{200.0 * p, 0}));
        EXPECT_EQ(page->getContentSize(), kView);
    }
    EXPECT_EQ(view->getPage(3), nullptr);
    EXPECT_EQ(view->getContentSize(), (Size{600, 100}));

    // Sets the same delegate a second time, which must not fill the pages again.
    view->setDelegate(&pages);
    Finger finger(*view);
    finger.drag({150, 50}, {-120, 0});
    advance(1);
    EXPECT_EQ(std::count(pages.lines.begin(), pages.lines.end(), "init 1 tag=1"), 1) << "never filled again";
}

TEST_F(PagedScrollViewTest, PagesMadeBeforeTheDelegateAreFilledWhenItComes)
{
    PagedScrollView* view = PagedScrollView::create(kView, 2);
    scene()->addChild(view);
    EXPECT_TRUE(pages.lines.empty());
    view->setDelegate(&pages);
    EXPECT_EQ(pages.lines, (Lines{"init 0 tag=0", "init 1 tag=1"}));

    pages.lines.clear();
    // A new count rebuilds the pages: 0 and 1 are filled anew, and three children, not five, show
    // that the old nodes were removed.
    view->setPageCount(3);
    EXPECT_EQ(pages.lines, (Lines{"init 0 tag=0", "init 1 tag=1", "init 2 tag=2"})) << "new pages, new fills";
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 3u);
}

struct DragCase {
    const char* name;
    int startPage;
    // Negative is leftwards, towards the later pages.
    double dx;
    int restPage;
};

TEST_F(PagedScrollViewTest, ADragSnapsToTheNearestPageOrTurnsPastTheThreshold)
{
    // From page 1 a drag of -30 ends at offset -230, or 1.15 pages. The nearest page is still 1,
    // but the threshold turns to 2; with -29 it goes back. Longer drags go by the nearest page:
    // -390 is 1.95 pages, so 2.
    const double turn = PagedScrollView::kPageTurnFraction * kView.width; // 30 points
    const DragCase cases[] = {
        {"short drag left snaps back", 1, -(turn - 1), 1},
        {"threshold drag left turns", 1, -turn, 2},
        {"threshold drag right turns back", 1, turn, 0},
        {"past the middle is the nearest page", 0, -130, 1},
        {"nearly two pages", 0, -390, 2},
        {"never before the first page", 0, turn + 20, 0},
        {"never past the last page", 2, -100, 2},
    };
    for (const DragCase& c : cases) {
        pages.lines.clear();
        PagedScrollView* view = addView(3);
        view->scrollToPage(c.startPage, false);
        // Creating the view and the unanimated scroll both write to the log; clearing here leaves
        // the lines of the drag and its snap.
        pages.lines.clear();
        Finger finger(*view);
        finger.drag({100, 50}, {c.dx, 0});
        advance(1);
        EXPECT_EQ(view->getCurrentPage(), c.restPage) << c.name;
        EXPECT_EQ(view->getContentOffset(), (Point{-200.0 * c.restPage, 0})) << c.name;
        ASSERT_FALSE(pages.lines.empty()) << c.name;
        EXPECT_EQ(pages.lines.back(), "rest " + std::to_string(c.restPage)) << c.name;
        EXPECT_EQ(std::count(pages.lines.begin(), pages.lines.end(), "end"), 1) << c.name;
        // Takes the view out of the scene so that each case runs with one view.
        view->removeFromParent();
    }
}

TEST_F(PagedScrollViewTest, TheSnapTakesItsDurationOnTheFrameClock)
{
    PagedScrollView* view = addView(3);
    pages.lines.clear();
    Finger finger(*view);
    // 50 points pass the 30-point threshold, so lifting the finger starts the snap to page 1. The
    // page number changes when the snap comes to rest, not when it starts.
    finger.drag({150, 50}, {-50, 0});
    EXPECT_EQ(view->getCurrentPage(), 0) << "not there yet";
    frames(snapFrames() - 1);
    EXPECT_TRUE(pages.lines.empty());
    frame();
    EXPECT_EQ(pages.lines, (Lines{"end", "rest 1"}));
    EXPECT_EQ(view->getCurrentPage(), 1);
}

TEST_F(PagedScrollViewTest, ScrollToPageAnimatedOrAtOnce)
{
    PagedScrollView* view = addView(4);
    pages.lines.clear();
    // Without animation, the end and the rest are reported before the call returns; no frame has
    // to run.
    view->scrollToPage(2, false);
    EXPECT_EQ(view->getContentOffset(), (Point{-400, 0}));
    EXPECT_EQ(pages.lines, (Lines{"end", "rest 2"}));

    pages.lines.clear();
    view->scrollToPage(9, true); // clamped to the last page
    frames(snapFrames() - 1);
    EXPECT_TRUE(pages.lines.empty());
    frame();
    EXPECT_EQ(pages.lines, (Lines{"end", "rest 3"}));
    EXPECT_EQ(view->getContentOffset(), (Point{-600, 0}));
}

TEST_F(PagedScrollViewTest, OnlyHorizontalDragsMoveThePages)
{
    PagedScrollView* view = addView(3);
    Finger finger(*view);
    // 60 points would pass the turning threshold if vertical movement counted.
    finger.drag({100, 50}, {0, -60});
    advance(1);
    EXPECT_EQ(view->getContentOffset(), (Point{0, 0}));
    EXPECT_EQ(view->getCurrentPage(), 0);
}

} // namespace
