// The host's ping service: connection quality goes to the network indicator.
#pragma once

#include "bridge/HostService.h"

#include <cstdint>

class PingData : public HostService {
public:
    void notifyTargetUpdateNetwork();
    void notifyTargetUpdateLag();
    void notifyTargetUpdateTimeout();

    /// The host's newest round-trip time in milliseconds; 1000 when it has none.
    static std::int32_t getNetMS();
};
