// A layer that stands for whatever lies below a screen under test: it claims
// every touch offered to it and counts them.
#pragma once

#include "engine/input/InputRegistration.h"
#include "engine/node/Layer.h"

namespace testing_support {

class LayerTouchCounter : public engine::Layer {
public:
    /// Touch-enabled at `priority` (asked after lower numbers).
    static LayerTouchCounter* create(int priority = engine::touch_priority::kDefault)
    {
        auto* counter = engine::makeAutoreleased<LayerTouchCounter>();
        if (!counter->init()) return nullptr;
        counter->setTouchPriority(priority);
        counter->setTouchEnabled(true);
        return counter;
    }
    bool ccTouchBegan(engine::Touch* /*touch*/) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

} // namespace testing_support
