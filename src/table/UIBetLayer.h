// The betting panel: the per-round bet, its chip steps, clear and confirm.
#pragma once

#include "engine/node/Layer.h"

/// Scaffold: the betting panel work fills in the bodies.
class UIBetLayer : public engine::Layer {
public:
    static UIBetLayer* create()
    {
        auto* layer = engine::makeAutoreleased<UIBetLayer>();
        return layer->init() ? layer : nullptr;
    }
};
