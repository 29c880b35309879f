/*
 * Makes gift offers, autoreleased, so the keeper holds a reference.
 */
#include "data/LobbyUpgradeGiftParam.h"

LobbyUpgradeGiftParam* LobbyUpgradeGiftParam::create()
{
    return engine::makeAutoreleased<LobbyUpgradeGiftParam>();
}
