// The rank lists.
#pragma once

#include "core/SocketKey.h"

// Adds no fields of its own, so messages leave no trace.
class RankListData : public SocketMessageHandler {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
