// Invitations from other players.
#pragma once

#include "core/SocketKey.h"

class InviteData : public SocketMessageHandler {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
