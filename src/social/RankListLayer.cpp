/*
 * Builds the layer, records its creation, and returns null without recording when init() fails.
 */
#include "social/RankListLayer.h"

#include "core/StandInRecorder.h"

RankListLayer* RankListLayer::create()
{
    auto* made = engine::makeAutoreleased<RankListLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
