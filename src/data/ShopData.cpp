#include "data/ShopData.h"

void ShopData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}
