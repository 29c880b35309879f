/*
 * Builds both screens autoreleased and records a creation after init() has succeeded, so a failed
 * build returns null and leaves no record.
 */
#include "lobby/StepUpLayers.h"

#include "core/StandInRecorder.h"

StepUpMainLayer* StepUpMainLayer::create()
{
    auto* made = engine::makeAutoreleased<StepUpMainLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}

StepUpRewardLayer* StepUpRewardLayer::create()
{
    auto* made = engine::makeAutoreleased<StepUpRewardLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
