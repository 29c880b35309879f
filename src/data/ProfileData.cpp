#include "data/ProfileData.h"

void ProfileData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}
