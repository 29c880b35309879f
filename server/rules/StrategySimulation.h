// Rounds dealt by the engine (shoe, dealer's rule, settlement) to one
// basic-strategy player: the measured side of the house-edge check.
#pragma once

#include "server/rules/BasicStrategy.h"
#include "server/rules/Card.h"
#include "server/rules/RuleSet.h"
#include "server/rules/Shoe.h"

#include <cstdint>
#include <vector>

namespace server::rules {

/// What a run of rounds returned, in half stakes so that every result (a
/// blackjack's 3:2, a surrender's half) is a whole number and runs add up exactly.
struct SimulatedReturn {
    std::uint64_t rounds = 0;
    std::int64_t halfStakes = 0;
    /// The sum of each round's return squared, for the interval.
    std::uint64_t halfStakesSquared = 0;

    void add(const SimulatedReturn& other);
    /// The mean return per round, in stakes.
    double mean() const;
    /// Half the width of the mean's interval at `z` standard errors
    /// (2.5758 for 99 %).
    double halfWidth(double z) const;
};

/// One seat playing basic strategy, one hand a round (two after a split).
class StrategyRound {
public:
    explicit StrategyRound(const RuleSet& rules) : rules_(rules) {}

    /// Deals and settles one round; what it returned, in half stakes.
    int play(Shoe& shoe);

private:
    struct Hand {
        std::vector<Card> cards;
        std::int64_t stake = 0;
        bool fromSplit = false;
        bool surrendered = false;
    };

    void playHand(Hand& hand, Card up, Shoe& shoe, Offered offered);

    RuleSet rules_;
    // No re-split: a round has two hands at most.
    Hand hands_[2];
    int handCount_ = 0;
    std::vector<Card> dealer_;
};

/// `rounds` rounds from one shoe seeded with `seed` (`rules.decks` decks,
/// reshuffled at the cut card).
SimulatedReturn simulateBasicStrategy(const RuleSet& rules, std::uint64_t rounds, std::uint64_t seed);

/// The same spread over `threads` threads, each with its own shoe seeded
/// from `seed`; the result depends only on the three numbers.
SimulatedReturn simulateBasicStrategy(const RuleSet& rules, std::uint64_t rounds, std::uint64_t seed,
                                      unsigned threads);

} // namespace server::rules
