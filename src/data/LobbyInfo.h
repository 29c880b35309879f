// The lobby's promotional content and online count.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

class LobbyInfo : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
