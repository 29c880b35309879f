// What "NotifyShopDataDone" carries: which of the shop's lists changed.
#pragma once

#include "data/ShopItemParam.h"
#include "engine/base/RefCounted.h"

/// The shop data's report that one list was replaced; the notify type is the
/// `ShopType` of that list, so each scroll layer knows whether to redraw.
class ShopNotifyParam : public engine::RefCounted {
public:
    /// A new autoreleased report for the list of `type`.
    static ShopNotifyParam* create(ShopType type);

    ShopType getNotifyType() const { return notifyType_; }
    void setNotifyType(ShopType type) { notifyType_ = type; }

private:
    ShopType notifyType_ = 0;
};
