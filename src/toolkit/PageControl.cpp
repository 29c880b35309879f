// The page dots: layout of the row and the current page's full dot.
#include "toolkit/PageControl.h"

#include <algorithm>

using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

/// Scales a dot so that it is drawn kDotSize x kDotSize, whatever its frame's size.
void drawAsDot(Sprite* dot)
{
    // Each axis is scaled on its own, so a 16 x 8 frame gets 0.5 and 1. A frame with a zero side
    // keeps its scale on that axis, which avoids a division by zero.
    const Size size = dot->getContentSize();
    if (size.width > 0) dot->setScaleX(PageControl::kDotSize / size.width);
    if (size.height > 0) dot->setScaleY(PageControl::kDotSize / size.height);
}

// Pages count from 0: page 2 is centred at x = 2 * 18 + 4 = 40, y = 4.
Point dotCentre(int page)
{
    return Point{page * PageControl::kPitch + PageControl::kDotSize / 2, PageControl::kDotSize / 2};
}

} // namespace

PageControl* PageControl::create()
{
    auto* control = new PageControl();
    if (!control->init()) {
        control->release();
        return nullptr;
    }
    control->autorelease();
    return control;
}

bool PageControl::init()
{
    fullDot_ = Sprite::createWithSpriteFrameName(kFullDotFrame);
    if (!fullDot_) return false;
    drawAsDot(fullDot_.get());
    setAnchorPoint(Point{0.5, 0.5});
    setContentSize(sizeForNumberOfPages(0));
    return true;
}

Size PageControl::sizeForNumberOfPages(int pages)
{
    // The width includes the 10-point gap after the last dot: 3 pages give 54, while the third dot
    // ends at 44.
    return Size{std::max(pages, 0) * kPitch, kDotSize};
}

void PageControl::setNumberOfPages(int pages)
{
    if (pages < 0 || pages == pages_) return;
    pages_ = pages;
    // The inner max keeps the upper bound from falling below 0 when there are no pages. Going from
    // page index 4 to 3 pages gives 2; going to 0 pages resets the index to 0.
    current_ = std::clamp(current_, 0, std::max(pages_ - 1, 0));
    // This also takes the full dot out of the row; `fullDot_` still holds a reference, and
    // updateCurrentPageDisplay() adds it again below.
    removeAllChildren();
    setContentSize(sizeForNumberOfPages(pages));
    for (int i = 0; i < pages; ++i) {
        Sprite* dot = Sprite::createWithSpriteFrameName(kEmptyDotFrame);
        // The position comes from i, so a skipped dot leaves a gap and the others keep their
        // places.
        if (!dot) continue;
        dot->setColor(kEmptyDotColor);
        dot->setOpacity(kEmptyDotOpacity);
        drawAsDot(dot);
        dot->setPosition(dotCentre(i));
        addChild(dot, kEmptyDotZ);
    }
    updateCurrentPageDisplay();
    updateVisibility();
}

void PageControl::setCurrentPage(int page)
{
    // With no pages every index is refused, so the page count has to be set before the current
    // page.
    if (page < 0 || page >= pages_ || page == current_) return;
    current_ = page;
    updateCurrentPageDisplay();
}

void PageControl::updateCurrentPageDisplay()
{
    fullDot_->setPosition(dotCentre(current_));
    if (!fullDot_->getParent()) addChild(fullDot_.get(), kFullDotZ);
    fullDot_->setVisible(pages_ > 0);
}

void PageControl::updateVisibility()
{
    // This overwrites any visibility set from outside whenever the page count or the flag is set.
    setVisible(!(hidesForSinglePage_ && pages_ == 1));
}

void PageControl::setHidesForSinglePage(bool hide)
{
    hidesForSinglePage_ = hide;
    updateVisibility();
}
