#include "table/GameScene.h"

#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "engine/notify/NotificationCenter.h"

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

void GameScene::rootBackKey()
{
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyGameSceneBackKey);
}
