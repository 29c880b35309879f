/*
 * Builds the empty purchase screen and records the address it was given; the account reset is
 * likewise only recorded, without an object.
 */
#include "shop/PurchaseLayer.h"

#include "core/StandInRecorder.h"

PurchaseLayer* PurchaseLayer::createWithURL(const char* url)
{
    auto* made = engine::makeAutoreleased<PurchaseLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "createWithURL", url ? url : "");
    return made;
}

void PurchaseLayer::resetOldAccountName()
{
    recordStandInCall(nullptr, "PurchaseLayer::resetOldAccountName");
}
