#include "table/UILayer.h"

#include "bridge/DataProcess.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/StandInRecorder.h"
#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "lobby/LobbyScene.h"
#include "table/GameLayer.h"

#include <string>

namespace {

/// The user's standing bet goes back to nothing before the table is left.
constexpr char kClearBetRequest[] = "ST_HD set_bet 0";
constexpr char kToLobbyRequest[] = "toLobby";

} // namespace

UILayer* UILayer::create()
{
    auto* layer = engine::makeAutoreleased<UILayer>();
    return layer->init() ? layer : nullptr;
}

UILayer::~UILayer()
{
    if (instance_ == this) instance_ = nullptr;
}

bool UILayer::init()
{
    if (!engine::Layer::init()) return false;
    instance_ = this;
    backToLobby_ =
        engine::ObserverRegistration(this, notification_names::NotifyGameBackToLobby,
                                     [this](engine::RefCounted* object) { notifyToLobbyProcess(object); });
    return true;
}

void UILayer::menuSetting(int state)
{
    recordStandInCall(this, "menuSetting", std::to_string(state));
}

void UILayer::setHavePlayed(bool played)
{
    recordStandInCall(this, "setHavePlayed", played ? "true" : "false");
}

void UILayer::setHaveRecieveMenuCmd(bool received)
{
    recordStandInCall(this, "setHaveRecieveMenuCmd", received ? "true" : "false");
}

void UILayer::notifyToLobbyProcess(engine::RefCounted* object)
{
    GameLayer* table = GameLayer::gameLayer();
    if (object) {
        // Carried out by the command engine once the round is over.
        if (table) table->setGameLeaveType(GameLayer::kLeaveToLobby);
        return;
    }
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyCloseOption);
    DataProcess::sendString(kClearBetRequest);
    DataProcess::sendString(kToLobbyRequest);
    GameData* data = GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
    if (data) data->setScratchWaitSec(0);
    if (table) table->leaveProcess();
    if (data) data->cleanMessageQueue();
    if (GameLayer* stillThere = GameLayer::gameLayer()) stillThere->setGameLeaveType(GameLayer::kLeaveNone);
    if (LobbyScene* lobby = LobbyScene::scene()) engine::Director::getInstance()->replaceScene(lobby);
}
