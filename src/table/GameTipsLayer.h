// The play advice bubbles of the coaching rounds. Stand-in until the tips are built.
#pragma once

#include "engine/node/Layer.h"

#include <cstdint>

/// One coaching tip, shown on the table layer under `kTipTag`. For now it
/// records how it was made; the tips work grows it in place.
class GameTipsLayer : public engine::Layer {
public:
    /// The table layer's tag for the one tip shown at a time.
    static constexpr int kTipTag = 100;

    /// The advice for a hand's totals.
    static GameTipsLayer* create(int bigger, int smaller, int seat, int hand);
    /// A tip of a fixed type (11 insurance, 14 and 15 the closing tips).
    static GameTipsLayer* createWithType(int type, std::int64_t amount);
};
