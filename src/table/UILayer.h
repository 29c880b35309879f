// The action bar and the option menu. Scaffold until the action bar is built.
#pragma once

#include "engine/node/Layer.h"

class UILayer : public engine::Layer {
public:
    enum MenuState {
        kMenuHidden = 0,
        kMenuInsurance = 2,
        kMenuMyTurn = 3,
    };

    static UILayer* uiLayer() { return nullptr; }

    void menuSetting(int /*state*/) {}
    void setHavePlayed(bool /*played*/) {}
    void setHaveRecieveMenuCmd(bool /*received*/) {}
};
