/*
 * Places two image buttons in one menu and turns a tap into a notification, without knowing what
 * the choice leads to. Both come from one helper, which binds the choice to the button when it is
 * made and reads the position when it is tapped. A button whose picture is missing is left out,
 * and the layer still works with the other.
 */
#include "lobby/LobbyTableLayer.h"

#include "core/NotificationNames.h"

#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyTableSelectParam.h"
#include "toolkit/LayoutUtility.h"

namespace {

/// A button of `frame` whose pressed picture is the same frame, slightly larger, around the same centre.
engine::MenuItemSprite* lobbyTableButton(const char* frame, TableSelect select)
{
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(frame);
    // Null here reaches init, which then skips the button, so the getters can return null as well.
    if (!normal || !pressed) return nullptr;
    const engine::Size size = normal->getContentSize();
    // Growth must be shared between both sides: a frame 100 wide becomes 105, and 100 * (1 - 1.05)
    // / 2 shifts it by -2.5.
    pressed->setScale(LobbyTableLayer::kPressedScale);
    pressed->setPosition(engine::Point{size.width * (1 - LobbyTableLayer::kPressedScale) / 2,
                                       size.height * (1 - LobbyTableLayer::kPressedScale) / 2});
    return engine::MenuItemSprite::create(normal, pressed, [select](engine::MenuItem* sender) {
        LobbyTableSelectParam* param = LobbyTableSelectParam::create();
        param->setTableSelect(select);
        param->setTablePosition(sender->getPosition());
        engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyTableSelect,
                                                                    param);
    });
}

} // namespace

LobbyTableLayer* LobbyTableLayer::create()
{
    auto* layer = engine::makeAutoreleased<LobbyTableLayer>();
    return layer->init() ? layer : nullptr;
}

bool LobbyTableLayer::init()
{
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With a visible width of 572, (572 - 212) / 3 puts the room list at x 120 and play at 572 -
    // 120 = 452, mirrored about the middle.
    const double side = (visible.width - kButtonsWidth) / 3;
    const double y = LayoutUtility::nScreen_Bonus_Height / 2 + kButtonsY;
    roomList_ = lobbyTableButton("btn_table_01.png", TableSelect::RoomList);
    play_ = lobbyTableButton("btn_table_02.png", TableSelect::QuickPlay);
    engine::Menu* menu = engine::Menu::create();
    // At the origin, item positions equal positions in this layer, and so do those posted with a
    // tap.
    menu->setPosition(engine::Point{0, 0});
    if (roomList_) {
        roomList_->setPosition(engine::Point{side, y});
        menu->addChild(roomList_.get());
    }
    if (play_) {
        play_->setPosition(engine::Point{visible.width - side, y});
        menu->addChild(play_.get());
    }
    addChild(menu);
    return true;
}
