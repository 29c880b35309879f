#include "lobby/LobbyLayer.h"

LobbyLayer* LobbyLayer::create()
{
    auto* layer = engine::makeAutoreleased<LobbyLayer>();
    return layer->init() ? layer : nullptr;
}

void LobbyLayer::showBackAd()
{
    ++showBackAdCount_;
}
