// The host's game socket: lines go out, socket results go to the current scene.
#pragma once

#include "bridge/HostService.h"

class DataProcess : public HostService {
public:
    /// Hands the host's socket result to the target; dropped without one.
    void notifyTargetSocketResult(const char* text);

    /// Sends one protocol line to the game server; the reply arrives later
    /// as a server message.
    static void sendString(const char* line);
};
