// The daily award's three gift boxes. Stand-in until the daily award is built.
#pragma once

#include "engine/node/Layer.h"

/// The dialog as the lobby opens it when an award waits.
class LobbyDailyLayer : public engine::Layer {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static LobbyDailyLayer* create();
};
