// The user data and the answers to profile changes.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

class SettingData : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
