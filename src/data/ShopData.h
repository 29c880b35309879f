// The shop's goods, extensions and backpack.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "data/ShopItemParam.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "shop/ShopCommands.h"

#include <array>
#include <string>

class ShopPicDownloadManage;

/// The values of `ShopType`: the index of a list and the kind of its items.
namespace shop_type {
/// Goods on sale in the mall (key 56).
inline constexpr ShopType kMall = 0;
/// Owned items whose life time can be extended (key 63).
inline constexpr ShopType kExtendable = 1;
/// The backpack's items ("backpack a,b,g", key 62).
inline constexpr ShopType kBackpack = 2;
/// The backpack's "l" group ("backpack l", key 62).
inline constexpr ShopType kBackpackOthers = 3;
/// A record made only to show an item's picture; it belongs to no list.
inline constexpr ShopType kPictureOnly = 4;
/// How many lists there are (types 0 to 3).
inline constexpr int kListCount = 4;
} // namespace shop_type

/// Keeps the shop's four item lists from the server's shop messages and
/// announces each replaced list with "NotifyShopDataDone" (a `ShopNotifyParam`)
/// and each purchase or extension result with "NotifyBuyShopDone" (a
/// `ShopMessageParam`). It also holds the category the shop opens on, the
/// backpack group asked for last, and the shared `ShopPicDownloadManage`. On
/// creation it prepares the shop picture folders ("shop" and "shop/<resource
/// folder>" in the writable path).
class ShopData : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    // The keys the shop answers; 58 to 61 reach it too and are ignored.
    static constexpr SocketKey kMallListKey = 56;
    static constexpr SocketKey kPurchaseResultKey = 57;
    static constexpr SocketKey kBackpackKey = 62;
    static constexpr SocketKey kExtendableKey = 63;
    static constexpr SocketKey kExtensionResultKey = 64;

    ShopData();
    ~ShopData() override;

    void processKeyValue(SocketKey key, const char* text) override;

    /// The mall category the shop opens on (the profile's
    /// "store_default_category"); empty until the profile gives one.
    virtual const char* getShopOpenTag() const;
    /// Copies the category; null counts as the empty text.
    virtual void setShopOpenTag(const char* tag);
    /// Whether the mall list has arrived since the last `resetAllValue`, so
    /// the mall tab need not ask for it again.
    virtual bool getGetShopItemDone() const;

    /// The list of items of `type` (0 to 3); null for any other type, which
    /// has no list.
    engine::RefArray* getShopItemArrayByType(ShopType type) const;

    /// Empties the four lists and forgets that the mall list arrived (the
    /// lobby was left). The open tag stays: it belongs to the profile.
    void resetAllValue();

    /// Which backpack group was asked for last; an answer without items
    /// empties that group's list. The items group until anything is asked.
    shop_commands::BackpackGroup getRequestedBackpackGroup() const { return requestedBackpackGroup_; }
    /// Set by `shop_commands::requestBackpack` as it sends the request.
    void setRequestedBackpackGroup(shop_commands::BackpackGroup group) { requestedBackpackGroup_ = group; }

    /// The picture downloader this object owns (the shared instance).
    ShopPicDownloadManage* getShopPicDownloadManage() const { return picDownloads_.get(); }

private:
    void handleMallList(const char* text);
    void handlePurchaseResult(const char* text);
    void handleBackpack(const char* text);
    void handleExtendable(const char* text);
    void handleExtensionResult(const char* text);

    engine::RefPtr<ShopPicDownloadManage> picDownloads_;
    std::array<engine::RefPtr<engine::RefArray>, shop_type::kListCount> lists_;
    bool mallListReceived_ = false;
    std::string openTag_;
    shop_commands::BackpackGroup requestedBackpackGroup_ = shop_commands::BackpackGroup::Items;
};
