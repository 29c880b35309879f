// The shop dialog: its layout, the tabs and categories, the buy dialog it opens, the back key and closing.
#include "shop/ShopLayer.h"

#include "core/LayerPushScene.h"
#include "core/NotificationNames.h"
#include "data/ShopItemParam.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "shop/ShopDialogLayer.h"
#include "shop/ShopScreenData.h"
#include "shop/ShopScrollLayer.h"
#include "toolkit/BadgeNode.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/TextUtility.h"

#include <vector>

using shop_layout::BodyChild;

namespace {

constexpr char kShopSheet[] = "shop/shop.plist";
constexpr char kShopSheetTexture[] = "shop/shop.png";
constexpr char kShopBodyFrame[] = "common_bg_face.png";
constexpr char kShopListFrame[] = "shop_bg.png";
constexpr char kShopCloseOn[] = "btn_close_on.png";
constexpr char kShopCloseDown[] = "btn_close_down.png";
constexpr char kShopTabOff[] = "shop_btn_off.png";
constexpr char kShopTabOn[] = "shop_btn_on.png";
constexpr char kShopFirstCategory[] = "shop_bt_01.png";
constexpr char kShopMiddleCategory[] = "shop_bt_02.png";
constexpr char kShopLastCategory[] = "shop_bt_03.png";
constexpr char kShopSeparator[] = "shop_bt_04.png";
constexpr char kShopBadgeText[] = "!";
constexpr char kShopLabelTable[] = "commonString";
constexpr char kShopItemsTabTable[] = "achiString";

constexpr engine::Color3B kShopChosenText{255, 226, 120};
constexpr engine::Color3B kShopPlainText{255, 255, 255};
constexpr engine::Color3B kShopChosenFace{255, 255, 255};
constexpr engine::Color3B kShopPlainFace{150, 150, 150};
/// Where the "!" sits on the selected category: its top-right corner.
constexpr double kShopBadgeInset = 3;

constexpr int kShopLabelTag = 1;

// The label is a key, looked up in the row's own table because "物品" comes from a different one
// than the other three.
struct ShopTab {
    const char* label;
    const char* table;
};

constexpr std::array<ShopTab, shop_layout::kTabCount> kShopTabs{{
    {"商城", kShopLabelTable},
    {"延效", kShopLabelTable},
    {"物品", kShopItemsTabTable},
    {"其它", kShopLabelTable},
}};

// Children of the body are found again by these tags. ScrollLayers is the base of a range: the
// list of tab n has that tag plus n, so no other child may use a tag in that range.
int bodyTagOf(BodyChild child)
{
    return static_cast<int>(child);
}

/// A picture stretched to `size` (a frame of the pack), or null when the pack lacks it.
engine::Node* stretched(const char* frame, engine::Size size)
{
    engine::Scale9Sprite* picture = engine::Scale9Sprite::createWithSpriteFrameName(frame);
    if (picture) picture->setPreferredSize(size);
    return picture;
}

// The label's box is as large as the button and centred both ways, so the caption stays in the
// middle whatever its length. Its tag is how colourCaption finds it later.
void addCaption(engine::Node* button, const char* text, double fontSize, engine::Size size)
{
    engine::Label* label =
        engine::Label::create(text, TextUtility::getDefaultFontname(true), fontSize, size,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setPosition(engine::Point{size.width / 2, size.height / 2});
    button->addChild(label, 1, kShopLabelTag);
}

// Does nothing for a null button or one without a caption, so callers need not check either.
void colourCaption(engine::Node* button, engine::Color3B colour)
{
    if (engine::Node* label = button ? button->getChildByTag(kShopLabelTag) : nullptr)
        label->setColor(colour);
}

} // namespace

const std::array<ShopLayer::Category, shop_layout::kCategoryCount>& ShopLayer::categories()
{
    // A category's place here is its index everywhere: in categoryButtons_, in selectedCategory_
    // and in the button positions. Reordering the rows therefore moves the buttons, and the first
    // row is also the fallback of categoryIndexOf.
    static constexpr std::array<Category, shop_layout::kCategoryCount> kCategories{{
        {"富豪", "A"},
        {"風水", "N"},
        {"求愛", "M"},
        {"話題", "C"},
        {"美食", "B"},
        {"心情", "U"},
    }};
    return kCategories;
}

// When the set-up fails the result is null, and the half-built layer is left to the autorelease
// pool.
ShopLayer* ShopLayer::create(ShopOpenType type, std::string sendID, std::string filter)
{
    auto* shop = engine::makeAutoreleased<ShopLayer>();
    return shop->initWithShop(type, std::move(sendID), std::move(filter)) ? shop : nullptr;
}

// An explicit filter wins. With kAnyFilter the open type decides: type 1 or 2 starts on
// kTableFilter, and only the lobby (0) uses openTag.
std::string ShopLayer::startingFilter(std::string_view filter, ShopOpenType type, std::string_view openTag)
{
    if (filter != kAnyFilter) return std::string(filter);
    return std::string(type != shop_open_type::kLobby ? std::string_view(kTableFilter) : openTag);
}

// The index of the first category with this filter: "M" gives 2. An unknown filter gives 0, so the
// result can go straight to selectCategory.
int ShopLayer::categoryIndexOf(std::string_view filter)
{
    for (std::size_t i = 0; i < categories().size(); ++i) {
        if (filter == categories()[i].filter) return static_cast<int>(i);
    }
    return 0;
}

bool ShopLayer::initWithShop(ShopOpenType type, std::string sendID, std::string filter)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The layer is the dark background; its opacity does not cascade, so it fades alone.
    if (!initWithColor(kDim, visible.width, visible.height)) return false;
    openType_ = type;
    sendID_ = std::move(sendID);
    openFilter_ = std::move(filter);
    // The shop's own pictures; the cells and the buy dialog use them too.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kShopSheet, kShopSheetTexture);

