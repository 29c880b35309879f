/*
 * Creates marquee lines already autoreleased; a holder must retain them.
 */
#include "data/LobbyMarqueeParam.h"

LobbyMarqueeParam* LobbyMarqueeParam::create()
{
    return engine::makeAutoreleased<LobbyMarqueeParam>();
}
