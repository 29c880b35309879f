// The turn timer bar inside a seat box.
#pragma once

#include "engine/node/Layer.h"

/// Scaffold: the seats work fills in the bodies.
class CountDownLayer : public engine::LayerColor {
public:
    static CountDownLayer* create()
    {
        auto* layer = engine::makeAutoreleased<CountDownLayer>();
        return layer->init() ? layer : nullptr;
    }

    int getDiouTime() const { return diouTime_; }
    void setDiouTime(int seconds) { diouTime_ = seconds; }
    bool getCanVibration() const { return canVibration_; }
    void setCanVibration(bool can) { canVibration_ = can; }

    void start() {}
    void stop() {}
    void updateProgressTimer(float /*elapsed*/) {}

private:
    int diouTime_ = 0;
    bool canVibration_ = false;
};
