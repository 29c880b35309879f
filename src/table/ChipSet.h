// One stack of chips on the felt: a chip picture chosen by the amount, a plate and the amount.
#pragma once

#include "engine/node/Layer.h"

#include <cstdint>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine
class AutoSizeLabel;

/// A stack is a colour layer of no size (it fills nothing) at full opacity,
/// cascading its opacity, so fading the set fades its plate, chip and text.
/// Its parts are centred on the set's position.
class ChipSet : public engine::LayerColor {
public:
    enum ChipType {
        kInsuranceStake = 0,
        kHandStake = 1,
        kInsurancePayout = 2,
        kDealerPayout = 3,
    };

    static constexpr const char* kPlateFrame = "game_bg_chipset.png";
    static constexpr const char* kFirstChipFrame = "game_chips_1k.png";

    /// A new set with its plate, chip and text, not yet placed; null when it cannot be built.
    static ChipSet* create();
    bool init() override;

    virtual int getPlayerPos() const { return seat_; }
    virtual int getChipsSetIdx() const { return index_; }
    virtual void setChipsSetIdx(int index) { index_ = index; }
    virtual std::int64_t getChipsMoney() const { return money_; }
    virtual ChipType getChipsType() const { return type_; }
    virtual void setChipsType(ChipType type) { type_ = type; }

    /// The amount shown (short money form) and its chip picture.
    void setChips(std::int64_t money);
    void setChipsInfo(int seat, ChipType type, std::int64_t money, int index);
    /// Shows the chip picture of the largest denomination the amount reaches.
    void setChipsColor(std::int64_t money);
    /// The last step of a move: `target` keeps its seat and hand and becomes a
    /// hand stake holding both amounts. A null target changes nothing.
    void setChipsInfoByChips(engine::Node* node, ChipSet* target);
    /// Leaves only the chip picture: a flying stack shows no plate or text.
    void removeUnusedPart();

    /// The chip picture's frame name for an amount.
    static const char* chipFrameFor(std::int64_t money);

    /// The parts; the plate and the text are null once removed.
    engine::Scale9Sprite* getPlate() const { return plate_; }
    engine::Sprite* getChipIcon() const { return icon_; }
    AutoSizeLabel* getMoneyLabel() const { return label_; }

private:
    // Children of this set: the tree keeps them alive.
    engine::Scale9Sprite* plate_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    AutoSizeLabel* label_ = nullptr;

    int seat_ = 0;
    int index_ = 0;
    std::int64_t money_ = 0;
    ChipType type_ = kHandStake;
};
