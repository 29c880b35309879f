/*
 * Draws nothing yet: each operation passes its name to recordStandInCall, with its arguments as
 * space-separated text, so getExp(2, 50) is recorded with "2 50".
 */
#include "table/ItemsLayer.h"

#include "core/StandInRecorder.h"

#include <string>

ItemsLayer* ItemsLayer::create()
{
    auto* layer = engine::makeAutoreleased<ItemsLayer>();
    return layer->init() ? layer : nullptr;
}

void ItemsLayer::initItemLayer()
{
    recordStandInCall(this, "initItemLayer");
}

void ItemsLayer::getExp(int seat, int exp)
{
    recordStandInCall(this, "getExp", std::to_string(seat) + " " + std::to_string(exp));
}

void ItemsLayer::getLvUp(int seat)
{
    recordStandInCall(this, "getLvUp", std::to_string(seat));
}
