// What a hand counts: the pair the wire sends with every card.
#pragma once

#include "server/rules/Card.h"

#include <span>

namespace server::rules {

/// [largest, smallest]: the highest total the hand can count, and the lower
/// total when an ace can count both ways without busting (0 otherwise).
/// "3T","14" gives {14, 0}; "21" alone gives {11, 1}; "21","47" gives {18, 8};
/// "21","3K" gives {21, 11}; "21","3K","45" gives {16, 0}.
struct Totals {
    int largest = 0;
    int smallest = 0;
    bool operator==(const Totals&) const = default;
};

Totals totalsOf(std::span<const Card> cards);

/// The hand's best total (largest).
inline int bestTotal(std::span<const Card> cards)
{
    return totalsOf(cards).largest;
}
/// True when the best total counts an ace as 11.
bool isSoft(std::span<const Card> cards);
bool isBust(std::span<const Card> cards);
/// Two cards counting 21, on a hand that was not split.
bool isNatural(std::span<const Card> cards, bool fromSplit);

} // namespace server::rules
