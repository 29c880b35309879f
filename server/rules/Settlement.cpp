// Settling a finished hand against the dealer's cards.
#include "server/rules/Settlement.h"

#include "server/rules/HandTotals.h"

namespace server::rules {

Settlement settle(const FinishedHand& hand, std::span<const Card> dealer)
{
    const std::int64_t stake = hand.stake;
    if (hand.surrendered) return {"surrender", stake / 2};
    if (isBust(hand.cards)) return {"bust", 0};

    const bool dealerNatural = isNatural(dealer, false);
    if (isNatural(hand.cards, hand.fromSplit)) {
        if (dealerNatural) return {"push", stake};
        // 3:2, the half rounded down: a stake of 25 returns 25 + 37.
        return {"blackjack", stake + stake * 3 / 2};
    }
    // A dealer's blackjack beats every other hand, a three-card 21 too.
    if (dealerNatural) return {"lose", 0};

    const int player = bestTotal(hand.cards);
    const int house = bestTotal(dealer);
    if (house > 21 || player > house) return {"win", 2 * stake};
    if (player == house) return {"push", stake};
    return {"lose", 0};
}

std::int64_t insuranceReturn(std::int64_t insuranceStake)
{
    return 3 * insuranceStake;
}

} // namespace server::rules
