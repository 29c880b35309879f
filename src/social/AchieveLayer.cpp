/*
 * Builds the layer, records its creation, and returns null without recording when init() fails.
 */
#include "social/AchieveLayer.h"

#include "core/StandInRecorder.h"

AchieveLayer* AchieveLayer::create()
{
    auto* made = engine::makeAutoreleased<AchieveLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
