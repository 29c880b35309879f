// A hand's totals: aces count 1, and one of them 11 when that does not bust.
#include "server/rules/HandTotals.h"

namespace server::rules {

Totals totalsOf(std::span<const Card> cards)
{
    int hard = 0;
    bool ace = false;
    for (const Card& card : cards) {
        hard += card.value();
        ace = ace || card.isAce();
    }
    // Only one ace can ever count 11: two would make 22.
    if (ace && hard + 10 <= 21) return {hard + 10, hard};
    return {hard, 0};
}

bool isSoft(std::span<const Card> cards)
{
    return totalsOf(cards).smallest != 0;
}

bool isBust(std::span<const Card> cards)
{
    return totalsOf(cards).largest > 21;
}

bool isNatural(std::span<const Card> cards, bool fromSplit)
{
    return !fromSplit && cards.size() == 2 && totalsOf(cards).largest == 21;
}

} // namespace server::rules
