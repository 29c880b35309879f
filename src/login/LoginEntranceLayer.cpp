/*
 * Builds a sheet taller than the visible area, hangs the pictures on it and queues its whole life
 * as one action sequence: the rise, then riseDone.
 */
#include "login/LoginEntranceLayer.h"

#include "core/NotificationNames.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Sprite.h"

LoginEntranceLayer* LoginEntranceLayer::create()
{
    auto* layer = engine::makeAutoreleased<LoginEntranceLayer>();
    return layer->init() ? layer : nullptr;
}

bool LoginEntranceLayer::init()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(kColor, visible.width, visible.height + kExtraHeight)) return false;
    if (engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("entrance.png")) {
        logo->setPosition(engine::Point{visible.width / 2, visible.height / 2});
        addChild(logo);
    }
    double bottomHeight = 0;
    if (engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("logo_bg_bottom.png")) {
        bottom->setAnchorPoint(engine::Point{0.5, 1});
        bottomHeight = bottom->getContentSize().height;
        bottom->setPosition(engine::Point{visible.width / 2, kBottomPictureLift});
        addChild(bottom);
    }
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    // The picture hanging at the bottom must clear the screen too. With a view 288 high and a
    // picture 40 high, the picture spans -35 to 5 at first; after a rise of 328 it spans 293 to
    // 333, just past the top.
    engine::FiniteTimeAction* rise = engine::EaseIn::create(
        engine::MoveBy::create(kRiseSeconds, engine::Point{0, visible.height + bottomHeight}), kRiseEaseRate);
    runAction(engine::Sequence::create(rise, engine::CallFunc::create([this] { riseDone(); })));
    return true;
}

void LoginEntranceLayer::riseDone()
{
    // An observer or the removal below may drop the last other reference, so this one keeps the
    // layer alive until the method returns.
    engine::RefPtr<LoginEntranceLayer> keep(this);
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyLoginEntranceDone);
    removeFromParentAndCleanup(true);
}
