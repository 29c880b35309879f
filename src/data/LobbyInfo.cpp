#include "data/LobbyInfo.h"

void LobbyInfo::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}
