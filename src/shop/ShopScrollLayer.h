// One outer tab's list: the paged view of its items, eight a page, its request and its taps.
#pragma once

#include "data/ShopItemParam.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/ObserverRegistration.h"
#include "engine/scroll/PagedScrollView.h"

#include <cstddef>
#include <string>
#include <vector>

class ShopNode;

/// The list of one outer tab (its ShopType, 0 to 3) in the engine's paged
/// view: pages of two rows of four cells, filled by the view's per-page
/// callback. The mall tab shows only the goods of its filter (a mall type).
///
/// It redraws from the shop data (refreshAllPage) when "NotifyShopDataDone"
/// names its type, and the others tab also when the items tab's list arrives
/// while its own list is empty (redrawsOn).
///
/// A tap (a touch that lifts without dragging) picks the item under it
/// (itemIndexAt). Mall and extend items are offered to buy ("NotifyShopBuy");
/// an item of the items tab is worn, or taken off when it is the one marked
/// as worn; the others tab does nothing.
///
/// The view is asked for touches at kTouchPriority, just before the modal
/// shop layer that holds it; it does not swallow.
class ShopScrollLayer : public engine::PagedScrollView, public engine::PagedScrollViewDelegate {
public:
    static constexpr ShopType kMall = 0;
    static constexpr ShopType kExtend = 1;
    static constexpr ShopType kItems = 2;
    static constexpr ShopType kOthers = 3;
    /// The mall type the mall tab shows when the shop has no open tag.
    static constexpr char kDefaultFilter[] = "M";
    static constexpr int kTouchPriority = -201;

    /// A new autoreleased list of tab `type` (0 to 3), of the list area's
    /// size; null for another type. It does not send its request: the shop
    /// calls sendSocketCommand.
    static ShopScrollLayer* create(ShopType type);
    bool initWithType(ShopType type);

    ShopType getShopType() const { return type_; }
    /// The mall type the mall tab shows; redraws.
    void setShopItemFilter(const std::string& filter);
    const std::string& getShopItemFilter() const { return filter_; }
    /// Asks the server for the tab's list, redrawing first from what is
    /// there: the mall list only when it was not received yet, the other
    /// lists every time.
    void sendSocketCommand();
    /// Redraws every page from the shop data (and, on the items tab, marks
    /// the item the profile wears).
    void refreshAllPage();

    /// The items shown, in order (the mall tab's filtered).
    std::size_t getShownCount() const { return shown_.size(); }
    ShopItemParam* getShownItem(std::size_t index) const;
    /// The index of the item marked as worn, -1 for none.
    int getMarkedIndex() const { return markedIndex_; }
    /// The cell showing item `index`, or null while its page holds none.
    ShopNode* getNode(std::size_t index) const;

    /// Acts on a tap on item `index`; an index past the items does nothing.
    void selectItem(int index);

    /// The item index a tap at `point` (page space) on `page` of `pageSize`
    /// picks: page x 8 + column + 4 in the lower half, the column being x
    /// over a quarter of the width, kept within 0 to 3.
    static int itemIndexAt(int page, engine::Point point, engine::Size pageSize);
    /// Whether the list of `own` type redraws on a "NotifyShopDataDone" of
    /// `notified` type, its own list being empty or not.
    static bool redrawsOn(ShopType own, ShopType notified, bool ownListEmpty);

    void ccTouchEnded(engine::Touch* touch) override;
    void scrollViewInitPage(engine::PagedScrollView* view, engine::Node* pageNode, int page) override;

private:
    void onShopDataDone(engine::RefCounted* object);
    void equip(int index);
    void showMark();

    ShopType type_ = kMall;
    std::string filter_ = kDefaultFilter;
    int markedIndex_ = -1;
    std::vector<engine::RefPtr<ShopItemParam>> shown_;
    engine::ObserverRegistration dataDone_;
};
