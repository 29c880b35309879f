// The word a hand's score plate shows in place of its totals.
#pragma once

#include <optional>
#include <string>

/// "BJ" when the hand's second card brings it to 21 and the hand was dealt
/// whole (the dealer's always is), "21" when it is a hand of a split seat;
/// nothing for any other card, whose plate shows the totals.
std::optional<std::string> handScoreWord(int seat, int index, int largest, bool seatHasSplit);
