// The felt under everything else on the table. Stand-in until the table scene's decoration is built.
#pragma once

#include "engine/node/Layer.h"

/// The table layer's first sub-layer. For now it is only created; the table
/// scene work grows it in place.
class BackgroundLayer : public engine::Layer {
public:
    /// A new autoreleased background, or null when initialisation fails.
    static BackgroundLayer* create();
    bool init() override;
};
