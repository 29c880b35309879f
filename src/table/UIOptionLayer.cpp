// The option menu: its panel and items, the grow and shrink, the touches it takes and the three ways out.
#include "table/UIOptionLayer.h"

#include "core/NotificationNames.h"
#include "data/LobbyDialogParam.h"
#include "engine/actions/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "table/ChipsLayer.h"
#include "table/UILayer.h"
#include "toolkit/LocalizedString.h"

namespace {

namespace names = notification_names;

// Builds the table's drop-down option menu and runs its open and closed states. init places the
// children relative to the back button's point and leaves the menu hidden and disabled;
// openMainOption and closeMainOption then flip open_, replace the running action and scale the
// whole layer. The layer takes touches itself and passes them to the engine menu by hand, with
// tracking_ marking the one touch being followed. The stand, replace and back items end in
// actNowOrAsk, which only posts a notification: either the direct request or a dialog.
constexpr const char* kOptionFont = "Sans:Bold";
constexpr double kOptionFontSize = 14;
constexpr engine::Size kOptionItemSize{83, 25};
constexpr double kOptionItemPadding = 5;
constexpr std::uint8_t kOptionPressedOpacity = 180;
constexpr engine::Color3B kOptionDisabledGrey{150, 150, 150};
constexpr engine::Size kOptionPanelSize{97, 124};
constexpr std::uint8_t kOptionGlowOpacity = 200;
/// The menu's column and its separators, measured down from the top of the screen.
constexpr double kOptionColumnX = 56.5;
constexpr double kOptionColumnDrop = 66.5;
constexpr double kOptionSeparatorDrops[] = {35.5, 66.5, 97.5};
// Top left corner of the panel, as x and drop. With a panel 97 wide its middle is 8 + 48.5 = 56.5,
// which is kOptionColumnX.
constexpr engine::Point kOptionPanelCorner{8, 4};
/// Open: grow after the back button has shrunk (0.15 s). Close: shrink in 0.25 s.
constexpr double kOptionGrowDelay = 0.15;
constexpr double kOptionGrowSeconds = 0.25;
constexpr double kOptionShrinkSeconds = 0.25;

void postOption(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

/// An invisible button face of the item's size carrying its label.
engine::Node* optionFace(const char* text, engine::Color3B color, std::uint8_t opacity)
{
    engine::Node* face = engine::Node::create();
    face->setContentSize(kOptionItemSize);
    // The face draws nothing itself, so colour or opacity set on it shows only by cascading to the
    // label.
    face->setCascadeColorEnabled(true);
    face->setCascadeOpacityEnabled(true);
    engine::Label* label =
        engine::Label::create(text, kOptionFont, kOptionFontSize, kOptionItemSize,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setPosition(engine::Point{kOptionItemSize.width / 2, kOptionItemSize.height / 2});
    label->setColor(color);
    label->setOpacity(opacity);
    face->addChild(label);
    return face;
}

engine::MenuItemSprite* optionItem(const char* key, std::function<void()> handler)
{
    const char* text = LocalizedStringFromTable(key, "gameString");
    // Faces go in the order normal, pressed, disabled. Each is a separate node because a node can
    // have only one parent.
    return engine::MenuItemSprite::create(
        optionFace(text, engine::Color3B{255, 255, 255}, 255),
        optionFace(text, engine::Color3B{255, 255, 255}, kOptionPressedOpacity),
        optionFace(text, kOptionDisabledGrey, 255),
        [handler = std::move(handler)](engine::MenuItem*) { handler(); });
}

} // namespace

UIOptionLayer* UIOptionLayer::create()
{
    auto* layer = engine::makeAutoreleased<UIOptionLayer>();
    return layer->init() ? layer : nullptr;
}

bool UIOptionLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    const double height = engine::Director::getInstance()->getVisibleSize().height;
    const engine::Point pivot = UILayer::backButtonPoint();
    setPosition(pivot);
    // Scaling works around the anchor, here the layer's own origin, which stands on the back
    // button.
    setAnchorPoint(engine::Point{0, 0});
    // Children keep their screen places although the layer stands on the pivot.
    const auto place = [&](double x, double drop) {
        // With a height of 320 and a pivot of (20, 300), x 8 and drop 4 give (-12, 16), which
        // lands at (8, 316) on screen at full scale.
        return engine::Point{x - pivot.x, height - drop - pivot.y};
    };

    panel_ = engine::Scale9Sprite::createWithSpriteFrameName("bg_slim.png");
    if (panel_) {
        panel_->setPreferredSize(kOptionPanelSize);
        panel_->setAnchorPoint(engine::Point{0, 1});
        panel_->setPosition(place(kOptionPanelCorner.x, kOptionPanelCorner.y));
        addChild(panel_);
    }
    if (engine::Scale9Sprite* glow = engine::Scale9Sprite::createWithSpriteFrameName("bg_light.png")) {
        glow->setPreferredSize(kOptionPanelSize);
        glow->setAnchorPoint(engine::Point{0, 1});
        glow->setPosition(place(kOptionPanelCorner.x, kOptionPanelCorner.y));
        glow->setOpacity(kOptionGlowOpacity);
        addChild(glow);
    }
    for (double drop : kOptionSeparatorDrops) {
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("btn_function_line.png")) {
            line->setPosition(place(kOptionColumnX, drop));
            addChild(line);
        }
    }

