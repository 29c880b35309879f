// The host's login service: login results go to the current scene.
#pragma once

#include "bridge/HostService.h"

class GetHost : public HostService {
public:
    /// Hands the host's login result to the target; dropped without one.
    void notifyTargetLoginResult(const char* text);
};
