// Key 97: what a player entering mid-round is shown of the round.
#pragma once

#include "server/rules/Card.h"
#include "server/table/SeatPlay.h"

#include <span>
#include <string>
#include <vector>

namespace server::table {

/// Every seat in the round with its bet and hands (in play, so "state" is
/// always ""); the dealer with the up card only, or null before the deal.
std::string snapshotText(int shoeSize, int cardsLeft, const std::vector<SeatPlay>& plays,
                         std::span<const rules::Card> dealer);

} // namespace server::table
