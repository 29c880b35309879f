// One "Sit" button over an empty seat.
#pragma once

#include "engine/node/Layer.h"

/// Scaffold: the seats work fills in the bodies.
class SitBtnLayer : public engine::LayerColor {
public:
    static SitBtnLayer* create()
    {
        auto* layer = engine::makeAutoreleased<SitBtnLayer>();
        return layer->init() ? layer : nullptr;
    }

    int getSitPos() const { return seat_; }
    void setSitPos(int seat) { seat_ = seat; }
    void setSitBtnByPos(int seat) { seat_ = seat; }
    void showSitBtnWithAni(bool /*show*/) {}
    void menuSitTouched() {}

private:
    int seat_ = 0;
};
