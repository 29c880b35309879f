// The full-screen celebration of one of the user's own winning hands.
#pragma once

#include "engine/node/Layer.h"
#include "table/ResultSet.h"

#include <cstdint>
#include <string>
#include <vector>

/// A dimmed screen with the win's word, decorations and money, a light that
/// swells behind them and stars that burst from it. It takes every touch
/// while it exists and closes when one ends, or 2.5 s after its creation.
class WinEffectLayer : public engine::LayerColor {
public:
    static WinEffectLayer* create()
    {
        auto* layer = engine::makeAutoreleased<WinEffectLayer>();
        return layer->init() ? layer : nullptr;
    }
    WinEffectLayer() = default;
    /// Gives back the animations it loaded.
    ~WinEffectLayer() override;
    WinEffectLayer(const WinEffectLayer&) = delete;
    WinEffectLayer& operator=(const WinEffectLayer&) = delete;

    /// The dimmed, hidden layer, with its close already timed.
    bool init() override;

    ResultSet::ResultType getEffectType() const { return type_; }
    /// Adds the pictures of the kind of win and the money, and plays its sounds.
    void setLayerEffectType(ResultSet::ResultType type, std::int64_t money);
    /// Shows the layer and starts the light.
    void play();
    /// Removes the layer and everything in it.
    void close(float elapsed);

    /// The node that holds the pictures, the money and the light.
    engine::Node* getContainer() const { return container_; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

private:
    /// The light has swollen: the stars burst and the light shines on.
    void lightSettled(engine::Node* light);

    ResultSet::ResultType type_ = ResultSet::kLose;
    float bonusWidth_ = 0;
    float bonusHeight_ = 0;
    engine::Node* container_ = nullptr;
    std::vector<std::string> loadedAnimations_;
};
