// The step-up reward screens of the lobby's action. Stand-ins until they are built.
#pragma once

#include "engine/node/Layer.h"

/// The step-up progress, as the lobby adds it.
class StepUpMainLayer : public engine::Layer {
public:
    /// A new autoreleased screen; null when it cannot be built.
    static StepUpMainLayer* create();
};

/// The step-up reward, as the lobby adds it over the progress.
class StepUpRewardLayer : public engine::Layer {
public:
    /// A new autoreleased screen; null when it cannot be built.
    static StepUpRewardLayer* create();
};
