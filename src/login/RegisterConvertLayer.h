// The guest-to-regular conversion screen of the lobby's navigation code 51. Stand-in until it is built.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// The screen as the lobby pushes it.
class RegisterConvertLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static RegisterConvertLayer* create();
};
