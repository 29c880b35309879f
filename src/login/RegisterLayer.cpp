/*
 * Builds the registration and terms screens in the same way: each is autoreleased, null if init()
 * fails, and recorded only after init() has succeeded.
 */
#include "login/RegisterLayer.h"

#include "core/StandInRecorder.h"

RegisterLayer* RegisterLayer::create()
{
    auto* layer = engine::makeAutoreleased<RegisterLayer>();
    if (!layer->init()) return nullptr;
    recordStandInCall(layer, "RegisterLayer::create");
    return layer;
}

RegisterLicenceLayer* RegisterLicenceLayer::create()
{
    auto* layer = engine::makeAutoreleased<RegisterLicenceLayer>();
    if (!layer->init()) return nullptr;
    recordStandInCall(layer, "RegisterLicenceLayer::create");
    return layer;
}
