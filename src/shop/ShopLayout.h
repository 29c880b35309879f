// Where the shop's parts sit: the body of 432 x 288 points, its tabs, its list and the cells of a page.
#pragma once

#include "engine/base/Geometry.h"

namespace shop_layout {

/// The shop layer's own children.
enum class ShopChild : int {
    Body = 1,
};

/// The children of the shop's body.
enum class BodyChild : int {
    Frame = 1,
    ListArea,
    Tabs,
    Categories,
    Separators,
    Badge,
    CloseMenu,
    /// The scroll layer of tab t carries ScrollLayers + t.
    ScrollLayers = 100,
};

/// The children of one item cell.
enum class ItemChild : int {
    Picture = 1,
    Name,
    Price,
    TimeLeft,
    Sticker,
    StickerText,
    Mark,
    KeepLine,
};

inline constexpr engine::Size kBodySize{432, 288};
inline constexpr int kTabCount = 4;
inline constexpr int kCategoryCount = 6;
inline constexpr engine::Size kTabSize{86, 26};
inline constexpr engine::Size kCategorySize{52, 22};
inline constexpr engine::Size kSeparatorSize{2, 22};
inline constexpr double kTabFontSize = 10;
inline constexpr double kCategoryFontSize = 11;

/// The list area's frame, and the paged view inside it (body space).
inline constexpr engine::Rect kListArea{14, 12, 404, 208};
inline constexpr engine::Rect kPageView{18, 16, 396, 200};

/// A page: two rows of four cells.
inline constexpr int kColumns = 4;
inline constexpr int kRows = 2;
inline constexpr int kItemsPerPage = kColumns * kRows;
/// One cell of the list, and its picture.
inline constexpr engine::Size kCellSize{94, 96};
inline constexpr engine::Size kPictureSize{52, 52};

/// The big node of the buy dialog, and its picture.
inline constexpr engine::Size kBigNodeSize{140, 150};
inline constexpr engine::Size kBigPictureSize{88, 88};

/// The centre of outer tab `tab` (0 to 3), left to right along the top.
engine::Point tabCentre(int tab);
/// The centre of inner category button `button` (0 to 5), one row under the tabs.
engine::Point categoryCentre(int button);
/// The centre of the separator after category button `button` (0 to 4).
engine::Point separatorCentre(int button);
/// The close button, on the body's top-right corner.
engine::Point closeCentre();
/// The centre of slot `slot` (0 to 7: the upper row left to right, then the
/// lower row) on a page of `page` size (page space).
engine::Point cellCentre(int slot, engine::Size page);

} // namespace shop_layout
