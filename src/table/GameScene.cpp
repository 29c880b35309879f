#include "table/GameScene.h"

#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "engine/notify/NotificationCenter.h"

GameScene* GameScene::current_ = nullptr;

GameScene* GameScene::scene()
{
    auto* scene = engine::makeAutoreleased<GameScene>();
    return scene->init() ? scene : nullptr;
}

GameScene::GameScene()
{
    current_ = this;
}

GameScene::~GameScene()
{
    backKeys_.stopAccepting();
    backKeys_.clear();
    // A newer table scene may already have taken the place.
    if (current_ == this) current_ = nullptr;
}

bool GameScene::init()
{
    if (!TargetScene::init()) return false;
    setTag(scene_tag::kGame);
    return true;
}

void GameScene::onEnter()
{
    TargetScene::onEnter();
    backKeys_.enter();
}

void GameScene::onExit()
{
    backKeys_.exit();
    TargetScene::onExit();
}

void GameScene::addBackKeyEnableLayer(engine::Layer* layer, bool add)
{
    backKeys_.addBackKeyEnableLayer(layer, add);
}

void GameScene::addLobbyBackKeyEnableLayer(engine::Layer* layer, bool add)
{
    if (current_) current_->addBackKeyEnableLayer(layer, add);
}

void GameScene::keyBackClicked()
{
    if (!backKeys_.isSceneBack()) return;
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyGameSceneBackKey);
}
