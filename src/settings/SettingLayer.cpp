/*
 * Builds the empty settings screen and records its creation once init succeeds.
 */
#include "settings/SettingLayer.h"

#include "core/StandInRecorder.h"

SettingLayer* SettingLayer::create()
{
    auto* made = engine::makeAutoreleased<SettingLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
