// The purchase screen on the lobby's navigation stack. Stand-in until the purchase screen is built.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// The screen as the lobby pushes it (navigation code 3).
class PurchaseLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// A new autoreleased screen that starts at `url` (null: the empty address, the store's home).
    static PurchaseLayer* createWithURL(const char* url);
    /// Forgets the account the store was last sent home for (the lobby does so when it leaves).
    static void resetOldAccountName();
};
