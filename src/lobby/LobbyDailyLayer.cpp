/*
 * Creates the dialog layer and records the call once init() has succeeded.
 */
#include "lobby/LobbyDailyLayer.h"

#include "core/StandInRecorder.h"

LobbyDailyLayer* LobbyDailyLayer::create()
{
    auto* made = engine::makeAutoreleased<LobbyDailyLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
