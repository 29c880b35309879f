#include "login/LoginScene.h"

#include "core/SceneTags.h"
#include "login/LoginLayer.h"

LoginScene* LoginScene::scene()
{
    auto* scene = engine::makeAutoreleased<LoginScene>();
    return scene->init() ? scene : nullptr;
}

bool LoginScene::init()
{
    if (!TargetScene::init()) return false;
    setTag(scene_tag::kLogin);
    loginLayer_ = LoginLayer::create();
    addChild(loginLayer_);
    return true;
}

void LoginScene::notifyLoginResult(void* text)
{
    loginResults_.emplace_back(text ? static_cast<const char*>(text) : "");
}

void LoginScene::notifySocketResult(void* text)
{
    socketResults_.emplace_back(text ? static_cast<const char*>(text) : "");
}

void LoginScene::forceSwitchToLobbyScene()
{
    ++forceSwitchToLobbyCount_;
}
