// The reward pop-up: money, a level or an item won. Stand-in until the reward pop-up is built.
#pragma once

#include "data/RewardLayerParam.h"
#include "engine/node/Layer.h"

/// The pop-up as the table scene opens it.
class RewardLayer : public engine::Layer {
public:
    /// A new autoreleased pop-up for `param` (not kept); null for a null parameter.
    static RewardLayer* createWithParam(RewardLayerParam* param);
};
