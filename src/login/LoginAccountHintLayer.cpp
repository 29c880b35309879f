/*
 * Builds a modal question from an account and its caption, and turns a confirmed answer into a
 * notification. initWithAccount() lays out the panel, text and buttons; entering the scene then
 * claims the back key. confirm() and cancel() both pass through close(), which marks the dialog as
 * closing, logs the choice, gives up the back key and starts the fade that ends in removal.
 * closing_ lets just the first answer count, and backKeyClaimed_ pairs a claim with one release.
 */
#include "login/LoginAccountHintLayer.h"

#include "core/LayerPushScene.h"
#include "core/NotificationNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/services/Analytics.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "toolkit/LocalizedString.h"

namespace {

constexpr const char* kHintStrings = "loginString";
constexpr engine::Size kHintPanelSize{280, 150};
constexpr double kHintButtonSpacing = 110;
constexpr double kHintButtonDrop = 45;
constexpr double kHintTextFontSize = 12;
constexpr double kHintButtonFontSize = 12;
constexpr engine::Color3B kHintTextColor{60, 40, 20};

engine::MenuItemSprite* hintButton(const char* word, engine::MenuItemCallback callback)
{
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("BT_send_01.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("BT_send_02.png");
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, pressed, std::move(callback));
    // The caller treats a null button as a failed build, so a dialog without both answers is not
    // shown.
    if (!button) return nullptr;
    engine::Label* label = engine::Label::create(LocalizedStringFromTable(word, "commonString"), "Helvetica",
                                                 kHintButtonFontSize);
    const engine::Size size = button->getContentSize();
    // Half the button's own size puts the word in the middle of its face.
    label->setPosition(engine::Point{size.width / 2, size.height / 2});
    button->addChild(label);
    return button;
}

} // namespace

LoginAccountHintLayer* LoginAccountHintLayer::create(const std::string& account, const std::string& caption)
{
    auto* layer = engine::makeAutoreleased<LoginAccountHintLayer>();
    return layer->initWithAccount(account, caption) ? layer : nullptr;
}

bool LoginAccountHintLayer::initWithAccount(const std::string& account, const std::string& caption)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(kDim, visible.width, visible.height)) return false;
    account_ = account;
    // For account "amy" and caption "Amy" the first line contains "amy (Amy)" and the second asks
    // the question.
    message_ = std::string(LocalizedStringFromTable("您曾使用", kHintStrings)) + " " + account + " (" +
               caption + ") " + LocalizedStringFromTable("玩Morvanta遊戲", kHintStrings) + "\n" +
               LocalizedStringFromTable("是否要以此帳號進入?", kHintStrings);

    const engine::Point centre{visible.width / 2, visible.height / 2};
    // The panel is decoration: without it the text and buttons are still placed, since they hang
    // on the layer itself.
    if (engine::Scale9Sprite* panel =
            engine::Scale9Sprite::createWithSpriteFrameName("common_bg_gamealert.png")) {
        panel->setPreferredSize(kHintPanelSize);
        panel->setPosition(centre);
        addChild(panel);
    }
    // The text box is 280 - 30 = 250 wide, which leaves 15 on either side of the panel.
    engine::Label* text = engine::Label::create(
        message_, "Helvetica", kHintTextFontSize, engine::Size{kHintPanelSize.width - 30, 70},
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text->setColor(kHintTextColor);
    text->setPosition(engine::Point{centre.x, centre.y + 20});
    addChild(text);

    cancelButton_ = hintButton("取消", [this](engine::MenuItem*) { cancel(); });
    confirmButton_ = hintButton("確認", [this](engine::MenuItem*) { confirm(); });
    if (!cancelButton_ || !confirmButton_) return false;
    // The buttons sit 110 / 2 = 55 to the left and right of the centre and 45 below it.
    cancelButton_->setPosition(engine::Point{centre.x - kHintButtonSpacing / 2, centre.y - kHintButtonDrop});
    confirmButton_->setPosition(engine::Point{centre.x + kHintButtonSpacing / 2, centre.y - kHintButtonDrop});
    engine::Menu* menu = engine::Menu::create(cancelButton_, confirmButton_);
    menu->setPosition(engine::Point{});
    // One step ahead of the layer, which swallows touches; otherwise it would take those meant for
    // the buttons.
    menu->setTouchPriority(kTouchPriority - 1);
    addChild(menu);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    engine::getAnalytics().logEvent("oldid");
    return true;
}

void LoginAccountHintLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // A second entry without an exit between must not claim the key twice.
    if (backKeyClaimed_) return;
    if (LayerPushScene* scene = LayerPushScene::getRunning()) {
        backKeyClaimed_ = true;
        scene->addBackKeyEnableLayer(this, true);
    }
}

void LoginAccountHintLayer::onExit()
{
    // close() may have given the key back already; the flag is then false and nothing is released
    // here.
    if (backKeyClaimed_) {
        backKeyClaimed_ = false;
        if (LayerPushScene* scene = LayerPushScene::getRunning()) scene->addBackKeyEnableLayer(this, false);
    }
    engine::LayerColor::onExit();
}

void LoginAccountHintLayer::confirm()
{
    if (closing_) return;
    // Closing comes first, so a listener that calls back into this dialog finds it closing and is
    // refused. The account is still there to post because removal waits for the fade.
    close("YES");
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyLoginAutoAccount,
                                                                engine::BoxedString::create(account_));
}

void LoginAccountHintLayer::cancel()
{
    if (closing_) return;
    close("NO");
}

void LoginAccountHintLayer::close(const char* choice)
{
    // Set before anything else, so another tap or back key during the fade does nothing.
    closing_ = true;
    engine::getAnalytics().logEvent("oldidchoice", {{"choice", choice}});
    // Released now instead of in onExit(), because the layer stays in the scene for the length of
    // the fade.
    if (backKeyClaimed_) {
        backKeyClaimed_ = false;
        if (LayerPushScene* scene = LayerPushScene::getRunning()) scene->addBackKeyEnableLayer(this, false);
    }
    // Lets the panel, text and buttons fade with the layer instead of staying opaque until it is
    // removed.
    setCascadeOpacityEnabled(true);
    runAction(
        engine::Sequence::create(engine::FadeOut::create(kFadeOutSeconds), engine::RemoveSelf::create()));
}
