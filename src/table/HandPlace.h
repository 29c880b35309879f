// Which seat and hand numbers name a hand on the table.
#pragma once

#include "data/GameData.h"

namespace hand_place {

inline constexpr int kHandsPerSeat = 2;

/// Seats 0 to 2 and the dealer (3), each with hands 0 and 1.
constexpr bool isHandOnTable(int seat, int hand)
{
    return seat >= 0 && seat <= GameData::kDealerSeat && hand >= 0 && hand < kHandsPerSeat;
}

} // namespace hand_place
