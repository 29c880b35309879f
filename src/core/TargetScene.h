// A scene that receives the host's login, socket and profile results while it runs.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/node/Scene.h"

/// Sets itself as the target of the registry's login service, socket service
/// and profile when it enters, and clears all three when it exits, so a result
/// that arrives between two scenes reaches nobody.
class TargetScene : public engine::Scene, public TargetNotifier {
public:
    void onEnter() override;
    void onExit() override;
    ~TargetScene() override;

private:
    void setAsTarget(TargetNotifier* target);
};
