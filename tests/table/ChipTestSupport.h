// What the chips tests share: the table's chip pictures in the frame cache, a
// fixture with a running table, and point comparisons.
#pragma once

#include "support/TableFixture.h"

#include "table/ChipSet.h"
#include "table/ChipsLayer.h"

#include "engine/base/Geometry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace chip_test {

/// Every picture a chip stack can show. The table's sheet is loaded by the
/// table scene; these tests put its frames into the cache by hand.
inline constexpr std::initializer_list<const char*> kChipFrames = {
    "game_bg_chipset.png", "game_chips_500k.png", "game_chips_200k.png", "game_chips_100k.png",
    "game_chips_50k.png",  "game_chips_30k.png",  "game_chips_20k.png",  "game_chips_10k.png",
    "game_chips_5k.png",   "game_chips_2k.png",   "game_chips_1k.png",   "game_chips_500.png",
    "game_chips_100.png",  "game_chips_50.png",
};

inline void addChipFrames()
{
    auto* texture = engine::makeAutoreleased<engine::Texture2D>();
    for (const char* name : kChipFrames) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect{0, 0, 20, 20}), name);
    }
}

inline testing::AssertionResult pointsMatch(engine::Point actual, engine::Point expected)
{
    if (std::abs(actual.x - expected.x) < 1e-6 && std::abs(actual.y - expected.y) < 1e-6) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

/// Halfway through a straight flight of whole frames from `from` to `to`.
inline engine::Point midpoint(engine::Point from, engine::Point to)
{
    return (from + to) * 0.5;
}

/// A running table with the chip pictures loaded; the user sits in seat 1.
class ChipsTable : public testing_support::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        addChipFrames();
        openTable(1);
    }

    /// The stacks on the felt, in drawing order.
    std::vector<ChipSet*> sets() { return chips().chipSets(); }
    /// The first stack of the seat and hand, or null.
    ChipSet* setAt(int seat, int index)
    {
        for (ChipSet* set : sets()) {
            if (set->getPlayerPos() == seat && set->getChipsSetIdx() == index) return set;
        }
        return nullptr;
    }
    /// A stake as a bet places it.
    ChipSet* bet(int seat, std::int64_t money, int index = 0)
    {
        chips().throwChip(seat, index, money, ChipSet::kHandStake, 0, 0);
        return setAt(seat, index);
    }
};

} // namespace chip_test
