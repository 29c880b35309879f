// The daily ranking on the lobby's navigation stack. Stand-in until the rank list is built.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// The screen as the lobby's rank button pushes it.
class RankListLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static RankListLayer* create();
};
