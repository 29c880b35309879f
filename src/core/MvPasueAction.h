// The short action that pauses the director once a native web view covers the game.
#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/notify/ObserverRegistration.h"

/// Runs for its duration and then pauses the director, unless
/// "NotifyStopAllPauseEngineAction" is posted after it was created: then it
/// completes at once without pausing.
class MvPasueAction : public engine::IntervalAction {
public:
    static MvPasueAction* create(double duration);
    explicit MvPasueAction(double duration);

    MvPasueAction* clone() const override;
    void update(double t) override;
    bool isDone() const override { return cancelled_ || engine::IntervalAction::isDone(); }

private:
    bool cancelled_ = false;
    engine::ObserverRegistration stopAll_;
};
