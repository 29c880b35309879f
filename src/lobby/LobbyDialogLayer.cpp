#include "lobby/LobbyDialogLayer.h"

#include "core/StandInRecorder.h"

#include <string>

LobbyDialogLayer* LobbyDialogLayer::create(LobbyDialogType type, const char* text)
{
    auto* dialog = engine::makeAutoreleased<LobbyDialogLayer>();
    if (!dialog->init()) return nullptr;
    recordStandInCall(dialog, "create", std::to_string(type) + " " + (text ? text : ""));
    return dialog;
}
