// The room list: the stake regions a player can ask to be seated in. Stand-in until the list is built.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// A room list as the lobby pushes it: the normal list or the quick one.
class RoomLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased list; `quick` shows the quick regions instead of the normal ones.
    static RoomLayer* create(bool quick);

    bool getIsQuick() const { return isQuick_; }
    void setIsQuick(bool quick) { isQuick_ = quick; }

private:
    bool isQuick_ = false;
};
