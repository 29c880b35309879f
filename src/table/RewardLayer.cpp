/*
 * Creates a reward layer only for a non-null parameter, and records its type, name, value and unit
 * as one space-separated text.
 */
#include "table/RewardLayer.h"

#include "core/StandInRecorder.h"

#include <string>

RewardLayer* RewardLayer::createWithParam(RewardLayerParam* param)
{
    if (!param) return nullptr;
    auto* layer = engine::makeAutoreleased<RewardLayer>();
    if (!layer->init()) return nullptr;
    recordStandInCall(layer, "createWithParam",
                      std::to_string(param->type) + " " + param->name + " " + param->value + " " +
                          param->unit);
    return layer;
}