    closeItem_ = optionItem("關閉選單", [this] { closeMainOption(); });
    standItem_ = optionItem("站起觀戰", [this] { menuStandDown(); });
    replaceItem_ = optionItem("更換牌桌", [this] { menuReplaceDown(); });
    backItem_ = optionItem("返回大廳", [this] { menuBackDown(); });
    menu_ = engine::Menu::create(closeItem_, standItem_, replaceItem_, backItem_);
    // Missing art is tolerated above, but without a menu init fails and create returns null.
    if (!menu_) return false;
    menu_->alignItemsVerticallyWithPadding(kOptionItemPadding);
    menu_->setPosition(place(kOptionColumnX, kOptionColumnDrop));
    // The layer hands the menu the touches that begin on the panel.
    menu_->setTouchEnabled(false);
    // Closed: no item answers until the menu opens.
    menu_->setEnabled(false);
    addChild(menu_);
    // These two start disabled and change only through the enable observers below; close and back
    // keep their default state.
    if (standItem_) standItem_->setEnabled(false);
    if (replaceItem_) replaceItem_->setEnabled(false);

    setTouchPriority(kTouchPriority);
    // Only a touch that ccTouchBegan accepts is swallowed; a refused one goes on to the layers
    // below.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setVisible(false);

    const auto enableItem = [](engine::MenuItemSprite* item) {
        return [item](engine::RefCounted* object) {
            // A notification with no object, or one that is not a BoxedBool, leaves the item as it
            // is.
            auto* flag = dynamic_cast<engine::BoxedBool*>(object);
            if (item && flag) item->setEnabled(flag->getValue());
        };
    };
    // The handlers capture this layer or its items, so the registrations are kept in a member and
    // must not outlive it.
    observers_.emplace_back(this, names::NotifyEnableReplace, enableItem(replaceItem_));
    observers_.emplace_back(this, names::NotifyEnableStand, enableItem(standItem_));
    observers_.emplace_back(this, names::NotifyBackDown, [this](engine::RefCounted*) { menuBackDown(); });
    observers_.emplace_back(this, names::NotifyCloseOption,
                            [this](engine::RefCounted*) { closeMainOption(); });
    observers_.emplace_back(this, names::NotifyCloseGameDialog,
                            [this](engine::RefCounted*) { closeMainOption(); });
    return true;
}

