// The money on the felt: stakes, insurance, payouts and their movements.
#pragma once

#include "engine/node/Layer.h"
#include "table/ChipSet.h"

#include <cstdint>
#include <functional>
#include <vector>

/// Every stack on the felt lives in one container node. Stacks are not keyed:
/// a seat may hold several (its stake and its insurance in hand 0), and every
/// lookup scans the container and takes the last stack that matches.
///
/// Like a stack, the layer is a colour layer of no size at full opacity, so
/// it fills nothing and cascades no transparency onto the stacks.
class ChipsLayer : public engine::LayerColor {
public:
    /// Tag of the action that holds the engine after the insurance payout.
    static constexpr int kEngineReleaseActionTag = 1;
    /// How long the engine stays held after the insurance payout reaches the seat.
    static constexpr double kInsuranceReleaseDelay = 1.0;

    static ChipsLayer* create();
    /// The live instance, or null.
    static ChipsLayer* chipsLayer() { return instance_; }

    ChipsLayer() = default;
    ~ChipsLayer() override;
    ChipsLayer(const ChipsLayer&) = delete;
    ChipsLayer& operator=(const ChipsLayer&) = delete;

    bool init() override;

    /// Where a seat's hand stacks stand; (0, 0) while no table exists.
    engine::Point getChipPosition(int seat, int index) const;
    /// Puts chips on the felt, replacing the stack of the same seat, type and
    /// hand by one holding both amounts; a dealer payout then moves onto
    /// (toSeat, toIndex). Nothing while no table exists.
    void throwChip(int seat, int index, std::int64_t money, ChipSet::ChipType type, int toSeat, int toIndex);
    /// Flies one stack onto another, which then holds both amounts. Nothing
    /// when either stack is missing.
    void moveChip(int fromSeat, int fromIndex, int toSeat, int toIndex);
    /// The stack of that seat and hand; never null: a missing stake is created empty.
    ChipSet* readChipSet(int seat, int index);
    /// Whether the seat has a stack of any type in that hand.
    bool checkChipSet(int seat, int index) const;
    /// Divides a seat's stake onto its two hands.
    void splitChipSetByPos(int seat);
    /// Pays the seat's insurance (`amount` is what the seat receives, stake
    /// included) and releases the engine when done.
    void winInsuranceChip(int seat, std::int64_t amount);
    /// Takes every insurance stake away.
    void loseInsuranceChip();
    /// Settles a hand's stacks, insurance aside: to the seat when won, away when lost.
    void seperateChips(int seat, int index, bool won);
    /// Returns half the hand-0 stake to the seat and half to the dealer.
    void surrenderChips(int seat);
    /// At the round's end sweeps every seat's remaining stacks to the dealer.
    void removeUnusedChip();
    /// Removes one stack at once; null or a stack that is not on the felt: nothing.
    void removeChipSet(ChipSet* set);
    /// Removes every stack at once.
    void removeAllChipSet();
    /// The user has money at stake in the running round.
    bool checkWasSpent() const;
    /// The seat's money text and the bet panel's chips are out of date.
    void notifyRefreshPlayerChips(engine::Node* node, int seat);
    /// The insurance payout has reached the seat: the table's command engine
    /// goes on `kInsuranceReleaseDelay` later, through an action on this layer
    /// tagged `kEngineReleaseActionTag`.
    void busydone();

    /// Every stack, in drawing order.
    std::vector<ChipSet*> chipSets() const;

private:
    /// The last stack for which `matches` holds, or null.
    ChipSet* findLast(const std::function<bool(const ChipSet&)>& matches) const;
    /// A new stack added to the container at `zOrder`.
    ChipSet* addChipSet(engine::Point position, int seat, ChipSet::ChipType type, std::int64_t money,
                        int index, int zOrder);
    /// Strips the stack to its chip and flies it to `point` in `seconds`, then removes it.
    static void flyAway(ChipSet* set, engine::Point point, double seconds);

    static inline ChipsLayer* instance_ = nullptr;
    engine::Node* container_ = nullptr;
};
