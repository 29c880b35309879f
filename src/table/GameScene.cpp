#include "table/GameScene.h"

#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "engine/notify/NotificationCenter.h"
#include "table/GameLayer.h"
#include "table/UILayer.h"

namespace {

/// The action bar draws above the table.
constexpr int kTableZ = 0;
constexpr int kActionBarZ = 1;

} // namespace

GameScene* GameScene::scene()
{
    auto* scene = engine::makeAutoreleased<GameScene>();
    return scene->init() ? scene : nullptr;
}

bool GameScene::init()
{
    if (!NavigationScene::init()) return false;
    setTag(scene_tag::kGame);
    return true;
}

void GameScene::onEnter()
{
    NavigationSceneOf<GameScene>::onEnter();
    if (builtTable_) return;
    builtTable_ = true;
    if (GameLayer* table = GameLayer::create()) addChild(table, kTableZ);
    if (UILayer* bar = UILayer::create()) addChild(bar, kActionBarZ);
}

void GameScene::rootBackKey()
{
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyGameSceneBackKey);
}
