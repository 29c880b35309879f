#include "data/PurchaseData.h"

void PurchaseData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}
