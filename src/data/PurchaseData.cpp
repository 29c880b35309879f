#include "data/PurchaseData.h"

#include "core/StandInRecorder.h"

void PurchaseData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}

bool PurchaseData::checkHaveFailPurchase()
{
    recordStandInCall(this, "checkHaveFailPurchase");
    return false;
}
