// The item cell: the picture and its wait, the texts under it, the sticker and the mark.
#include "shop/ShopNode.h"

#include "core/NotificationNames.h"
#include "engine/base/BoxedValue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "shop/ShopItemTexts.h"
#include "shop/ShopLayout.h"
#include "toolkit/SafeName.h"
#include "toolkit/ShopPicDownloadManage.h"
#include "toolkit/TextUtility.h"

using shop_layout::ItemChild;

namespace {

constexpr char kMarkFrame[] = "shop_mark.png";
constexpr double kNodeNameFontSize = 10;
constexpr double kNodeStickerFontSize = 7;
constexpr double kNodeNameRise = 23;
constexpr double kNodePriceRise = 9;
constexpr engine::Color3B kNodeNameColor{70, 44, 30};
constexpr engine::Color3B kNodePriceColor{196, 84, 20};
constexpr engine::Color3B kNodeTimeColor{30, 120, 50};

// These two types show a price under the name; the other types that have texts show their time
// left there.
constexpr ShopType kMallItem = 0;
constexpr ShopType kExtendItem = 1;

int itemTagOf(ItemChild child)
{
    return static_cast<int>(child);
}

/// The shop picture "<id>.png" through the search paths; null while it is
/// missing, and for an id that is not a safe file name (nothing is looked up).
engine::Sprite* loadItemPicture(const std::string& id)
{
    if (!isSafeFileName(id)) return nullptr;
    const std::string file = id + ".png";
    if (!engine::FileUtils::getInstance()->isFileExistAndNotEmpty(file)) return nullptr;
    return engine::Sprite::create(file);
}

/// Scales `node` to fit `box`, keeping its proportions.
void fitInto(engine::Node& node, engine::Size box)
{
    const engine::Size size = node.getContentSize();
    // An empty size would make the divisions below divide by zero, so such a node keeps its scale.
    if (size.width <= 0 || size.height <= 0) return;
    // The tighter side decides: a picture of 104 x 52 in a box of 52 x 52 gets min(0.5, 1) = 0.5
    // and shows as 52 x 26. A picture smaller than the box is enlarged.
    const double scale = std::min(box.width / size.width, box.height / size.height);
    node.setScale(scale);
}

engine::Label* itemLabel(const std::string& text, double fontSize, engine::Color3B colour, double width)
{
    engine::Label* label = engine::Label::create(text, TextUtility::getDefaultFontname(false), fontSize,
                                                 engine::Size{width, 0}, engine::TextHAlignment::Center);
    label->setColor(colour);
    return label;
}

} // namespace

ShopNode* ShopNode::create(ShopItemParam* item)
{
    auto* node = engine::makeAutoreleased<ShopNode>();
    return node->initWithItem(item) ? node : nullptr;
}

bool ShopNode::initWithItem(ShopItemParam* item)
{
    if (!item || !init()) return false;
    item_ = item;
    // The id is copied, so lookups, the request and the match against arriving pictures all use
    // the same name for the cell's whole life.
    pictureId_ = item->getItemId();
    // The virtual methods are called from here and not from a constructor, so a subclass's sizes,
    // picture place and texts take effect.
    setContentSize(nodeSize());
    setAnchorPoint(engine::Point{0.5, 0.5});
    setCascadeOpacityEnabled(true);
    // The cell listens before it asks for the picture, so an answer that comes during the request
    // is not missed.
    pictureDone_ =
        engine::ObserverRegistration(this, notification_names::NotifyShopPicDownloadDone,
                                     [this](engine::RefCounted* object) { onPictureDone(object); });
    showPicture(WhenMissing::Request);
    if (!isPictureOnly()) layOutTexts();
    return true;
}

engine::Size ShopNode::nodeSize() const
{
    return shop_layout::kCellSize;
}

engine::Size ShopNode::pictureSize() const
{
    return isPictureOnly() ? nodeSize() : shop_layout::kPictureSize;
}

// Beside texts the picture hangs 6 points below the top edge. In a cell of 94 x 96 its centre is
// at y 96 - 6 - 26 = 64, so it covers y 38 to 90 and stays above the name's centre at 23.
engine::Point ShopNode::pictureCentre() const
{
    const engine::Size size = nodeSize();
    if (isPictureOnly()) return {size.width / 2, size.height / 2};
    return {size.width / 2, size.height - 6 - shop_layout::kPictureSize.height / 2};
}

bool ShopNode::hasPicture() const
{
    return getChildByTag(itemTagOf(ItemChild::Picture)) != nullptr;
}