    body_ = engine::Node::create();
    body_->setContentSize(shop_layout::kBodySize);
    // With the anchor in the middle, the body sits centred in the visible area and scales about
    // its own centre.
    body_->setAnchorPoint(engine::Point{0.5, 0.5});
    body_->setPosition(engine::Point{visible.width / 2, visible.height / 2});
    addChild(body_, 0, static_cast<int>(shop_layout::ShopChild::Body));
    layOutBody();

    // The tab goes before the category: selectTab creates a list on first use, while
    // selectCategory can pass its filter only to a mall list that already exists.
    selectTab(0);
    selectCategory(categoryIndexOf(startingFilter(openFilter_, openType_, shop_screen_data::shopOpenTag())));

    // The body grows once the shop is shown (onEnter).
    body_->setScale(0);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Both callbacks capture this, so the registrations are held in members and must not outlive
    // the layer.
    shopBuy_ = engine::ObserverRegistration(this, notification_names::NotifyShopBuy,
                                            [this](engine::RefCounted* object) { onShopBuy(object); });
    shopBuyClose_ =
        engine::ObserverRegistration(this, notification_names::NotifyShopBuyClose,
                                     [this](engine::RefCounted* object) { onShopBuyClose(object); });
    return true;
}

// Fills the body from back to front: frame 0, list area 1, the lists 2 (added later by
// scrollLayerFor), tabs, categories and separators 4, badge 5, close button 6. A picture the pack
// lacks is left out and the rest is still laid out.
void ShopLayer::layOutBody()
{
    const engine::Size size = shop_layout::kBodySize;
    if (engine::Node* frame = stretched(kShopBodyFrame, size)) {
        frame->setPosition(engine::Point{size.width / 2, size.height / 2});
        body_->addChild(frame, 0, bodyTagOf(BodyChild::Frame));
    }
    const engine::Rect area = shop_layout::kListArea;
    if (engine::Node* list = stretched(kShopListFrame, area.size)) {
        list->setPosition(engine::Point{area.midX(), area.midY()});
        body_->addChild(list, 1, bodyTagOf(BodyChild::ListArea));
    }
    layOutTabs();
    layOutCategories();

    closeButton_ = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(kShopCloseOn),
                                                  engine::Sprite::createWithSpriteFrameName(kShopCloseDown),
                                                  [this](engine::MenuItem*) { closeButtonClicked(); });
    if (closeButton_) {
        closeButton_->setPosition(shop_layout::closeCentre());
        closeMenu_ = engine::Menu::createWithItem(closeButton_);
        // With the menu at the body's origin, the button's position reads directly as body
        // coordinates; the tab and category menus do the same.
        closeMenu_->setPosition(engine::Point{});
        closeMenu_->setTouchPriority(kButtonTouchPriority);
        body_->addChild(closeMenu_, 6, bodyTagOf(BodyChild::CloseMenu));
    }
}

// Each button's callback holds its own copy of the tab number, so a tap leads to selectTab with
// that number.
void ShopLayer::layOutTabs()
{
    std::vector<engine::MenuItem*> items;
    for (int tab = 0; tab < shop_layout::kTabCount; ++tab) {
        engine::MenuItemSprite* button =
            engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(kShopTabOff),
                                           engine::Sprite::createWithSpriteFrameName(kShopTabOn),
                                           [this, tab](engine::MenuItem*) { selectTab(tab); });
        // A button that could not be made is left out of the menu. The others keep their numbers,
        // because tabs_ is filled by tab and not by place in items; later code therefore checks
        // each slot for null.
        if (!button) continue;
        addCaption(button, LocalizedStringFromTable(kShopTabs[tab].label, kShopTabs[tab].table),
                   shop_layout::kTabFontSize, button->getContentSize());
        button->setPosition(shop_layout::tabCentre(tab));
        tabs_[tab] = button;
        items.push_back(button);
    }
    tabMenu_ = engine::Menu::createWithArray(items);
    tabMenu_->setPosition(engine::Point{});
    tabMenu_->setTouchPriority(kButtonTouchPriority);
    body_->addChild(tabMenu_, 4, bodyTagOf(BodyChild::Tabs));
}

