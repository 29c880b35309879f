// The host's ping service: connection quality goes to the network indicator.
#pragma once

#include "bridge/HostService.h"

class PingData : public HostService {
public:
    void notifyTargetUpdateNetwork();
    void notifyTargetUpdateLag();
    void notifyTargetUpdateTimeout();
};
