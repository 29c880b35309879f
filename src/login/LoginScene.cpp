#include "login/LoginScene.h"

#include "bridge/NativeInterface.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "core/StandInRecorder.h"
#include "engine/director/Director.h"
#include "lobby/LobbyScene.h"
#include "login/LoginChangeURLLayer.h"
#include "login/LoginLayer.h"

namespace {

constexpr const char* kForcedSwitchCheck = "forcedSwitchToLobby";
/// The forced switch looks again every frame until the director runs.
constexpr double kForcedSwitchCheckInterval = 1.0 / 60;
/// The server-zone panel lies over the login panel (z 0).
constexpr int kChangeURLLayerZOrder = 1;

} // namespace

LoginScene* LoginScene::scene()
{
    auto* scene = engine::makeAutoreleased<LoginScene>();
    return scene->init() ? scene : nullptr;
}

bool LoginScene::init()
{
    if (!NavigationScene::init()) return false;
    setTag(scene_tag::kLogin);
    // The panel is made now and becomes the root screen when the scene enters.
    loginLayer_ = LoginLayer::create();
    // The server-zone panel.
    showChangeURL_ =
        engine::ObserverRegistration(this, notification_names::NotifyShowChangeURL, [this](auto*) {
            if (changeURLLayer_) changeURLLayer_->setVisible(true);
        });
    return static_cast<bool>(loginLayer_);
}

void LoginScene::onEnter()
{
    NavigationSceneOf::onEnter();
    // The server-zone panel: over the login panel in the stack's root container, hidden until asked for.
    if (!changeURLLayer_ && (changeURLLayer_ = LoginChangeURLLayer::create())) {
        changeURLLayer_->setVisible(false);
        engine::Node* root = getNavigationStack().getContainer(0);
        (root ? root : this)->addChild(changeURLLayer_.get(), kChangeURLLayerZOrder);
    }
}

engine::Layer* LoginScene::getRootScreen() const
{
    return loginLayer_.get();
}

void LoginScene::rootBackKey()
{
    NativeInterface::showIsExitGameDialog();
}

void LoginScene::notifyLoginResult(void* text)
{
    recordStandInCall(this, "notifyLoginResult", text ? static_cast<const char*>(text) : "");
}

void LoginScene::notifySocketResult(void* text)
{
    recordStandInCall(this, "notifySocketResult", text ? static_cast<const char*>(text) : "");
}

void LoginScene::forceSwitchToLobbyScene()
{
    recordStandInCall(this, "forceSwitchToLobbyScene");
    schedule(
        kForcedSwitchCheck, [this](double) { switchToLobbyWhenRunning(); }, kForcedSwitchCheckInterval);
}

void LoginScene::switchToLobbyWhenRunning()
{
    // A hand advance (the background replay) runs timers while the director is paused.
    engine::Director* director = engine::Director::getInstance();
    if (director->isPaused()) return;
    unschedule(kForcedSwitchCheck);
    if (LobbyScene* lobby = LobbyScene::scene()) director->replaceScene(lobby);
}
