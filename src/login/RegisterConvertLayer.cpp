/*
 * Builds the conversion screen and records the call only once init() has succeeded.
 */
#include "login/RegisterConvertLayer.h"

#include "core/StandInRecorder.h"

RegisterConvertLayer* RegisterConvertLayer::create()
{
    auto* made = engine::makeAutoreleased<RegisterConvertLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
