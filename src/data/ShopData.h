// The shop's goods, extensions and backpack.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

class ShopData : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
