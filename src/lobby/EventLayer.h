// The events page on the lobby's navigation stack. Stand-in until the page is built.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// The page as the lobby pushes it (navigation code 2).
class EventLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static EventLayer* create(const char* url);
};
