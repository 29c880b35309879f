// One shop item as the list shows it: its picture, name, price or time left, sticker and equipped mark.
#pragma once

#include "data/ShopItemParam.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/notify/ObserverRegistration.h"

#include <string>

/// An item cell of kCellSize, its children tagged by shop_layout::ItemChild.
///
/// The picture is the shop picture named by the item id; a missing one is
/// asked of the shop picture manager once, and the node looks again each
/// time "NotifyShopPicDownloadDone" names its id (or names nothing), without
/// asking again, so a picture that cannot be had ends the wait.
///
/// A record of ShopType 4 (a prize shown by the daily award) shows its
/// picture alone, filling the node. Others add the name, and the price for
/// mall and extend items or the time left for backpack items, and the
/// sticker of their promote tag.
class ShopNode : public engine::Node {
public:
    /// The ShopType of a record made only to show a picture.
    static constexpr ShopType kPictureOnly = 4;

    /// A new autoreleased node for `item`; null for no item.
    static ShopNode* create(ShopItemParam* item);
    bool initWithItem(ShopItemParam* item);

    ShopItemParam* getItem() const { return item_.get(); }
    /// The equipped mark (items tab).
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }
    /// True while the picture is shown.
    bool hasPicture() const;

protected:
    /// The node's size and its picture's size.
    virtual engine::Size nodeSize() const;
    virtual engine::Size pictureSize() const;
    /// Lays out everything but the picture.
    virtual void layOutTexts();
    /// Where the picture's centre sits.
    virtual engine::Point pictureCentre() const;
    /// Adds the sticker of the promote tag with its top-left corner at `corner`.
    void addSticker(engine::Point corner, double fontSize);
    bool isPictureOnly() const { return item_->getType() == kPictureOnly; }

private:
    enum class WhenMissing { Request, Wait };
    void showPicture(WhenMissing whenMissing);
    void onPictureDone(engine::RefCounted* object);

    engine::RefPtr<ShopItemParam> item_;
    std::string pictureId_;
    bool marked_ = false;
    engine::ObserverRegistration pictureDone_;
};
