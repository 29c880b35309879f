// The lobby's promotional content and online count.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

class LobbyInfo : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    void processKeyValue(SocketKey key, const char* text) override;

    /// Asks the host to start polling the online-player count; each count
    /// arrives as a server message.
    static void startGetOnlineNumber();
    /// Asks the host to stop polling the online-player count.
    static void stopGetOnlineNumber();
};
