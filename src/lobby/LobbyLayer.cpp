#include "lobby/LobbyLayer.h"

#include "core/StandInRecorder.h"

LobbyLayer* LobbyLayer::create()
{
    auto* layer = engine::makeAutoreleased<LobbyLayer>();
    return layer->init() ? layer : nullptr;
}

void LobbyLayer::showBackAd()
{
    recordStandInCall(this, "showBackAd");
}

void LobbyLayer::viewWillAppear()
{
    recordStandInCall(this, "viewWillAppear");
}

void LobbyLayer::viewDidAppear()
{
    recordStandInCall(this, "viewDidAppear");
}

void LobbyLayer::viewWillDisappear()
{
    recordStandInCall(this, "viewWillDisappear");
}

void LobbyLayer::viewDidDisappear()
{
    recordStandInCall(this, "viewDidDisappear");
}
