/*
 * Builds the dialog request in one call; a null text keeps the default.
 */
#include "data/LobbyDialogParam.h"

LobbyDialogParam* LobbyDialogParam::create(LobbyDialogType type, const char* text)
{
    auto* param = engine::makeAutoreleased<LobbyDialogParam>();
    param->setDialogType(type);
    if (text) param->setDialogString(text);
    return param;
}
