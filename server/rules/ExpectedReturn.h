// The exact expected return of the basic-strategy player from an infinite
// shoe, computed by recursion over the cards that can come. It checks the
// engine's play and settlement, which a simulation measures independently.
#pragma once

#include "server/rules/BasicStrategy.h"
#include "server/rules/RuleSet.h"

#include <array>

namespace server::rules {

/// How the dealer's hand ends: 17 to 21, bust, or a blackjack.
struct DealerOutcomes {
    static constexpr int bust = 5;
    static constexpr int blackjack = 6;
    /// [0] to [4]: a final 17 to 21; [bust]; [blackjack].
    std::array<double, 7> chance{};

    double finalTotal(int total) const { return chance[static_cast<std::size_t>(total - 17)]; }
};

/// The dealer's outcomes for an up card (1 for an ace, 10 for a ten), each
/// card drawn with replacement. `knownNoBlackjack`: after a peek that found
/// none, so the hole card cannot complete a blackjack.
DealerOutcomes dealerOutcomes(int upValue, const RuleSet& rules, bool knownNoBlackjack);

/// The chance that the up card's hole card completes a blackjack.
double dealerBlackjackChance(int upValue);

/// What each decision on a first two-card hand is worth, in stakes, when
/// the player then goes on by basic strategy: the check of the strategy's
/// tables. Against an ace or a ten after the dealer's peek found no blackjack.
struct DecisionValues {
    /// [first card's value - 1][second card's value - 1][Decision]: NaN for a
    /// decision not offered and for a blackjack, which has no decision.
    std::array<std::array<std::array<double, 5>, 10>, 10> value{};

    double of(int first, int second, Decision decision) const
    {
        return value[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second - 1)]
                    [static_cast<std::size_t>(decision)];
    }
};

DecisionValues firstDecisionValues(const RuleSet& rules, int upValue);

/// The expected return per round, in stakes, of a player who follows
/// basicStrategy() exactly (never insuring) under `rules`; negative for a
/// house edge. Only a hand that was not split may be split (no re-split).
double basicStrategyExpectedReturn(const RuleSet& rules);

/// The same for one dealer up card.
double basicStrategyExpectedReturn(const RuleSet& rules, int upValue);

} // namespace server::rules
