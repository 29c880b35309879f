// The buy dialog: its layout, its captions and the one purchase attempt it makes.
#include "shop/ShopDialogLayer.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/ShopMessageParam.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "shop/ShopBigNode.h"
#include "shop/ShopCommands.h"
#include "shop/ShopPurchase.h"
#include "table/PlayersLayer.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/TextUtility.h"

#include <limits>

namespace {

constexpr const char* kBuyDialogFrame = "bg_slim.png";
constexpr const char* kBuyDialogLight = "bg_light.png";
constexpr const char* kBuyDialogItemPanel = "bg_white_02.png";
constexpr const char* kBuyDialogChip = "common_chip.png";
constexpr const char* kBuyDialogButtonOn = "btn_style_01_on.png";
constexpr const char* kBuyDialogButtonDown = "btn_style_01_down.png";
constexpr const char* kBuyDialogCloseOn = "btn_close_on.png";
constexpr const char* kBuyDialogCloseDown = "btn_close_down.png";

// This and the next constant are keys looked up in the string table named below;
// buyDialogCaption() adds the amount to the translated word.
constexpr const char* kBuyDialogWholeTable = "送全桌";
constexpr const char* kBuyDialogBuyNow = "立刻買";
constexpr const char* kBuyDialogCaptionTable = "commonString";
constexpr const char* kBuyDialogShortage = "金額不足";
constexpr const char* kBuyDialogShortageTable = "gameString";
/// The lobby dialog kinds of a shortage: an offer to convert the points, or the cost and the way to top up.
constexpr LobbyDialogType kBuyDialogConvertPointsKind = 10;
constexpr LobbyDialogType kBuyDialogTopUpKind = 9;

/// The light lies this far inside the frame on every side.
constexpr double kBuyDialogInset = 6;
/// The money line runs along the top, under the frame's edge.
constexpr double kBuyDialogMoneyDrop = 22;
constexpr double kBuyDialogMoneyLeft = 24;
constexpr double kBuyDialogMoneyGap = 6;
constexpr double kBuyDialogMoneyFontSize = 14;
/// The item sits on its white panel between the money line and the buttons.
constexpr engine::Size kBuyDialogItemPanelSize{200, 160};
constexpr double kBuyDialogItemPanelRise = 128;
constexpr double kBuyDialogButtonRise = 30;
constexpr double kBuyDialogButtonSpacing = 120;
constexpr double kBuyDialogButtonFontSize = 13;
/// The caption label inside each face of a button.
constexpr int kBuyDialogCaptionTag = 1;
constexpr engine::Color3B kBuyDialogMoneyColor{255, 226, 120};
constexpr engine::Color3B kBuyDialogPressedTint{200, 200, 200};
constexpr engine::Color3B kBuyDialogDisabledTint{120, 120, 120};

enum class BuyDialogFace { Normal, Pressed, Disabled };

// Builds one state of a button as a holder of fixed size with a picture and a centred caption.
// Normal and disabled share a picture and differ by tint, while pressed has its own. If the
// picture is missing the caption still shows, and the holder's size stays the same.
engine::Node* buyDialogButtonFace(const std::string& caption, BuyDialogFace face)
{
    const engine::Size size = ShopDialogLayer::kButtonSize;
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(size);
    if (engine::Scale9Sprite* picture = engine::Scale9Sprite::createWithSpriteFrameName(
            face == BuyDialogFace::Pressed ? kBuyDialogButtonDown : kBuyDialogButtonOn)) {
        picture->setPreferredSize(size);
        picture->setPosition(engine::Point{size.width / 2, size.height / 2});
        if (face == BuyDialogFace::Disabled) picture->setColor(kBuyDialogDisabledTint);
        holder->addChild(picture);
    }
    engine::Label* label =
        engine::Label::create(caption, TextUtility::getDefaultFontname(true), kBuyDialogButtonFontSize, size,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setPosition(engine::Point{size.width / 2, size.height / 2});
    if (face == BuyDialogFace::Pressed) label->setColor(kBuyDialogPressedTint);
    if (face == BuyDialogFace::Disabled) label->setColor(kBuyDialogDisabledTint);
    // The tag is how setBuyDialogCaption() finds the label again, and z 1 keeps the text above the
    // picture.
    holder->addChild(label, 1, kBuyDialogCaptionTag);
    return holder;
}

void setBuyDialogCaption(engine::MenuItemSprite* button, const std::string& caption)
{
    if (!button) return;
    // Each state has its own label, so the text is written to all three; otherwise the button
    // would show an old caption as soon as it was pressed or disabled.
    for (engine::Node* face :
         {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
        if (!face) continue;
        if (auto* label = dynamic_cast<engine::Label*>(face->getChildByTag(kBuyDialogCaptionTag)))
            label->setString(caption);
    }
}

/// "%s %s": the button's word and the amount, or the word alone when there is no amount to show.
std::string buyDialogCaption(const char* word, std::optional<std::int64_t> amount)
{
    const std::string text = LocalizedStringFromTable(word, kBuyDialogCaptionTable);
    // No amount leaves just the word, without a trailing blank.
    if (!amount) return text;
    return TextUtility::stringWithFormat("%s %s", text.c_str(),
                                         MoneyUtility::getCurrencyString(*amount).c_str());
}

// Null until the data and the profile exist; the callers then go on with an empty account, zero
// money or no points.
ProfileParam* buyDialogProfile()
{
    if (!GameGlobal::dataModal || !GameGlobal::dataModal->profileData()) return nullptr;
    return GameGlobal::dataModal->profileData()->getProfileParam();
}

bool buyDialogAtTable()
{
    // Asks for an existing director only, so this question does not create one.
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    return scene && scene->getTag() == scene_tag::kGame;
}

int buyDialogSeatsTaken()
{
    const PlayersLayer* seats = PlayersLayer::playersLayer();
    // Without a seats layer the count is 0, which keeps the whole-table button disabled.
    return seats ? seats->getAllPlayersCount() : 0;
}

void buyDialogPost(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

} // namespace

ShopDialogLayer* ShopDialogLayer::create(ShopDialogParam* param)
{
    auto* dialog = engine::makeAutoreleased<ShopDialogLayer>();
    return dialog->initWithParam(param) ? dialog : nullptr;
}

bool ShopDialogLayer::initWithParam(ShopDialogParam* param)
{
    // The one check for a missing item: refreshButtons(), costOf() and buy() dereference it later
    // without asking again.
    if (!param || !param->getShopParam()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The layer is the dark background; its opacity does not cascade, so it fades alone.
    if (!initWithColor(kDim, visible.width, visible.height)) return false;
    param_ = param;
    // Decided once for the life of the dialog; refreshButtons() and buy() both go by this stored
    // answer.
    purchasable_ = shop_purchase::isPurchasable(*param->getShopParam());

    body_ = engine::Node::create();
    body_->setContentSize(kBodySize);
    body_->setAnchorPoint(engine::Point{0.5, 0.5});
    body_->setPosition(engine::Point{visible.width / 2, visible.height / 2});
    addChild(body_, 0, static_cast<int>(Child::Body));
    layOutBody();
    // The buttons are made with empty captions, so refreshButtons() has to follow to fill in the
    // words and amounts and to set which ones are enabled.
    layOutButtons();
    refreshButtons();

    // Registered after the label and the buttons are made, so a notification finds something to
    // update.
    refreshMoney_ =
        engine::ObserverRegistration(this, notification_names::NotifyRefreshMoney,
                                     [this](engine::RefCounted* object) { notifyRefreshMoney(object); });
    updateShopPeople_ =
        engine::ObserverRegistration(this, notification_names::NotifyUpdateShopPeople,
                                     [this](engine::RefCounted* object) { notifyUpdateShopPeople(object); });

    // The body grows once the dialog is shown (onEnter).
    body_->setScale(0);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void ShopDialogLayer::layOutBody()
{
    const double width = kBodySize.width;
    const double height = kBodySize.height;
    const engine::Point centre{width / 2, height / 2};

    if (engine::Scale9Sprite* frame = engine::Scale9Sprite::createWithSpriteFrameName(kBuyDialogFrame)) {
        frame->setPreferredSize(kBodySize);
        frame->setPosition(centre);
        body_->addChild(frame, 0);
    }
    if (engine::Scale9Sprite* light = engine::Scale9Sprite::createWithSpriteFrameName(kBuyDialogLight)) {
        // The inset counts on both sides, so the light is 12 smaller than the body in each
        // direction.
        light->setPreferredSize(engine::Size{width - 2 * kBuyDialogInset, height - 2 * kBuyDialogInset});
        light->setPosition(centre);
        body_->addChild(light, 1, static_cast<int>(Child::Light));
    }
    // Shared by the panel and the item, so the item stays in the middle of its panel.
    const engine::Point itemCentre{width / 2, kBuyDialogItemPanelRise};
    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::createWithSpriteFrameName(kBuyDialogItemPanel)) {
        panel->setPreferredSize(kBuyDialogItemPanelSize);
        panel->setPosition(itemCentre);
        body_->addChild(panel, 2, static_cast<int>(Child::ItemPanel));
    }

    // The money line: the chip, then the amount.
    const double moneyY = height - kBuyDialogMoneyDrop;
    // Where the amount starts. A chip 20 wide moves it to 24 + 20 + 6 = 50; without a chip it
    // stays at 24.
    double textLeft = kBuyDialogMoneyLeft;
    if (engine::Sprite* chip = engine::Sprite::createWithSpriteFrameName(kBuyDialogChip)) {
        const engine::Size size = chip->getContentSize();
        chip->setPosition(engine::Point{kBuyDialogMoneyLeft + size.width / 2, moneyY});
        body_->addChild(chip, 3, static_cast<int>(Child::MoneyIcon));
        textLeft += size.width + kBuyDialogMoneyGap;
    }
    moneyLabel_ = engine::Label::create("", TextUtility::getDefaultFontname(true), kBuyDialogMoneyFontSize);
    // Anchored at its left edge, so a longer amount grows to the right and does not run into the
    // chip.
    moneyLabel_->setAnchorPoint(engine::Point{0, 0.5});
    moneyLabel_->setPosition(engine::Point{textLeft, moneyY});
    moneyLabel_->setColor(kBuyDialogMoneyColor);
    body_->addChild(moneyLabel_, 3, static_cast<int>(Child::MoneyLabel));
    // The notification handler also writes the first amount; it ignores its argument, so null will
    // do.
    notifyRefreshMoney(nullptr);

    itemNode_ = ShopBigNode::create(param_->getShopParam());
    // When the item node cannot be built, the dialog still opens with an empty panel.
    if (itemNode_) {
        itemNode_->setPosition(itemCentre);
        body_->addChild(itemNode_, 4, static_cast<int>(Child::Item));
    }

    engine::Sprite* closeOn = engine::Sprite::createWithSpriteFrameName(kBuyDialogCloseOn);
    engine::Sprite* closeDown = engine::Sprite::createWithSpriteFrameName(kBuyDialogCloseDown);
    closeButton_ = engine::MenuItemSprite::create(closeOn, closeDown,
                                                  [this](engine::MenuItem*) { closeButtonClicked(); });
    if (closeButton_) {
        // On the frame's top-right corner, half outside it.
        closeButton_->setPosition(engine::Point{width - kBuyDialogInset, height - kBuyDialogInset});
        engine::Menu* closeMenu = engine::Menu::createWithItem(closeButton_);
        // With the menu at the body's origin, the button's position counts from the body's
        // bottom-left corner.
        closeMenu->setPosition(engine::Point{});
        closeMenu->setTouchPriority(kButtonTouchPriority);
        body_->addChild(closeMenu, 6, static_cast<int>(Child::CloseMenu));
    }
}

void ShopDialogLayer::layOutButtons()
{
    const double width = kBodySize.width;
    std::vector<engine::MenuItem*> items;
    // With a single button, wholeTableButton_ stays null, and refreshButtons(), stopReacting() and
    // the click handler test for that.
    if (shop_purchase::hasOneButton(param_->getShopOpenType())) {
        buyButton_ =
            makeButton(engine::Point{width / 2, kBuyDialogButtonRise}, &ShopDialogLayer::buyButtonClicked);
    } else {
        // The two buttons sit 60 to either side of the middle: in a body 300 wide they are centred
        // at 90 and 210.
        wholeTableButton_ =
            makeButton(engine::Point{width / 2 - kBuyDialogButtonSpacing / 2, kBuyDialogButtonRise},
                       &ShopDialogLayer::wholeTableButtonClicked);
        buyButton_ = makeButton(engine::Point{width / 2 + kBuyDialogButtonSpacing / 2, kBuyDialogButtonRise},
                                &ShopDialogLayer::buyButtonClicked);
        items.push_back(wholeTableButton_);
    }
    items.push_back(buyButton_);
    buttons_ = engine::Menu::createWithArray(items);
    buttons_->setPosition(engine::Point{});
    buttons_->setTouchPriority(kButtonTouchPriority);
    body_->addChild(buttons_, 5, static_cast<int>(Child::Buttons));
}

// The click handler comes in as a member pointer, so both purchase buttons share this code. The
// three faces are built separately because a node can have only one parent.
engine::MenuItemSprite* ShopDialogLayer::makeButton(engine::Point position, void (ShopDialogLayer::*click)())
{
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        buyDialogButtonFace("", BuyDialogFace::Normal), buyDialogButtonFace("", BuyDialogFace::Pressed),
        buyDialogButtonFace("", BuyDialogFace::Disabled),
        [this, click](engine::MenuItem*) { (this->*click)(); });
    button->setPosition(position);
    return button;
}

// Brings captions and enabled states up to date, first during init and then whenever the people at
// the table change.
void ShopDialogLayer::refreshButtons()
{
    const ShopItemParam& item = *param_->getShopParam();
    const std::int64_t price = shop_purchase::priceOf(item);
    setBuyDialogCaption(buyButton_, buyDialogCaption(kBuyDialogBuyNow, price));
    // The closing_ test matters when people come or go during the closing animation: without it
    // this call would enable the buttons that stopReacting() has just disabled.
    if (buyButton_) buyButton_->setEnabled(purchasable_ && !closing_);
    if (!wholeTableButton_) return;
    // Counted afresh on each call, and used for both the amount shown and the enabled state, so
    // the two agree.
    const int seats = buyDialogSeatsTaken();
    setBuyDialogCaption(wholeTableButton_,
                        buyDialogCaption(kBuyDialogWholeTable, shop_purchase::wholeTableCost(price, seats)));
    // With nobody seated there is no one to send to, so the button stays off even for a
    // purchasable item.
    wholeTableButton_->setEnabled(purchasable_ && !closing_ && seats > 0);
}

std::optional<std::int64_t> ShopDialogLayer::costOf(Purchase purchase) const
{
    const std::int64_t price = shop_purchase::priceOf(*param_->getShopParam());
    // A negative price means there is no cost at all, not a cheap item; buy() treats the empty
    // result as a shortage.
    if (price < 0) return std::nullopt;
    if (purchase == Purchase::Single) return price;
    return shop_purchase::wholeTableCost(price, buyDialogSeatsTaken());
}

void ShopDialogLayer::buyButtonClicked()
{
    buy(Purchase::Single);
}

void ShopDialogLayer::wholeTableButtonClicked()
{
    if (wholeTableButton_) buy(Purchase::WholeTable);
}

void ShopDialogLayer::closeButtonClicked()
{
    // A second tap must not restart the closing animation from the beginning.
    if (closing_) return;
    close();
}

// Makes the purchase in a fixed order: block further input, send one command or report the
// shortage, announce the end of the purchase, then start the closing animation. It does not wait
// for an answer from the server.
void ShopDialogLayer::buy(Purchase purchase)
{
    if (closing_ || !purchasable_) return;
    // What the steps post may remove the dialog; it stays alive to the end of this call.
    engine::RefPtr<ShopDialogLayer> keep(this);
    // The one attempt of this dialog: nothing reacts any more, a second tap in this frame included.
    stopReacting();

    const ShopItemParam& item = *param_->getShopParam();
    const ProfileParam* profile = buyDialogProfile();
    // Compared with the recipients below to tell a purchase for oneself from a gift.
    const std::string ownAccount = profile ? profile->getAccount() : "";
    // An extension names the item the user already has by its backpack id, not a mall id. The
    // money test and the recipients below concern the other types only.
    if (item.getType() == shop_purchase::kExtendableType) {
        shop_commands::buyExtendLivetime(item.getBackpackId());
    } else {
        const std::optional<std::int64_t> cost = costOf(purchase);
        const std::int64_t money = profile ? profile->getCMoney() : 0;
        // The cost is checked for existence before it is read. An exact match is enough: with a
        // cost of 500, money of 500 buys and 499 reports a shortage.
        if (cost && money >= *cost) {
            // The one-button form buys for the user and ignores the send id.
            if (shop_purchase::hasOneButton(param_->getShopOpenType())) {
                shop_commands::buyMallItem(item.getMallId());
            } else {
                std::vector<std::string> recipients;
                // The whole table means the accounts taken from the seats now; a single purchase
                // goes to the one account carried by the parameter.
                if (purchase == Purchase::WholeTable)
                    recipients = shop_purchase::tableAccounts(PlayersLayer::playersLayer());
                else
                    recipients = {param_->getSendID()};
                // When the user is the only recipient, for example alone at the table, this is an
                // ordinary purchase. A list with the user and others is still sent as a gift.
                if (recipients == std::vector<std::string>{ownAccount})
                    shop_commands::buyMallItem(item.getMallId());
                else
                    shop_commands::sendGift(recipients, item.getMallId());
            }
        } else {
            // A missing cost is passed as the largest 64-bit number; the amount is shown only by
            // the top-up dialog.
            reportShortage(cost.value_or(std::numeric_limits<std::int64_t>::max()));
        }
    }
    // Posted after a sent command and after a shortage alike, so it says that the attempt is over,
    // not that it succeeded.
    buyDialogPost(notification_names::NotifyShopBuyClose);
    close();
}

// Picks one of three messages: a short notice at the table, otherwise an offer to convert points
// when the user has some, otherwise the top-up dialog with the cost.
void ShopDialogLayer::reportShortage(std::int64_t cost) const
{
    if (buyDialogAtTable()) {
        buyDialogPost(notification_names::NotifyBuyShopDone,
                      ShopMessageParam::create(
                          0, LocalizedStringFromTable(kBuyDialogShortage, kBuyDialogShortageTable)));
        return;
    }
    const ProfileParam* profile = buyDialogProfile();
    // One point is enough for the conversion offer, whatever the cost; zero points or no profile
    // lead to the top-up dialog.
    if (profile && profile->getMvPoint() > 0) {
        buyDialogPost(notification_names::NotifyShowLobbyDialog,
                      LobbyDialogParam::create(kBuyDialogConvertPointsKind, ""));
    } else {
        buyDialogPost(
            notification_names::NotifyShowLobbyDialog,
            LobbyDialogParam::create(kBuyDialogTopUpKind, MoneyUtility::getCurrencyString(cost).c_str()));
    }
}

void ShopDialogLayer::stopReacting()
{
    // The flag does more than the disabled buttons: buy() and closeButtonClicked() return on it,
    // and refreshButtons() keeps the buttons off. A purchase comes through here twice, from buy()
    // and from close(), and the second pass changes nothing.
    closing_ = true;
    if (buyButton_) buyButton_->setEnabled(false);
    if (wholeTableButton_) wholeTableButton_->setEnabled(false);
    if (closeButton_) closeButton_->setEnabled(false);
}

void ShopDialogLayer::close()
{
    stopReacting();
    // The growing animation from onEnter() may still be running and would work against the
    // shrinking one.
    body_->stopAllActions();
    // The layer's fade does not reach the body, so the body shrinks away over the same time.
    body_->runAction(engine::ScaleTo::create(kCloseSeconds, 0));
    stopAllActions();
    // Removal is the last step of the sequence, so the dialog stays in place and keeps taking
    // touches until the fade has finished.
    runAction(
        engine::Sequence::create(engine::FadeTo::create(kCloseSeconds, 0), engine::RemoveSelf::create()));
}

void ShopDialogLayer::notifyRefreshMoney(engine::RefCounted* /*object*/)
{
    // The amount is read from the profile each time, not from the notification; without a profile
    // it shows as 0.
    const ProfileParam* profile = buyDialogProfile();
    if (moneyLabel_)
        moneyLabel_->setString(MoneyUtility::getCurrencyString(profile ? profile->getCMoney() : 0));
}

void ShopDialogLayer::notifyUpdateShopPeople(engine::RefCounted* /*object*/)
{
    // A change of people alters the whole-table amount and may turn its button on or off.
    refreshButtons();
}

void ShopDialogLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // The layer can enter more than once; the opening animation plays only the first time, and a
    // closing dialog must not grow again.
    if (scaledIn_ || closing_) return;
    scaledIn_ = true;
    // The easing takes the body slightly past full size before it settles at 1, starting from the
    // 0 set in initWithParam().
    body_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kScaleInSeconds, 1)));
}

bool ShopDialogLayer::ccTouchBegan(engine::Touch* /*touch*/)
{
    // Every touch the buttons leave stays with the dialog, also while it closes.
    return isVisibleInHierarchy();
}
