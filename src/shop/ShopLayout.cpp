// The shop's geometry: four tabs over six category buttons over the list of two rows of four.
#include "shop/ShopLayout.h"

namespace shop_layout {

namespace {

constexpr double kTabTop = 8;
constexpr double kTabLeft = 18;
constexpr double kTabGap = 4;
constexpr double kCategoryTop = 40;
constexpr double kCloseInset = 10;

// Centres a row whose gaps lie only between neighbours: six categories of 52 with five separators
// of 2 take 322 of the body's 432, so the row starts at x 55.
double rowLeft(int count, double width, double gap)
{
    return (kBodySize.width - (count * width + (count - 1) * gap)) / 2;
}

} // namespace

engine::Point tabCentre(int tab)
{
    return {kTabLeft + tab * (kTabSize.width + kTabGap) + kTabSize.width / 2,
            kBodySize.height - kTabTop - kTabSize.height / 2};
}

engine::Point categoryCentre(int button)
{
    const double left = rowLeft(kCategoryCount, kCategorySize.width, kSeparatorSize.width);
    return {left + button * (kCategorySize.width + kSeparatorSize.width) + kCategorySize.width / 2,
            kBodySize.height - kCategoryTop - kCategorySize.height / 2};
}

engine::Point separatorCentre(int button)
{
    const engine::Point left = categoryCentre(button);
    return {left.x + kCategorySize.width / 2 + kSeparatorSize.width / 2, left.y};
}

engine::Point closeCentre()
{
    return {kBodySize.width - kCloseInset, kBodySize.height - kCloseInset};
}

// The slot splits into column and row, and because y grows upward the row is taken off the page's
// height. Slot 5 on a page of 396 x 200 is column 1, row 1, centred at (148.5, 50).
engine::Point cellCentre(int slot, engine::Size page)
{
    const int column = slot % kColumns;
    const int row = slot / kColumns;
    const double width = page.width / kColumns;
    const double height = page.height / kRows;
    return {width * (column + 0.5), page.height - height * (row + 0.5)};
}

} // namespace shop_layout
