#include "lobby/LobbyScene.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "core/StandInRecorder.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "lobby/LobbyLayer.h"
#include "table/GameScene.h"
#include "toolkit/LocalizedString.h"

namespace {

/// The player's money; 0 before the registry exists.
std::int64_t playerMoney()
{
    if (!GameGlobal::dataModal) return 0;
    ProfileData* profile = GameGlobal::dataModal->profileData();
    if (!profile || !profile->getProfileParam()) return 0;
    return profile->getProfileParam()->getCMoney();
}

} // namespace

LobbyScene* LobbyScene::scene()
{
    auto* scene = engine::makeAutoreleased<LobbyScene>();
    return scene->init() ? scene : nullptr;
}

bool LobbyScene::init()
{
    if (!NavigationScene::init()) return false;
    setTag(scene_tag::kLobby);
    lobbyLayer_ = LobbyLayer::create();
    return static_cast<bool>(lobbyLayer_);
}

void LobbyScene::onEnter()
{
    NavigationScene::onEnter();
    toGame_ = engine::ObserverRegistration(this, notification_names::NotifyToGame,
                                           [this](engine::RefCounted*) { notifyToGame(); });
}

void LobbyScene::onExit()
{
    toGame_.reset();
    NavigationScene::onExit();
}

void LobbyScene::notifyToGame()
{
    recordStandInCall(this, "notifyToGame");
    if (GameScene* table = GameScene::scene()) engine::Director::getInstance()->replaceScene(table);
}

engine::Layer* LobbyScene::getRootScreen() const
{
    return lobbyLayer_.get();
}

engine::Layer* LobbyScene::createScreen(PushLayer code)
{
    switch (code) {
    case PushLayer::ProfileShop:
        engine::NotificationCenter::getInstance()->postNotification(
            notification_names::NotifyOpenProfileShop);
        return nullptr;
    case PushLayer::SlotGame:
        showSlotGameReminder();
        return nullptr;
    default:
        return NavigationScene::createScreen(code);
    }
}

void LobbyScene::showSlotGameReminder()
{
    if (playerMoney() >= kSlotGameMinimum) return;
    LobbyDialogParam* param =
        LobbyDialogParam::create(kSlotGameDialogType, LocalizedStringFromTable("1萬", "slotString"));
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyShowLobbyDialog,
                                                                param);
}

void LobbyScene::rootBackKey()
{
    if (lobbyLayer_) lobbyLayer_->showBackAd();
}
