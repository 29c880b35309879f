// The money on the felt: stakes, insurance, payouts and their movements.
#pragma once

#include "engine/node/Layer.h"
#include "table/ChipSet.h"

#include <cstdint>

/// Scaffold: the chips work fills in the bodies.
class ChipsLayer : public engine::LayerColor {
public:
    static ChipsLayer* create()
    {
        auto* layer = engine::makeAutoreleased<ChipsLayer>();
        return layer->init() ? layer : nullptr;
    }
    /// The live instance, or null.
    static ChipsLayer* chipsLayer() { return instance_; }

    ChipsLayer() = default;
    ~ChipsLayer() override
    {
        if (instance_ == this) instance_ = nullptr;
    }
    ChipsLayer(const ChipsLayer&) = delete;
    ChipsLayer& operator=(const ChipsLayer&) = delete;

    bool init() override
    {
        if (!engine::LayerColor::init()) return false;
        instance_ = this;
        return true;
    }

    engine::Point getChipPosition(int /*seat*/, int /*index*/) const { return {}; }
    void throwChip(int /*seat*/, int /*index*/, std::int64_t /*money*/, ChipSet::ChipType /*type*/,
                   int /*toSeat*/, int /*toIndex*/)
    {
    }
    void moveChip(int /*fromSeat*/, int /*fromIndex*/, int /*toSeat*/, int /*toIndex*/) {}
    /// Never null: a missing stake is created empty.
    ChipSet* readChipSet(int /*seat*/, int /*index*/) { return nullptr; }
    bool checkChipSet(int /*seat*/, int /*index*/) const { return false; }
    void splitChipSetByPos(int /*seat*/) {}
    /// Releases the engine when done.
    void winInsuranceChip(int /*seat*/, std::int64_t /*amount*/) {}
    void loseInsuranceChip() {}
    void seperateChips(int /*seat*/, int /*index*/, bool /*won*/) {}
    void surrenderChips(int /*seat*/) {}
    void removeUnusedChip() {}
    void removeChipSet(ChipSet* /*set*/) {}
    void removeAllChipSet() {}
    /// The user has money at stake in the running round.
    bool checkWasSpent() const { return false; }
    void notifyRefreshPlayerChips(engine::Node* /*node*/, int /*seat*/) {}
    void busydone() {}

private:
    static inline ChipsLayer* instance_ = nullptr;
};
