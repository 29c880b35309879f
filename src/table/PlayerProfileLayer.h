// The profile card of a player at the table. Stand-in until the profile card is built.
#pragma once

#include "engine/node/Layer.h"

/// The card the table scene keeps above the action bar.
class PlayerProfileLayer : public engine::Layer {
public:
    /// A new autoreleased card, or null when initialisation fails.
    static PlayerProfileLayer* create();
    bool init() override;
};
