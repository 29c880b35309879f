#include "login/LoginScene.h"

#include "bridge/NativeInterface.h"
#include "core/SceneTags.h"
#include "login/LoginLayer.h"

LoginScene* LoginScene::current_ = nullptr;

LoginScene* LoginScene::scene()
{
    auto* scene = engine::makeAutoreleased<LoginScene>();
    return scene->init() ? scene : nullptr;
}

LoginScene::LoginScene()
{
    current_ = this;
}

LoginScene::~LoginScene()
{
    backKeys_.stopAccepting();
    // A newer login scene may already have taken the place.
    if (current_ == this) current_ = nullptr;
}

bool LoginScene::init()
{
    if (!TargetScene::init()) return false;
    setTag(scene_tag::kLogin);
    // The panel is made now and becomes the root screen when the scene enters.
    loginLayer_ = LoginLayer::create();
    return static_cast<bool>(loginLayer_);
}

void LoginScene::onEnter()
{
    if (stack_.size() == 0) stack_.createRoot(loginLayer_.get());
    TargetScene::onEnter();
    backKeys_.enter();
}

void LoginScene::onExit()
{
    backKeys_.exit();
    TargetScene::onExit();
}

void LoginScene::addBackKeyEnableLayer(engine::Layer* layer, bool add)
{
    backKeys_.addBackKeyEnableLayer(layer, add);
}

void LoginScene::pushToLayerByFlag(PushLayer code, bool force, bool animated)
{
    stack_.pushByCode(code, force, animated, [this](PushLayer screen) { return screens_.createScreen(screen); });
}

void LoginScene::pushToLayerByLayer(engine::Layer* layer, bool force, bool animated)
{
    stack_.pushLayer(layer, force, animated);
}

void LoginScene::addLobbyBackKeyEnableLayer(engine::Layer* layer, bool add)
{
    if (current_) current_->addBackKeyEnableLayer(layer, add);
}

void LoginScene::keyBackClicked()
{
    stack_.routeBackKey(backKeys_.isSceneBack(), *this, [] { NativeInterface::showIsExitGameDialog(); });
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
