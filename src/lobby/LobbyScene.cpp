#include "lobby/LobbyScene.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/notify/NotificationCenter.h"
#include "lobby/LobbyLayer.h"
#include "toolkit/LocalizedString.h"

LobbyScene* LobbyScene::current_ = nullptr;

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

LobbyScene::LobbyScene()
{
    current_ = this;
}

LobbyScene::~LobbyScene()
{
    backKeys_.stopAccepting();
    // A newer lobby scene may already have taken the place.
    if (current_ == this) current_ = nullptr;
}

bool LobbyScene::init()
{
    if (!TargetScene::init()) return false;
    setTag(scene_tag::kLobby);
    lobbyLayer_ = LobbyLayer::create();
    return static_cast<bool>(lobbyLayer_);
}

void LobbyScene::onEnter()
{
    stack_.createRoot(lobbyLayer_.get());
    TargetScene::onEnter();
    backKeys_.enter();
}

void LobbyScene::onExit()
{
    backKeys_.exit();
    TargetScene::onExit();
}

void LobbyScene::addBackKeyEnableLayer(engine::Layer* layer, bool add)
{
    backKeys_.addBackKeyEnableLayer(layer, add);
}

void LobbyScene::pushToLayerByFlag(PushLayer code, bool force, bool animated)
{
    stack_.pushByCode(code, force, animated, [this](PushLayer screen) { return createScreen(screen); });
}

void LobbyScene::pushToLayerByLayer(engine::Layer* layer, bool force, bool animated)
{
    stack_.pushLayer(layer, force, animated);
}

void LobbyScene::addLobbyBackKeyEnableLayer(engine::Layer* layer, bool add)
{
    if (current_) current_->addBackKeyEnableLayer(layer, add);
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
        return screens_.createScreen(code);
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

void LobbyScene::keyBackClicked()
{
    stack_.routeBackKey(backKeys_.isSceneBack(), *this, [this] {
        if (lobbyLayer_) lobbyLayer_->showBackAd();
    });
}
