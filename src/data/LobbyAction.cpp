#include "data/LobbyAction.h"

void LobbyAction::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}
