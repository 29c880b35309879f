// The rules of the game: one tall picture to scroll, as a pop-up or a full screen.
#pragma once

#include "engine/node/Layer.h"

/// Scaffold: the rules pages work fills in the bodies.
class SettingIntroLayer : public engine::LayerColor {
public:
    /// 0 the pop-up over the table; any other value full screen; 2 with a title bar and a back button.
    static SettingIntroLayer* create(int type)
    {
        auto* layer = engine::makeAutoreleased<SettingIntroLayer>();
        return layer->initWithType(type) ? layer : nullptr;
    }
    bool initWithType(int type)
    {
        type_ = type;
        return engine::LayerColor::init();
    }
    int getType() const { return type_; }
    void close() { removeFromParentAndCleanup(true); }
    void popLayer() {}

private:
    int type_ = 0;
};
