// The list of the lobby's running actions. Stand-in until the action list is built.
#pragma once

#include "engine/node/Layer.h"

/// The list as the lobby's action button opens it.
class LobbyActionListLayer : public engine::Layer {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static LobbyActionListLayer* create();
};
