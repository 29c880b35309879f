#include "table/GameTipsLayer.h"

#include "core/StandInRecorder.h"

#include <string>

GameTipsLayer* GameTipsLayer::create(int bigger, int smaller, int seat, int hand)
{
    auto* layer = engine::makeAutoreleased<GameTipsLayer>();
    if (!layer->init()) return nullptr;
    recordStandInCall(layer, "create",
                      std::to_string(bigger) + " " + std::to_string(smaller) + " " + std::to_string(seat) +
                          " " + std::to_string(hand));
    return layer;
}

GameTipsLayer* GameTipsLayer::createWithType(int type, std::int64_t amount)
{
    auto* layer = engine::makeAutoreleased<GameTipsLayer>();
    if (!layer->init()) return nullptr;
    recordStandInCall(layer, "createWithType", std::to_string(type) + " " + std::to_string(amount));
    return layer;
}
