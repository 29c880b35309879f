/*
 * Creates the invitation dialog and records each successful creation; a failed init gives null.
 */
#include "lobby/LobbyInviteDialogLayer.h"

#include "core/StandInRecorder.h"

LobbyInviteDialogLayer* LobbyInviteDialogLayer::create()
{
    auto* made = engine::makeAutoreleased<LobbyInviteDialogLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
