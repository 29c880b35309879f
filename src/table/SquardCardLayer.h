// The shuffle of a new shoe.
#pragma once

#include "engine/node/Layer.h"

/// Scaffold: the cards work fills in the bodies.
class SquardCardLayer : public engine::Layer {
public:
    static SquardCardLayer* create()
    {
        auto* layer = engine::makeAutoreleased<SquardCardLayer>();
        return layer->init() ? layer : nullptr;
    }

    /// Builds the deck, cuts it, sends it to the shoe, then "ST_HD deal_ok".
    void startSendCard() {}
};
