// One score plate per hand.
#pragma once

#include "engine/node/Layer.h"

class ScoreSet;

/// Scaffold: the scores work fills in the bodies.
class ScoreLayer : public engine::LayerColor {
public:
    static ScoreLayer* create()
    {
        auto* layer = engine::makeAutoreleased<ScoreLayer>();
        return layer->init() ? layer : nullptr;
    }
    /// The live instance, or null.
    static ScoreLayer* scoreLayer() { return instance_; }

    ScoreLayer() = default;
    ~ScoreLayer() override
    {
        if (instance_ == this) instance_ = nullptr;
    }
    ScoreLayer(const ScoreLayer&) = delete;
    ScoreLayer& operator=(const ScoreLayer&) = delete;

    bool init() override
    {
        if (!engine::LayerColor::init()) return false;
        instance_ = this;
        return true;
    }

    engine::Point getScorePosition(int /*seat*/, int /*hand*/) const { return {}; }
    /// The hand's plate; created when missing and `create` is set, else null.
    ScoreSet* readScoreSetByInfo(int /*seat*/, int /*hand*/, bool /*create*/) { return nullptr; }
    void splitScoreByPos(int /*seat*/) {}
    void removeAllScoreSet() {}

private:
    static inline ScoreLayer* instance_ = nullptr;
};
