/*
 * Creates blank announcements, autoreleased, so a caller that keeps one must retain it.
 */
#include "data/LobbyAnnounceParam.h"

LobbyAnnounceParam* LobbyAnnounceParam::create()
{
    return engine::makeAutoreleased<LobbyAnnounceParam>();
}
