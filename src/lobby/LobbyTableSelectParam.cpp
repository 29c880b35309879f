/*
 * Makes autoreleased choices that keep their default values until set.
 */
#include "lobby/LobbyTableSelectParam.h"

LobbyTableSelectParam* LobbyTableSelectParam::create()
{
    return engine::makeAutoreleased<LobbyTableSelectParam>();
}
