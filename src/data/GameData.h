// The table: seats, limits and the queue of table messages.
#pragma once

#include "core/SocketKey.h"

class GameData : public SocketMessageHandler {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
