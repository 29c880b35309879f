/*
 * Makes each verification screen autoreleased, initialises it and records its creation.
 */
#include "login/VerifyLayer.h"

#include "core/StandInRecorder.h"

VerifyLayer* VerifyLayer::create()
{
    auto* made = engine::makeAutoreleased<VerifyLayer>();
    // The autorelease pool frees a failed layer.
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}

VerifyCodeLayer* VerifyCodeLayer::create()
{
    auto* made = engine::makeAutoreleased<VerifyCodeLayer>();
    if (!made->init()) return nullptr;
    // Failed screens return earlier, so they go unrecorded.
    recordStandInCall(made, "create");
    return made;
}
