// The decision a basic-strategy player makes: for bots and the automatic player.
#pragma once

#include "server/rules/Card.h"
#include "server/rules/RuleSet.h"

#include <span>

namespace server::rules {

enum class Decision { Hit, Stand, Double, Split, Surrender };

/// What may be chosen on this decision besides hit and stand.
struct Offered {
    bool doubleDown = false;
    bool split = false;
    bool surrender = false;
};

/// The basic-strategy decision for `hand` against the dealer's up card under
/// `rules`; only ever one of those offered (a wanted double that is not
/// offered becomes a hit, or a stand where the table says so).
Decision basicStrategy(std::span<const Card> hand, Card dealerUp, const RuleSet& rules, Offered offered);

/// The same from what a client sees: its hand's [largest, smallest] pair and
/// whether its two cards are a pair (`pairRank`: the rank's value 1 to 10, or
/// 0 for no pair), the dealer's up card value (1 for an ace).
Decision basicStrategyByTotals(int largest, int smallest, int pairRank, int dealerUpValue,
                               const RuleSet& rules, Offered offered);

/// Basic strategy never takes insurance.
inline bool takesInsurance()
{
    return false;
}

} // namespace server::rules
