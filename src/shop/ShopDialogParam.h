// What the shop hands the buy dialog: the item, whom it is for and why the shop was opened.
#pragma once

#include "data/ShopItemParam.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <string>
#include <utility>

/// Why the shop was opened: 0 buying for oneself in the lobby; other values
/// come from the table (1 the user's own shop there, 2 a gift to the players
/// named by the send id); 3 is the buy dialog's own value for an extension.
using ShopOpenType = int;

namespace shop_open_type {
inline constexpr ShopOpenType kLobby = 0;
inline constexpr ShopOpenType kOwnAtTable = 1;
inline constexpr ShopOpenType kGift = 2;
inline constexpr ShopOpenType kExtension = 3;
} // namespace shop_open_type

/// The buy dialog's input. It retains its item.
class ShopDialogParam : public engine::RefCounted {
public:
    /// A new autoreleased record with no item, the empty send id and open type 0.
    static ShopDialogParam* create();
    /// A new autoreleased record of `item` (retained; may be null), `sendID` and `openType`.
    static ShopDialogParam* create(ShopItemParam* item, std::string sendID, ShopOpenType openType);

    virtual ShopItemParam* getShopParam() const { return item_.get(); }
    virtual void setShopParam(ShopItemParam* item) { item_ = engine::RefPtr<ShopItemParam>(item); }
    /// The plain account the purchase is for (a gift's recipient at the table).
    virtual const std::string& getSendID() const { return sendID_; }
    virtual void setSendID(std::string sendID) { sendID_ = std::move(sendID); }
    virtual ShopOpenType getShopOpenType() const { return openType_; }
    virtual void setShopOpenType(ShopOpenType type) { openType_ = type; }

private:
    engine::RefPtr<ShopItemParam> item_;
    std::string sendID_;
    ShopOpenType openType_ = shop_open_type::kLobby;
};
