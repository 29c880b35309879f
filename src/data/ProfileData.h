// The logged-in player's profile, session and stake regions.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"

class ProfileData : public SocketMessageHandler {
public:
    void processKeyValue(SocketKey key, const char* text) override;

    /// The running scene, set when it enters and cleared when it exits (weak).
    void setTarget(TargetNotifier* target) { target_ = target; }
    TargetNotifier* getTarget() const { return target_; }

private:
    TargetNotifier* target_ = nullptr;
};
