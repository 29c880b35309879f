// The achievements on the lobby's navigation stack. Stand-in until the achievements are built.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// The screen as the lobby pushes it (navigation code 1).
class AchieveLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static AchieveLayer* create();
};
