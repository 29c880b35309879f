// The play advice bubbles of the coaching rounds. Scaffold until the tips are built.
#pragma once

#include "engine/node/Layer.h"

#include <cstdint>

class GameTipsLayer : public engine::Layer {
public:
    /// The table layer's tag for the one tip shown at a time.
    static constexpr int kTipTag = 100;

    /// The advice for a hand's totals.
    static GameTipsLayer* create(int /*bigger*/, int /*smaller*/, int /*seat*/, int /*hand*/)
    {
        auto* layer = engine::makeAutoreleased<GameTipsLayer>();
        return layer->init() ? layer : nullptr;
    }
    /// A tip of a fixed type (11 insurance, 14 and 15 the closing tips).
    static GameTipsLayer* createWithType(int /*type*/, std::int64_t /*amount*/)
    {
        auto* layer = engine::makeAutoreleased<GameTipsLayer>();
        return layer->init() ? layer : nullptr;
    }
};
