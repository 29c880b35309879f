#include "table/GameLayer.h"

#include "core/StandInRecorder.h"
#include "engine/director/Director.h"

#include <string>

GameLayer* GameLayer::instance_ = nullptr;

GameLayer* GameLayer::create()
{
    auto* layer = engine::makeAutoreleased<GameLayer>();
    return layer->init() ? layer : nullptr;
}

GameLayer::~GameLayer()
{
    // A newer table layer may already have taken the place.
    if (instance_ == this) instance_ = nullptr;
}

bool GameLayer::init()
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B{0, 0, 0, 0}, win.width, win.height)) return false;
    setCascadeOpacityEnabled(true);
    instance_ = this;
    return true;
}

void GameLayer::notifyNewMessage(void* /*unused*/)
{
    recordStandInCall(this, "notifyNewMessage");
}

void GameLayer::myPosProcess(int seat)
{
    recordStandInCall(this, "myPosProcess", std::to_string(seat));
    if (seat == -1 && currentSeat_ >= 0) lastSeat_ = currentSeat_;
    currentSeat_ = seat;
}

void GameLayer::setIsReplaceRoomFlag(bool flag)
{
    recordStandInCall(this, "setIsReplaceRoomFlag", flag ? "true" : "false");
    isReplaceRoomFlag_ = flag;
}