// Tries the file first and asks for a download only in Request mode. Later looks use Wait, so a
// notification for a file that is still missing doesn't start another request.
void ShopNode::showPicture(WhenMissing whenMissing)
{
    // Several notifications can name the same picture; the first one that finds the file adds the
    // child, and later ones must not add a second under the same tag.
    if (hasPicture()) return;
    engine::Sprite* picture = loadItemPicture(pictureId_);
    if (!picture) {
        // An id that loadItemPicture() refuses is not asked for either, since its file could never
        // be shown.
        if (whenMissing == WhenMissing::Request && isSafeFileName(pictureId_))
            ShopPicDownloadManage::goGetShopPic(pictureId_);
        return;
    }
    fitInto(*picture, pictureSize());
    picture->setPosition(pictureCentre());
    addChild(picture, 0, itemTagOf(ItemChild::Picture));
}

void ShopNode::onPictureDone(engine::RefCounted* object)
{
    // A text names the picture that arrived; anything else asks every cell to look again.
    auto* id = dynamic_cast<engine::BoxedString*>(object);
    if (id && id->getValue() != pictureId_) return;
    showPicture(WhenMissing::Wait);
}

void ShopNode::layOutTexts()
{
    const engine::Size size = nodeSize();
    engine::Label* name = itemLabel(item_->getName(), kNodeNameFontSize, kNodeNameColor, size.width);
    name->setPosition(engine::Point{size.width / 2, kNodeNameRise});
    addChild(name, 2, itemTagOf(ItemChild::Name));

    // Price and time left share one place because a cell has just one of them; the different tags
    // tell which it is.
    const ShopType type = item_->getType();
    if (type == kMallItem || type == kExtendItem) {
        engine::Label* price = itemLabel(shop_item_texts::priceText(shop_item_texts::shownPrice(*item_)),
                                         kNodeNameFontSize, kNodePriceColor, size.width);
        price->setPosition(engine::Point{size.width / 2, kNodePriceRise});
        addChild(price, 2, itemTagOf(ItemChild::Price));
    } else {
        engine::Label* left = itemLabel(shop_item_texts::timeLeftText(item_->getExpire()), kNodeNameFontSize,
                                        kNodeTimeColor, size.width);
        left->setPosition(engine::Point{size.width / 2, kNodePriceRise});
        addChild(left, 2, itemTagOf(ItemChild::TimeLeft));
    }
    addSticker(engine::Point{0, size.height}, kNodeStickerFontSize);
}

// The sticker's own size fixes both parts: with the corner at (0, 96), a picture of 30 x 12 has
// its centre at (15, 90). The text gets an area of that same size and lies one level above the
// picture.
void ShopNode::addSticker(engine::Point corner, double fontSize)
{
    const shop_item_texts::Sticker sticker = shop_item_texts::stickerFor(item_->getPromoteTag());
    if (sticker.isEmpty()) return;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(sticker.frame);
    // The text is added only on top of its picture, so a missing frame leaves the cell without a
    // sticker.
    if (!picture) return;
    const engine::Size size = picture->getContentSize();
    const engine::Point centre{corner.x + size.width / 2, corner.y - size.height / 2};
    picture->setPosition(centre);
    addChild(picture, 3, itemTagOf(ItemChild::Sticker));
    engine::Label* text =
        engine::Label::create(sticker.text, TextUtility::getDefaultFontname(true), fontSize, size,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text->setPosition(centre);
    addChild(text, 4, itemTagOf(ItemChild::StickerText));
}

// The frame is made the first time the cell is marked and afterwards only shown or hidden, so
// cells that are never marked don't carry one.
void ShopNode::setMarked(bool marked)
{
    marked_ = marked;
    engine::Node* mark = getChildByTag(itemTagOf(ItemChild::Mark));
    if (!mark && marked) {
        engine::Scale9Sprite* frame = engine::Scale9Sprite::createWithSpriteFrameName(kMarkFrame);
        // marked_ is already set here, so isMarked() reports the state asked for even when no
        // frame can be drawn.
        if (!frame) return;
        const engine::Size size = nodeSize();
        frame->setPreferredSize(size);
        frame->setPosition(engine::Point{size.width / 2, size.height / 2});
        // Level 1 puts the frame above the picture and below the texts and the sticker.
        addChild(frame, 1, itemTagOf(ItemChild::Mark));
        mark = frame;
    }
    if (mark) mark->setVisible(marked);
}
