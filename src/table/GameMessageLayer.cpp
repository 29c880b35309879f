/*
 * Records each chat line instead of drawing it, seat first: "hi" from seat 3 is recorded as "3
 * hi".
 */
#include "table/GameMessageLayer.h"

#include "core/StandInRecorder.h"

GameMessageLayer* GameMessageLayer::create()
{
    auto* layer = engine::makeAutoreleased<GameMessageLayer>();
    return layer->init() ? layer : nullptr;
}

void GameMessageLayer::showMessage(const std::string& message, int seat)
{
    recordStandInCall(this, "showMessage", std::to_string(seat) + " " + message);
}
