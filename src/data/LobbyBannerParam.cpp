// The banner record (stand-in).
#include "data/LobbyBannerParam.h"

LobbyBannerParam* LobbyBannerParam::create()
{
    return engine::makeAutoreleased<LobbyBannerParam>();
}
