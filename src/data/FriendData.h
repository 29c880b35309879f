// The player's friends.
#pragma once

#include "core/SocketKey.h"

class FriendData : public SocketMessageHandler {
public:
    // Reads neither argument, so a null text needs no handling.
    void processKeyValue(SocketKey key, const char* text) override;
};
