/*
 * Creates the action-list entries, handing each back autoreleased with its fields at their
 * defaults.
 */
#include "data/LobbyActionListParam.h"

LobbyActionListParam* LobbyActionListParam::create()
{
    return engine::makeAutoreleased<LobbyActionListParam>();
}
