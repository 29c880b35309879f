// The full-screen celebration of one of the user's own winning hands.
#pragma once

#include "engine/node/Layer.h"
#include "table/ResultSet.h"

#include <cstdint>

/// Scaffold: the results work fills in the bodies.
class WinEffectLayer : public engine::LayerColor {
public:
    static WinEffectLayer* create()
    {
        auto* layer = engine::makeAutoreleased<WinEffectLayer>();
        return layer->init() ? layer : nullptr;
    }

    ResultSet::ResultType getEffectType() const { return type_; }
    void setLayerEffectType(ResultSet::ResultType type, std::int64_t /*money*/) { type_ = type; }
    void play() {}
    void close(float /*elapsed*/) {}

private:
    ResultSet::ResultType type_ = ResultSet::kLose;
};
