// One stack of chips on the felt: a chip picture chosen by the amount, a plate and the amount.
#pragma once

#include "engine/node/Layer.h"

#include <cstdint>

/// Scaffold: the chips work fills in the bodies.
class ChipSet : public engine::LayerColor {
public:
    enum ChipType {
        kInsuranceStake = 0,
        kHandStake = 1,
        kInsurancePayout = 2,
        kDealerPayout = 3,
    };

    static ChipSet* create()
    {
        auto* set = engine::makeAutoreleased<ChipSet>();
        return set->init() ? set : nullptr;
    }

    virtual int getPlayerPos() const { return seat_; }
    virtual int getChipsSetIdx() const { return index_; }
    virtual void setChipsSetIdx(int index) { index_ = index; }
    virtual std::int64_t getChipsMoney() const { return money_; }
    virtual ChipType getChipsType() const { return type_; }
    virtual void setChipsType(ChipType type) { type_ = type; }

    /// The amount shown and its picture.
    void setChips(std::int64_t money) { money_ = money; }
    void setChipsInfo(int seat, ChipType type, std::int64_t money, int index)
    {
        type_ = type;
        seat_ = seat;
        index_ = index;
        setChips(money);
    }
    /// The chip picture for an amount.
    void setChipsColor(std::int64_t /*money*/) {}
    /// The last step of a move: `target` takes the sum as a hand stake.
    void setChipsInfoByChips(engine::Node* /*node*/, ChipSet* /*target*/) {}
    /// Leaves only the chip picture.
    void removeUnusedPart() {}

private:
    int seat_ = 0;
    int index_ = 0;
    std::int64_t money_ = 0;
    ChipType type_ = kHandStake;
};
