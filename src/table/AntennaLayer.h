// The table's connection-quality indicator: three bars and, when the connection is bad, a short warning.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
}

/// The ping service's target from its creation until it leaves the scene.
/// The bars show the newest round-trip time; a bad one also raises a warning
/// bubble, at most once a minute.
class AntennaLayer : public engine::LayerColor, public TargetNotifier {
public:
    static constexpr int kBarCount = 3;
    /// Round-trip times from these milliseconds on count as fair and as bad.
    static constexpr int kFairMilliseconds = 300;
    static constexpr int kBadMilliseconds = 600;
    /// The round-trip time a lagging connection counts as.
    static constexpr int kLagMilliseconds = 1000;
    /// The warning bubble's tag while it shows.
    static constexpr int kWarningTag = 1;
    /// Seconds after a warning before the next one may show.
    static constexpr double kWarningLockSeconds = 60;

    static constexpr engine::Color3B kGoodColor{150, 255, 50};
    static constexpr engine::Color3B kFairColor{255, 210, 0};
    static constexpr engine::Color3B kBadColor{235, 0, 0};
    static constexpr engine::Color3B kOffColor{150, 150, 150};

    /// A new autoreleased indicator, or null when initialisation fails.
    static AntennaLayer* create();
    ~AntennaLayer() override;
    bool init() override;
    void onExit() override;

    /// The ping service's reports.
    void notifyUpdateNetwork(void*) override;
    void notifyUpdateLag(void*) override;
    void notifyUpdateTimeout(void*) override {}

    /// Tints the bars for a round-trip time of `milliseconds`; a bad one also warns.
    void updateStatus(int milliseconds);

    /// Bar `index` (0 to 2), or null outside that range.
    engine::Sprite* getBar(int index) const;
    /// Whether a warning showed within the last minute.
    bool isWarningShown() const { return warningShown_; }

private:
    void setBarColors(engine::Color3B first, engine::Color3B second, engine::Color3B third);
    void showWarningInfo();
    void openInfoLock();
    void setAsPingTarget(TargetNotifier* target);

    float bonusHeight_ = 0;
    std::array<engine::Sprite*, kBarCount> bars_{};
    bool warningShown_ = false;
};