void ShopLayer::layOutCategories()
{
    std::vector<engine::MenuItem*> items;
    const int last = shop_layout::kCategoryCount - 1;
    for (int button = 0; button <= last; ++button) {
        // The two ends of the row have their own pictures and all buttons between them share one.
        const char* frame = button == 0      ? kShopFirstCategory
                            : button == last ? kShopLastCategory
                                             : kShopMiddleCategory;
        // The normal and the selected state each need a picture of their own, since a node can
        // have only one parent.
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            stretched(frame, shop_layout::kCategorySize), stretched(frame, shop_layout::kCategorySize),
            [this, button](engine::MenuItem*) { selectCategory(button); });
        if (!item) continue;
        addCaption(item, LocalizedStringFromTable(categories()[button].label, kShopLabelTable),
                   shop_layout::kCategoryFontSize, shop_layout::kCategorySize);
        item->setPosition(shop_layout::categoryCentre(button));
        categoryButtons_[button] = item;
        items.push_back(item);
    }
    categoryMenu_ = engine::Menu::createWithArray(items);
    categoryMenu_->setPosition(engine::Point{});
    categoryMenu_->setTouchPriority(kButtonTouchPriority);
    body_->addChild(categoryMenu_, 4, bodyTagOf(BodyChild::Categories));

    separators_ = engine::Node::create();
    // One separator follows each button except the last: six categories give five.
    for (int button = 0; button < last; ++button) {
        if (engine::Node* line = stretched(kShopSeparator, shop_layout::kSeparatorSize)) {
            line->setPosition(shop_layout::separatorCentre(button));
            separators_->addChild(line);
        }
    }
    body_->addChild(separators_, 4, bodyTagOf(BodyChild::Separators));

    // The badge gets no position here; selectCategory moves it to the chosen button.
    badge_ = BadgeNode::create();
    if (badge_) {
        badge_->setString(kShopBadgeText);
        body_->addChild(badge_, 5, bodyTagOf(BodyChild::Badge));
    }
}

// Null means that the tab is out of range or its list has not been created yet; selectTab relies
// on the second case to recognise a first use.
ShopScrollLayer* ShopLayer::getScrollLayer(int tab) const
{
    if (tab < 0 || tab >= shop_layout::kTabCount) return nullptr;
    return dynamic_cast<ShopScrollLayer*>(body_->getChildByTag(bodyTagOf(BodyChild::ScrollLayers) + tab));
}

engine::MenuItemSprite* ShopLayer::getTabButton(int tab) const
{
    return tab >= 0 && tab < shop_layout::kTabCount ? tabs_[tab] : nullptr;
}

engine::MenuItemSprite* ShopLayer::getCategoryButton(int button) const
{
    return button >= 0 && button < shop_layout::kCategoryCount ? categoryButtons_[button] : nullptr;
}

// Lists are created on first use and then kept as children of the body. A new one is placed in the
// body before it sends its first request; an existing one is returned without asking again, which
// leaves that decision to selectTab.
ShopScrollLayer* ShopLayer::scrollLayerFor(int tab)
{
    if (ShopScrollLayer* layer = getScrollLayer(tab)) return layer;
    ShopScrollLayer* layer = ShopScrollLayer::create(tab);
    if (!layer) return nullptr;
    layer->setPosition(shop_layout::kPageView.origin);
    body_->addChild(layer, 2, bodyTagOf(BodyChild::ScrollLayers) + tab);
    layer->sendSocketCommand();
    return layer;
}

