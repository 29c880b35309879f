// The settings screen on the lobby's navigation stack. Stand-in until the settings are built.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// The screen as the lobby pushes it (navigation code 7).
class SettingLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static SettingLayer* create();
};
