// One shop item as the buy dialog shows it: a larger picture, the name, the price and how long it keeps.
#pragma once

#include "shop/ShopNode.h"

/// The item of the buy dialog, kBigNodeSize. As ShopNode, with the line
/// "保存期限：" and "永久" or the days the item keeps under the price.
class ShopBigNode : public ShopNode {
public:
    /// A new autoreleased node for `item`; null for no item.
    static ShopBigNode* create(ShopItemParam* item);

    /// The days an item keeps, as the line shows them: the life time of a
    /// mall item, the days an extension adds, the whole days a backpack item
    /// has left; shop_item_texts::kForever for an item that never runs out
    /// (other negative values show as 0 days).
    static int keepDaysOf(const ShopItemParam& item);

protected:
    engine::Size nodeSize() const override;
    engine::Size pictureSize() const override;
    engine::Point pictureCentre() const override;
    void layOutTexts() override;
};