// Marks the tab, hides every list, then shows the chosen one, creating it if needed. Hidden lists
// stay in the body, so going back to a tab finds the same list. Out-of-range numbers and calls
// during closing are ignored.
void ShopLayer::selectTab(int tab)
{
    if (tab < 0 || tab >= shop_layout::kTabCount || isClosing()) return;
    selectedTab_ = tab;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < shop_layout::kTabCount; ++i) {
        if (!tabs_[i]) continue;
        // The normal picture itself is swapped, so the chosen tab stays lit after the finger
        // lifts.
        tabs_[i]->setNormalSpriteFrame(frames->spriteFrameByName(i == tab ? kShopTabOn : kShopTabOff));
        colourCaption(tabs_[i], i == tab ? kShopChosenText : kShopPlainText);
    }
    for (int i = 0; i < shop_layout::kTabCount; ++i) {
        if (ShopScrollLayer* layer = getScrollLayer(i)) layer->setVisible(false);
    }
    // Categories, separators and badge belong to the mall list alone, so they are shown and hidden
    // together with it.
    const bool mall = tab == ShopScrollLayer::kMall;
    categoryMenu_->setVisible(mall);
    separators_->setVisible(mall);
    if (badge_) badge_->setVisible(mall);

    // Must be read before scrollLayerFor creates the list; afterwards a new list would look like
    // an old one and send its request twice.
    const bool firstUse = getScrollLayer(tab) == nullptr;
    ShopScrollLayer* layer = scrollLayerFor(tab);
    if (!layer) return;
    layer->setVisible(true);
    // A new list has just asked; a list shown again asks anew, except the mall's.
    if (!firstUse && !mall) layer->sendSocketCommand();
}

// Marks one category as chosen, moves the badge to it and passes its filter to the mall list. It
// serves both taps and the starting category, and ignores out-of-range numbers and calls during
// closing.
void ShopLayer::selectCategory(int button)
{
    if (button < 0 || button >= shop_layout::kCategoryCount || isClosing()) return;
    selectedCategory_ = button;
    for (int i = 0; i < shop_layout::kCategoryCount; ++i) {
        engine::MenuItemSprite* item = categoryButtons_[i];
        if (!item) continue;
        const bool chosen = i == button;
        if (chosen) {
            item->selected();
        } else {
            item->unselected();
        }
        // White leaves the picture as drawn, while 150 of 255 dims the others to about 59 percent.
        if (engine::Node* face = item->getNormalImage())
            face->setColor(chosen ? kShopChosenFace : kShopPlainFace);
        colourCaption(item, chosen ? kShopChosenText : kShopPlainText);
    }
    if (badge_ && categoryButtons_[button]) {
        const engine::Point centre = shop_layout::categoryCentre(button);
        // Worked from the button's centre: a category 60 wide and 30 high would put the badge 27
        // to the right and 12 up.
        badge_->setPosition(
            engine::Point{centre.x + shop_layout::kCategorySize.width / 2 - kShopBadgeInset,
                          centre.y + shop_layout::kCategorySize.height / 2 - kShopBadgeInset});
    }
    if (ShopScrollLayer* mall = getScrollLayer(ShopScrollLayer::kMall))
        mall->setShopItemFilter(categories()[button].filter);
}

// The cast yields null for a missing object or one that is not a shop item, and such a
// notification is ignored.
void ShopLayer::onShopBuy(engine::RefCounted* object)
{
    auto* item = dynamic_cast<ShopItemParam*>(object);
    // One buy dialog at a time.
    if (!item || isClosing() || getChildByTag(kBuyDialogZ)) return;
    constexpr ShopType kExtendable = 1;
    // An extendable item overrides the shop's own open type: even in a shop opened with type 1 the
    // dialog gets 3, and with it a single action button. Other items pass on openType_ unchanged.
    const ShopOpenType type = item->getType() == kExtendable ? shop_open_type::kExtension : openType_;
    ShopDialogLayer* dialog = ShopDialogLayer::create(ShopDialogParam::create(item, sendID_, type));
    if (!dialog) return;
    // The same constant is both z-order and tag; the check above finds an open dialog by that tag,
    // so the two uses must stay in step.
    addChild(dialog, kBuyDialogZ, kBuyDialogZ);
    // Comes only after the dialog exists. Were it done earlier, a failed create would leave the
    // shop without working buttons, as onShopBuyClose is what turns them on again.
    setPartsTouchEnabled(false);
}

void ShopLayer::onShopBuyClose(engine::RefCounted* /*object*/)
{
    // Turned on before the possible close, because closeButtonClicked turns the parts off again;
    // in the other order a closing shop would react to taps.
    setPartsTouchEnabled(true);
    if (isAtTable()) closeButtonClicked();
}

// Switches the menus and the lists together. Lists not created yet are skipped, and none can be
// added by a tap meanwhile, since the tab menu is off too.
void ShopLayer::setPartsTouchEnabled(bool enabled)
{
    for (engine::Menu* menu : {tabMenu_, categoryMenu_, closeMenu_}) {
        if (menu) menu->setTouchEnabled(enabled);
    }
    for (int tab = 0; tab < shop_layout::kTabCount; ++tab) {
        if (ShopScrollLayer* layer = getScrollLayer(tab)) layer->setTouchEnabled(enabled);
    }
}

// Reached from the close button and, at the table, from onShopBuyClose. When beginClose refuses,
// the touch state stays as it is; otherwise the parts stop taking touches while the shop closes.
void ShopLayer::closeButtonClicked()
{
    if (!beginClose()) return;
    setPartsTouchEnabled(false);
}
