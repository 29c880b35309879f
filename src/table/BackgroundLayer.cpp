#include "table/BackgroundLayer.h"

#include "core/StandInRecorder.h"

BackgroundLayer* BackgroundLayer::create()
{
    auto* layer = engine::makeAutoreleased<BackgroundLayer>();
    return layer->init() ? layer : nullptr;
}

bool BackgroundLayer::init()
{
    if (!engine::Layer::init()) return false;
    recordStandInCall(this, "init");
    return true;
}
