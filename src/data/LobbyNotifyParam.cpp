/*
 * Makes lobby notices, handed out autoreleased for callers to retain.
 */
#include "data/LobbyNotifyParam.h"

LobbyNotifyParam* LobbyNotifyParam::create()
{
    return engine::makeAutoreleased<LobbyNotifyParam>();
}