void UIOptionLayer::openMainOption()
{
    // The items' own enabled states belong to the table (stand up and change
    // table open 6 s after sitting down); opening only lets the menu take taps.
    if (menu_) menu_->setEnabled(true);
    open_ = true;
    // A shrink still running would end in Hide and make the newly opened menu vanish.
    stopAllActions();
    setScale(0);
    setVisible(false);
    // Hidden for 0.15 s, then shown at scale 0 and grown for 0.25 s, so the menu is full size 0.4
    // s after the call.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kOptionGrowDelay), engine::Show::create(),
        engine::EaseBackOut::create(engine::ScaleTo::create(kOptionGrowSeconds, 1))));
}

void UIOptionLayer::closeMainOption()
{
    // Leaving the table closes the menu whether or not it is open; a closed
    // menu has nothing to hand back to the back button.
    if (!open_) return;
    // Cleared before anything is posted, so a second close request returns early and the back
    // button is told only once.
    open_ = false;
    if (menu_) menu_->setEnabled(false);
    // The rest of a touch still held down is ignored from here on.
    tracking_ = false;
    // A grow still waiting to start must not reopen the menu.
    stopAllActions();
    // Starts from the current scale, so closing halfway through the grow shrinks from there.
    runAction(
        engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(kOptionShrinkSeconds, 0)),
                                 engine::Hide::create()));
    // Posted as the shrink starts, not when it ends.
    postOption(names::NotifyOpenUIOptionMenu);
}

void UIOptionLayer::menuStandDown()
{
    actNowOrAsk(names::NotifyGameStandUp, kStandUpDialog);
}

void UIOptionLayer::menuReplaceDown()
{
    actNowOrAsk(names::NotifyGameChangeRoom, kChangeTableDialog);
}

// Also reached through NotifyBackDown, so it can run while the menu is closed.
void UIOptionLayer::menuBackDown()
{
    actNowOrAsk(names::NotifyGameBackToLobby, kBackToLobbyDialog);
}

void UIOptionLayer::actNowOrAsk(const char* now, int dialog)
{
    ChipsLayer* chips = ChipsLayer::chipsLayer();
    // Without a chips layer it is unknown whether chips were spent, so the user is asked.
    if (chips && !chips->checkWasSpent()) {
        postOption(now);
        return;
    }
    postOption(names::NotifyShowLobbyDialog, LobbyDialogParam::create(dialog, ""));
}

bool UIOptionLayer::insidePanel(engine::Point world) const
{
    // Without a panel every point counts as outside, so a touch closes the menu.
    if (!panel_ || !panel_->getParent()) return false;
    const std::optional<engine::Point> local = panel_->getParent()->convertToNodeSpace(world);
    // boundingBox is in the parent's coordinates, hence the conversion through the parent. This
    // also makes the test follow the layer's scale during the animations.
    return local && panel_->boundingBox().containsPoint(*local);
}

bool UIOptionLayer::ccTouchBegan(engine::Touch* touch)
{
    // Refuses a second finger while one touch is being followed.
    if (!touch || !isVisibleInHierarchy() || tracking_) return false;
    if (!insidePanel(touch->getLocation())) {
        // The tap still reaches the table below.
        closeMainOption();
        return false;
    }
    tracking_ = true;
    // The menu's answer is ignored: a touch on the panel but between items is still taken and does
    // not reach the table.
    if (menu_) menu_->ccTouchBegan(touch);
    return true;
}

void UIOptionLayer::ccTouchMoved(engine::Touch* touch)
{
    if (tracking_ && menu_) menu_->ccTouchMoved(touch);
}

void UIOptionLayer::ccTouchEnded(engine::Touch* touch)
{
    if (!tracking_) return;
    // Cleared before the menu runs, because the item's handler may close the menu.
    tracking_ = false;
    if (menu_) menu_->ccTouchEnded(touch);
}

void UIOptionLayer::ccTouchCancelled(engine::Touch* touch)
{
    if (!tracking_) return;
    tracking_ = false;
    if (menu_) menu_->ccTouchCancelled(touch);
}
