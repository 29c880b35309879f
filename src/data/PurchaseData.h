// Purchases and the points exchange.
#pragma once

#include "core/SocketKey.h"
#include "engine/node/Node.h"

/// Grows with the purchase screen; for now it ignores its messages and
/// reports the one question the lobby asks (a stand-in operation).
class PurchaseData : public engine::Node, public SocketMessageHandler {
public:
    void processKeyValue(SocketKey key, const char* text) override;

    /// Whether a purchase the host handed over must be sent again (and starts
    /// sending it). Stand-in: reports the call and answers false, as with
    /// nothing pending.
    bool checkHaveFailPurchase();
};
