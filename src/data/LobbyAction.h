// Lobby actions.
#pragma once

#include "core/SocketKey.h"

class LobbyAction : public SocketMessageHandler {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
