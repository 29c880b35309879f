// The phone verification screens of the lobby's navigation codes 53 and 54. Stand-ins until they are built.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// The number entry, as the lobby pushes it (code 53).
class VerifyLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased screen; null when it cannot be built.
    static VerifyLayer* create();
};

/// The code entry, as the lobby pushes it (code 54).
class VerifyCodeLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased screen; null when it cannot be built.
    static VerifyCodeLayer* create();
};
