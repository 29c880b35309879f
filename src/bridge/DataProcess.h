// The host's game socket: socket results go to the current scene.
#pragma once

#include "bridge/HostService.h"

class DataProcess : public HostService {
public:
    /// Hands the host's socket result to the target; dropped without one.
    void notifyTargetSocketResult(const char* text);
};
