// The turn timer bar inside a seat box.
#pragma once

#include "engine/node/Layer.h"

#include <array>

namespace engine {
class ProgressTimer;
class Scale9Sprite;
} // namespace engine

/// A bar that empties over the seat's decision time, ticking every 0.08 s.
/// Near the end of a long decision it warns the seat's owner (a short
/// vibration and the hurry sound) when the warnings are allowed, and at the
/// end it stops and hides itself.
class CountDownLayer : public engine::LayerColor {
public:
    /// Seconds between two ticks (12.5 ticks a second).
    static constexpr double kTickSeconds = 0.08;
    /// The ticks that warn: 12.0 s, 12.96 s and 14.0 s after the start.
    static constexpr std::array<int, 3> kHurryTicks{150, 162, 175};
    static constexpr int kHurryVibrationMs = 200;
    static constexpr const char* kHurrySound = "clockhurry.mp3";
    /// The key of the scheduled tick.
    static constexpr const char* kTickKey = "updateProgressTimer";
    static constexpr const char* kBackgroundFrame = "game_bg_time_count.png";
    static constexpr const char* kBarFrame = "game_bg_time.png";

    static CountDownLayer* create();
    bool init() override;

    /// Seconds of the running countdown.
    int getDiouTime() const { return diouTime_; }
    void setDiouTime(int seconds) { diouTime_ = seconds; }
    /// Whether the hurry warnings may vibrate and sound.
    bool getCanVibration() const { return canVibration_; }
    void setCanVibration(bool can) { canVibration_ = can; }

    /// Shows the layer and starts a full bar from tick 0 (a running countdown
    /// starts again). Nothing when the bar's pictures are missing.
    void start();
    /// Stops the ticks, hides the layer and puts the counter back to 0.
    void stop();
    /// One tick (the scheduled callback; the argument is not used).
    void updateProgressTimer(float elapsed);

    /// Ticks since the last start.
    int getTickCount() const { return ticks_; }
    /// The bar, or null when its picture is missing.
    engine::ProgressTimer* getProgressBar() const { return bar_; }
    engine::Scale9Sprite* getBackground() const { return background_; }

private:
    int diouTime_ = 0;
    bool canVibration_ = false;
    int ticks_ = 0;
    // Children of this layer.
    engine::Scale9Sprite* background_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
};
