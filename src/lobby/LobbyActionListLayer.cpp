/*
 * Creates the list layer and records the call once init() has succeeded.
 */
#include "lobby/LobbyActionListLayer.h"

#include "core/StandInRecorder.h"

LobbyActionListLayer* LobbyActionListLayer::create()
{
    auto* made = engine::makeAutoreleased<LobbyActionListLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
