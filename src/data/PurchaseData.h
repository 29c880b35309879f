// Purchases and the points exchange.
#pragma once

#include "core/SocketKey.h"
#include "engine/node/Node.h"

class PurchaseData : public engine::Node, public SocketMessageHandler {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
