// Where the cards of each seat and hand lie on the table, in the 432 x 288 layout.
#pragma once

#include "engine/base/Geometry.h"

namespace card_places {

/// The dealer's seat number; the player seats are 0 to 2.
inline constexpr int kDealerSeat = 3;
/// Each further card of a hand lies this far to the right of the one before.
inline constexpr double kCardSpacing = 14;
/// The sheet every card frame comes from, and its property list.
inline constexpr const char* kCardSheetTexture = "game/cards.png";
inline constexpr const char* kCardSheetPlist = "game/cards.plist";

/// Whether a card can lie at that place: a player seat with hand 0 or 1, or
/// the dealer's hand 0, at an index from 1 on. Server data naming any other
/// place is skipped.
bool isCardPlace(int seat, int hand, int index);

/// Whether a player seat has split this round (never the dealer, never a seat
/// outside 0 to 2).
bool seatHasSplit(int seat);

/// The table point of card `index` (from 1) of a hand; (0, 0) for a seat
/// outside 0 to 3 or a hand other than 0 and 1.
engine::Point cardPosition(int seat, int index, int hand);

/// Where a dealt card appears before it flies to its place.
engine::Point shoePoint();

/// A point of the 432 x 288 layout moved by half the screen bonus, so the
/// table stays centred on wider and taller screens.
engine::Point centredOnTable(engine::Point layoutPoint);

} // namespace card_places
