// The small spinner picture slots show while their file downloads.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"

/// The frame "loading.png" tinted (126, 74, 16).
///
/// `start()` stops the sprite's actions, shows it and turns it by 30 degrees
/// at once and then again every 1/15 s (twelve steps a turn, 0.8 s), forever;
/// `stop()` stops its actions and hides it. A new sprite is visible and still.
/// Users place and scale it themselves. A missing frame gives null (the frame
/// cache writes its one line).
class MvLoadingSprite : public engine::Sprite {
public:
    static constexpr const char* kFrame = "loading.png";
    static constexpr engine::Color3B kTint{126, 74, 16};
    static constexpr double kStepDegrees = 30;
    static constexpr double kStepSeconds = 1.0 / 15;

    static MvLoadingSprite* create();

    void start();
    void stop();
};
