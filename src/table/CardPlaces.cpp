/*
 * Turns a seat, hand and card index into a table point by picking a base from fixed layout tables,
 * stepping right for later cards and adding half the screen bonus. The player base depends on the
 * split flags in the shared game data, read afresh on each call, so the same card can get another
 * point once its seat splits.
 */
#include "table/CardPlaces.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/GameData.h"
#include "toolkit/LayoutUtility.h"

#include <array>

namespace card_places {

namespace {

struct CardHandBases {
    engine::Point whole;
    engine::Point splitFirst;
    engine::Point splitSecond;
};

constexpr std::array<CardHandBases, 3> kPlayerCardBases{{
    {{350, 165}, {364, 166}, {306, 173.2}},
    {{210, 157}, {220, 154}, {161, 161}},
    {{64, 165}, {81, 166}, {23, 173.2}},
}};
constexpr engine::Point kDealerCardBase{204, 233};
constexpr engine::Point kShoeLayoutPoint{398.7, 227.9};

} // namespace

engine::Point centredOnTable(engine::Point layoutPoint)
{
    return {LayoutUtility::nScreen_Bonus_Width / 2.0 + layoutPoint.x,
            LayoutUtility::nScreen_Bonus_Height / 2.0 + layoutPoint.y};
}

bool isCardPlace(int seat, int hand, int index)
{
    // Only the lower end is checked: an index has no upper limit here.
    if (index < 1) return false;
    if (seat == kDealerSeat) return hand == 0;
    return GameData::isPlayerSeat(seat) && (hand == 0 || hand == 1);
}

bool seatHasSplit(int seat)
{
    if (!GameData::isPlayerSeat(seat) || !GameGlobal::dataModal) return false;
    const GameData* data = GameGlobal::dataModal->gameData();
    return data && data->splitFlags[static_cast<std::size_t>(seat)];
}

engine::Point cardPosition(int seat, int index, int hand)
{
    if (hand != 0 && hand != 1) return {};
    engine::Point base;
    if (seat == kDealerSeat) {
        base = kDealerCardBase;
    } else if (GameData::isPlayerSeat(seat)) {
        const CardHandBases& bases = kPlayerCardBases[static_cast<std::size_t>(seat)];
        // Before a split both hands share the whole base, so the hand number has no effect.
        base = !seatHasSplit(seat) ? bases.whole : hand == 0 ? bases.splitFirst : bases.splitSecond;
    } else {
        return {};
    }
    // In double, so a huge index from the server cannot overflow.
    const double along = kCardSpacing * (static_cast<double>(index) - 1);
    // Card 3 of seat 0's second split hand gets 306 + 2 * 14 = 334 across and 173.2 up, before the
    // bonus.
    return centredOnTable({base.x + along, base.y});
}

engine::Point shoePoint()
{
    return centredOnTable(kShoeLayoutPoint);
}

} // namespace card_places
