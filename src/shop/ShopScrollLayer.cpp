// The tab's list: what it shows, when it asks and redraws, and what a tap on an item does.
#include "shop/ShopScrollLayer.h"

#include "core/NotificationNames.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "shop/ShopCommands.h"
#include "shop/ShopLayout.h"
#include "shop/ShopNode.h"
#include "shop/ShopScreenData.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

std::size_t listSize(ShopType type)
{
    return shop_screen_data::itemCount(type);
}

} // namespace

ShopScrollLayer* ShopScrollLayer::create(ShopType type)
{
    auto* layer = engine::makeAutoreleased<ShopScrollLayer>();
    return layer->initWithType(type) ? layer : nullptr;
}

bool ShopScrollLayer::initWithType(ShopType type)
{
    // A type outside the four lists is refused, and create() then returns null.
    if (type < kMall || type > kOthers) return false;
    // View and page have the same size, so one page fills the view; the tap handling relies on
    // this when it reads a point in the view as a point on the page.
    if (!initWithViewSize(shop_layout::kPageView.size, shop_layout::kPageView.size, 1)) return false;
    type_ = type;
    const std::string openTag = shop_screen_data::shopOpenTag();
    // With no tag known, filter_ keeps its initial value. Only the mall list is filtered by it.
    if (!openTag.empty()) filter_ = openTag;
    setDirection(engine::ScrollViewDirection::Horizontal);
    setTouchPriority(kTouchPriority);
    setDelegate(this);
    dataDone_ = engine::ObserverRegistration(this, notification_names::NotifyShopDataDone,
                                             [this](engine::RefCounted* object) { onShopDataDone(object); });
    return true;
}

// Picks again from the items already received; no request is sent.
void ShopScrollLayer::setShopItemFilter(const std::string& filter)
{
    filter_ = filter;
    refreshAllPage();
}

// The mall list is asked for only until it has been received; after that it is just redrawn. The
// other lists first show what is already held, so the tab isn't blank during the wait, and then
// ask again each time. The answers come back through onShopDataDone().
void ShopScrollLayer::sendSocketCommand()
{
    switch (type_) {
    case kMall:
        if (shop_screen_data::mallListReceived()) {
            refreshAllPage();
        } else {
            shop_commands::requestMallList();
        }
        return;
    case kExtend:
        if (listSize(kExtend) > 0) refreshAllPage();
        shop_commands::requestExtendable();
        return;
    case kItems:
        if (listSize(kItems) > 0) refreshAllPage();
        shop_commands::requestBackpack(shop_commands::BackpackGroup::Items);
        return;
    default:
        if (listSize(kOthers) > 0) refreshAllPage();
        shop_commands::requestBackpack(shop_commands::BackpackGroup::Others);
        return;
    }
}

// An empty others list redraws for news of the items list; once it has entries it waits for news
// of its own type. The mall list ignores news of the extend list.
bool ShopScrollLayer::redrawsOn(ShopType own, ShopType notified, bool ownListEmpty)
{
    // The "l" group may come in an answer of the items group; an empty others list then shows the news.
    return notified == own || (own == kOthers && notified == kItems && ownListEmpty);
}

void ShopScrollLayer::onShopDataDone(engine::RefCounted* object)
{
    const ShopType notified = shop_screen_data::notifiedType(object);
    if (redrawsOn(type_, notified, listSize(type_) == 0)) refreshAllPage();
}

// Rebuilds shown_ and the mark from the shop data. Indexes used by taps, cells and markedIndex_
// count places in shown_, not in the data list, so the mark has to be found anew whenever shown_
// changes.
void ShopScrollLayer::refreshAllPage()
{
    shown_.clear();
    const std::size_t count = listSize(type_);
    for (std::size_t i = 0; i < count; ++i) {
        ShopItemParam* item = shop_screen_data::itemAt(type_, i);
        if (!item) continue;
        if (type_ == kMall && filter_ != item->getMallType()) continue;
        shown_.emplace_back(item);
    }
    markedIndex_ = -1;
    if (type_ == kItems) {
        const ProfileParam* profile = shop_screen_data::profile();
        const std::string worn = profile ? profile->getItemAccessory() : "";
        // An empty accessory means nothing is worn, so the search is skipped. It stops at the
        // first match, so two items with the same id don't both get the mark.
        for (std::size_t i = 0; !worn.empty() && i < shown_.size(); ++i) {
            if (worn == shown_[i]->getItemId()) {
                markedIndex_ = static_cast<int>(i);
                break;
            }
        }
    }
    // Rounds up to whole pages: 8 items need 1 page and 9 need 2, while an empty list still gets
    // 1. The page count is set last because filling a page reads shown_ and markedIndex_.
    const std::size_t pages = std::max<std::size_t>(1, (shown_.size() + shop_layout::kItemsPerPage - 1) /
                                                           shop_layout::kItemsPerPage);
    setPageCount(static_cast<int>(pages));
}

