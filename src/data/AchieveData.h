// Achievements and their rewards.
#pragma once

#include "core/SocketKey.h"

class AchieveData : public SocketMessageHandler {
public:
    void processKeyValue(SocketKey key, const char* text) override;
};
