// One score plate per hand.
#pragma once

#include "engine/node/Layer.h"

class ScoreSet;

/// Holds the plates of every hand on the table in one container, which holds
/// nothing else; lookups take the last plate that matches.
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
    ~ScoreLayer() override;
    ScoreLayer(const ScoreLayer&) = delete;
    ScoreLayer& operator=(const ScoreLayer&) = delete;

    /// Becomes the live instance.
    bool init() override;

    /// Where the plate of a hand stands: its seat's point, or one of the two
    /// points of a split seat; the dealer's for seat 3 and any other seat.
    /// (0, 0) while no table layer exists.
    engine::Point getScorePosition(int seat, int hand) const;
    /// The hand's plate; created when missing and `create` is set, else
    /// null. No plate is made for a seat outside 0 to 3 or a hand outside 0
    /// and 1.
    ScoreSet* readScoreSetByInfo(int seat, int hand, bool create);
    /// Divides a seat's plate onto its two hands, each with half the total
    /// (1 for a pair of aces), moving to the split points.
    void splitScoreByPos(int seat);
    /// Removes every plate at once.
    void removeAllScoreSet();

    /// The node that holds the plates.
    engine::Node* getContainer() const { return container_; }

private:
    static inline ScoreLayer* instance_ = nullptr;

    engine::Node* container_ = nullptr;
};