void ShopScrollLayer::scrollViewInitPage(engine::PagedScrollView* /*view*/, engine::Node* pageNode, int page)
{
    if (!pageNode || page < 0) return;
    const engine::Size size = getPageSize();
    // Pages count from 0, so page 2 starts at item 16.
    const std::size_t first = static_cast<std::size_t>(page) * shop_layout::kItemsPerPage;
    for (int slot = 0; slot < shop_layout::kItemsPerPage; ++slot) {
        const std::size_t index = first + static_cast<std::size_t>(slot);
        if (index >= shown_.size()) break;
        ShopNode* node = ShopNode::create(shown_[index].get());
        if (!node) continue;
        node->setPosition(shop_layout::cellCentre(slot, size));
        node->setMarked(static_cast<int>(index) == markedIndex_);
        // The slot is the cell's tag, which getNode() uses to find it again: item 13 is slot 5 of
        // page 1.
        pageNode->addChild(node, 0, slot);
    }
}

ShopItemParam* ShopScrollLayer::getShownItem(std::size_t index) const
{
    return index < shown_.size() ? shown_[index].get() : nullptr;
}

// The result can be null even for a valid index, when its page or cell isn't there, so callers
// must check it.
ShopNode* ShopScrollLayer::getNode(std::size_t index) const
{
    const int page = static_cast<int>(index / shop_layout::kItemsPerPage);
    engine::Node* pageNode = index < shown_.size() ? getPage(page) : nullptr;
    if (!pageNode) return nullptr;
    return dynamic_cast<ShopNode*>(
        pageNode->getChildByTag(static_cast<int>(index % shop_layout::kItemsPerPage)));
}

// Turns a point into an index without checking that an item is there. On page 1 of size 396 x 200,
// the point (250, 60) lies in column 2 of the lower row: 8 + 2 + 4 = 14.
int ShopScrollLayer::itemIndexAt(int page, engine::Point point, engine::Size pageSize)
{
    const double quarter = pageSize.width / shop_layout::kColumns;
    // A page without width or a point that isn't finite falls back to column 0, as the division
    // and the cast to int need usable numbers.
    int column = quarter > 0 && std::isfinite(point.x) ? static_cast<int>(std::floor(point.x / quarter)) : 0;
    // A tap on the very edge, or just outside it, still belongs to the outer column.
    column = std::clamp(column, 0, shop_layout::kColumns - 1);
    const bool lower = point.y < pageSize.height / 2;
    return page * shop_layout::kItemsPerPage + column + (lower ? shop_layout::kColumns : 0);
}

void ShopScrollLayer::ccTouchEnded(engine::Touch* touch)
{
    // This is read before the base class handles the end of the touch, since that may stop the
    // tracking.
    const bool tapped = isTracking(touch);
    engine::PagedScrollView::ccTouchEnded(touch);
    // A drag that scrolled the list, or a finger lifted outside the view, is not a tap on an item.
    if (!tapped || isTouchMoved() || !containsWorldPoint(touch->getLocation())) return;
    // The view rests on its current page, so the page's space is the view's.
    const std::optional<engine::Point> local = convertToNodeSpace(touch->getLocation());
    if (local) selectItem(itemIndexAt(getCurrentPage(), *local, getViewSize()));
}

void ShopScrollLayer::selectItem(int index)
{
    // A tap on an empty slot of the last page gives an index past the end: with 9 items, slot 3 of
    // page 1 is index 11.
    if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) return;
    // The reference keeps the item alive while observers run, even if one of them causes shown_ to
    // be rebuilt.
    engine::RefPtr<ShopItemParam> item = shown_[static_cast<std::size_t>(index)];
    switch (type_) {
    case kMall:
    case kExtend:
        engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyShopBuy,
                                                                    item.get());
        return;
    case kItems:
        equip(index);
        return;
    default:
        return;
    }
}

// Works as a switch: a tap on the worn item takes it off, a tap on another puts that one on.
// Profile and mark change at once, without waiting for an answer. The index must be valid, which
// selectItem() has checked.
void ShopScrollLayer::equip(int index)
{
    engine::RefPtr<ShopItemParam> item = shown_[static_cast<std::size_t>(index)];
    ProfileParam* profile = shop_screen_data::profile();
    if (index == markedIndex_) {
        shop_commands::resetItemSocket();
        if (profile) profile->setItemAccessory("");
        markedIndex_ = -1;
    } else {
        // An item the server could not be asked about safely is not worn either.
        if (!shop_commands::useItemSocket(item->getBackpackId())) return;
        if (profile) profile->setItemAccessory(item->getItemId());
        markedIndex_ = index;
    }
    // Only the marks change, so the pages need no rebuild.
    showMark();
    // The head photos wear the accessory anew.
    engine::NotificationCenter::getInstance()->postNotification(
        notification_names::NotifyShopPicDownloadDone, engine::BoxedString::create(item->getItemId()));
}

// Goes through all shown items, so the old mark is cleared in the same pass that sets the new one.
// Cells that don't exist are skipped; scrollViewInitPage() marks them from markedIndex_ when it
// makes them.
void ShopScrollLayer::showMark()
{
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (ShopNode* node = getNode(i)) node->setMarked(static_cast<int>(i) == markedIndex_);
    }
}
