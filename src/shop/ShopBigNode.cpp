// The buy dialog's item: the cell's parts, larger, and the line of how long the item keeps.
#include "shop/ShopBigNode.h"

#include "engine/render/Label.h"
#include "shop/ShopItemTexts.h"
#include "shop/ShopLayout.h"
#include "toolkit/TextUtility.h"

namespace {

constexpr double kBigNameFontSize = 13;
constexpr double kBigLineFontSize = 10;
constexpr double kBigStickerFontSize = 8;
// Heights above the node's bottom edge: name at 44, price or time left at 28, keep line at 12, so
// they read downwards in that order.
constexpr double kBigNameRise = 44;
constexpr double kBigPriceRise = 28;
constexpr double kBigKeepRise = 12;
constexpr engine::Color3B kBigNameColor{255, 255, 255};
constexpr engine::Color3B kBigPriceColor{255, 226, 120};
constexpr engine::Color3B kBigKeepColor{210, 210, 210};
constexpr int kBigSecondsPerDay = 86400;

constexpr ShopType kBigMallItem = 0;
constexpr ShopType kBigExtendItem = 1;

engine::Label* bigLabel(const std::string& text, double fontSize, engine::Color3B colour, double width)
{
    engine::Label* label = engine::Label::create(text, TextUtility::getDefaultFontname(false), fontSize,
                                                 engine::Size{width, 0}, engine::TextHAlignment::Center);
    label->setColor(colour);
    return label;
}

} // namespace

ShopBigNode* ShopBigNode::create(ShopItemParam* item)
{
    auto* node = engine::makeAutoreleased<ShopBigNode>();
    // The node is autoreleased, so a failed init needs no delete here.
    return node->initWithItem(item) ? node : nullptr;
}

int ShopBigNode::keepDaysOf(const ShopItemParam& item)
{
    // Mall and extension life times are already in days and pass through unchanged. A backpack
    // item's expiry is in seconds and is cut down to whole days: 200000 gives 2, and 86399 gives
    // 0.
    switch (item.getType()) {
    case kBigMallItem:
        return item.getLivetime();
    case kBigExtendItem:
        return item.getExtend_Livetime();
    default:
        // Tested before the sign, because the forever value is itself negative and would otherwise
        // come out as 0 days.
        if (item.getExpire() == shop_item_texts::kForever) return shop_item_texts::kForever;
        return item.getExpire() < 0 ? 0 : item.getExpire() / kBigSecondsPerDay;
    }
}

engine::Size ShopBigNode::nodeSize() const
{
    return shop_layout::kBigNodeSize;
}

engine::Size ShopBigNode::pictureSize() const
{
    return isPictureOnly() ? nodeSize() : shop_layout::kBigPictureSize;
}

engine::Point ShopBigNode::pictureCentre() const
{
    const engine::Size size = nodeSize();
    if (isPictureOnly()) return {size.width / 2, size.height / 2};
    // The picture hangs 4 below the top edge. For a node 150 high and a picture 80 high the centre
    // lies at 150 - 4 - 40 = 106.
    return {size.width / 2, size.height - 4 - shop_layout::kBigPictureSize.height / 2};
}

void ShopBigNode::layOutTexts()
{
    using shop_layout::ItemChild;
    const engine::Size size = nodeSize();
    // The node must already hold its item when the texts are laid out.
    const ShopItemParam& item = *getItem();
    engine::Label* name = bigLabel(item.getName(), kBigNameFontSize, kBigNameColor, size.width);
    name->setPosition(engine::Point{size.width / 2, kBigNameRise});
    addChild(name, 2, static_cast<int>(ItemChild::Name));

    // Items on offer show their price; the others are already owned and show the time left. Both
    // labels take the same place but have their own tags, so a lookup by tag tells them apart.
    if (item.getType() == kBigMallItem || item.getType() == kBigExtendItem) {
        engine::Label* price = bigLabel(shop_item_texts::priceText(shop_item_texts::shownPrice(item)),
                                        kBigNameFontSize, kBigPriceColor, size.width);
        price->setPosition(engine::Point{size.width / 2, kBigPriceRise});
        addChild(price, 2, static_cast<int>(ItemChild::Price));
    } else {
        engine::Label* left = bigLabel(shop_item_texts::timeLeftText(item.getExpire()), kBigNameFontSize,
                                       kBigPriceColor, size.width);
        left->setPosition(engine::Point{size.width / 2, kBigPriceRise});
        addChild(left, 2, static_cast<int>(ItemChild::TimeLeft));
    }
    engine::Label* keep = bigLabel(shop_item_texts::keepLineText(keepDaysOf(item)), kBigLineFontSize,
                                   kBigKeepColor, size.width);
    keep->setPosition(engine::Point{size.width / 2, kBigKeepRise});
    addChild(keep, 2, static_cast<int>(ItemChild::KeepLine));
    // The sticker goes to the top-left corner, away from the text lines at the bottom.
    addSticker(engine::Point{0, size.height}, kBigStickerFontSize);
}
