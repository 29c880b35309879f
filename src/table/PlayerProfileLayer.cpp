/*
 * Builds an autoreleased layer whose init reports itself through recordStandInCall; create gives
 * null when the base layer's init fails.
 */
#include "table/PlayerProfileLayer.h"

#include "core/StandInRecorder.h"

PlayerProfileLayer* PlayerProfileLayer::create()
{
    auto* layer = engine::makeAutoreleased<PlayerProfileLayer>();
    return layer->init() ? layer : nullptr;
}

bool PlayerProfileLayer::init()
{
    if (!engine::Layer::init()) return false;
    recordStandInCall(this, "init");
    return true;
}
