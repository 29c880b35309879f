// The simulated side of the house-edge check, played with the engine's own parts.
#include "server/rules/StrategySimulation.h"

#include "server/rules/BasicStrategy.h"
#include "server/rules/DealerPlay.h"
#include "server/rules/HandTotals.h"
#include "server/rules/Settlement.h"

#include <cmath>
#include <thread>

namespace server::rules {
namespace {

// Two half stakes: a stake whose 3:2 and half are whole.
constexpr std::int64_t simulationStake = 2;

// Well-spread seeds for the threads from one seed (the splitmix64 step).
std::uint64_t simulationThreadSeed(std::uint64_t seed, unsigned thread)
{
    // Adding 1 to `thread` moves thread 0 off the bare seed. The multiplier is odd and each later
    // step can be undone, so two threads of one run cannot get the same value.
    std::uint64_t value = seed + 0x9E3779B97F4A7C15ull * (thread + 1ull);
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

} // namespace

void SimulatedReturn::add(const SimulatedReturn& other)
{
    rounds += other.rounds;
    halfStakes += other.halfStakes;
    halfStakesSquared += other.halfStakesSquared;
}

double SimulatedReturn::mean() const
{
    if (rounds == 0) return 0.0;
    return static_cast<double>(halfStakes) / 2.0 / static_cast<double>(rounds);
}

double SimulatedReturn::halfWidth(double z) const
{
    // One round has no spread, and n - 1 below would be zero.
    if (rounds < 2) return 0.0;
    const double n = static_cast<double>(rounds);
    const double mean = static_cast<double>(halfStakes) / n;
    // Sample variance in half stakes: the mean square less the squared mean, scaled by n / (n -
    // 1). Two rounds of +2 and -2 give a mean of 0, a variance of 4 * 2 / 1 = 8 and a result of z
    // * sqrt(8 / 2) / 2 = z.
    const double variance = (static_cast<double>(halfStakesSquared) / n - mean * mean) * n / (n - 1.0);
    return z * std::sqrt(variance / n) / 2.0;
}

void StrategyRound::playHand(Hand& hand, Card up, Shoe& shoe, Offered offered)
{
    // No total is checked here: the loop ends only when basicStrategy answers something other than
    // Hit.
    for (;;) {
        switch (basicStrategy(hand.cards, up, rules_, offered)) {
        case Decision::Stand:
            return;
        case Decision::Surrender:
            hand.surrendered = true;
            return;
        case Decision::Double:
            hand.stake *= 2;
            hand.cards.push_back(shoe.draw());
            return;
        case Decision::Hit:
            hand.cards.push_back(shoe.draw());
            // After a hit only hit and stand are left.
            offered = Offered{};
            break;
        case Decision::Split: {
            // hands_ is a fixed array, so `hand` stays valid while the second place is filled.
            // That place may still hold an earlier round's hand, so each field is set anew.
            Hand& second = hands_[handCount_++];
            second.cards.assign(1, hand.cards.back());
            second.stake = hand.stake;
            second.fromSplit = true;
            second.surrendered = false;
            hand.cards.pop_back();
            hand.fromSplit = true;
            // Split aces take one card each and no decision.
            const bool decides = !(hand.cards.front().isAce() && rules_.splitAcesOneCard);
            // Not offering a second split is what keeps handCount_ within the two places of
            // hands_.
            const Offered afterSplit{rules_.doubleAfterSplit, false, false};
            hand.cards.push_back(shoe.draw());
            if (decides) playHand(hand, up, shoe, afterSplit);
            second.cards.push_back(shoe.draw());
            if (decides) playHand(second, up, shoe, afterSplit);
            return;
        }
        }
    }
}

int StrategyRound::play(Shoe& shoe)
{
    handCount_ = 1;
    Hand& first = hands_[0];
    first.cards.clear();
    first.stake = simulationStake;
    first.fromSplit = false;
    first.surrendered = false;
    dealer_.clear();
    first.cards.push_back(shoe.draw());
    dealer_.push_back(shoe.draw());
    first.cards.push_back(shoe.draw());
    dealer_.push_back(shoe.draw());
    const Card up = dealer_.front();

    const bool peeks = rules_.dealerPeeks && (up.isAce() || up.value() == 10);
    // With a peek under an ace or a ten, a dealer's blackjack ends the round before the player can
    // add to his stake; without it the blackjack counts only at settlement. A player's own
    // blackjack skips the decisions too.
    const bool settledAtOnce = (peeks && isNatural(dealer_, false)) || isNatural(first.cards, false);
    if (!settledAtOnce) {
        const bool pair = first.cards[0].value() == first.cards[1].value();
        playHand(first, up, shoe, Offered{true, pair, rules_.surrender});
        bool dealerPlays = false;
        for (int i = 0; i < handCount_; ++i)
            dealerPlays = dealerPlays || (!hands_[i].surrendered && !isBust(hands_[i].cards));
        while (dealerPlays && dealerDraws(dealer_, rules_))
            dealer_.push_back(shoe.draw());
    }

    std::int64_t returned = 0;
    for (int i = 0; i < handCount_; ++i) {
        const Hand& hand = hands_[i];
        const Settlement settlement =
            settle(FinishedHand{hand.cards, hand.stake, hand.fromSplit, hand.surrendered}, dealer_);
        // The net result of the hand: one of stake 2 that gets nothing back adds -2.
        returned += settlement.returned - hand.stake;
    }
    return static_cast<int>(returned);
}

SimulatedReturn simulateBasicStrategy(const RuleSet& rules, std::uint64_t rounds, std::uint64_t seed)
{
    Shoe shoe(rules.decks, seed, rules.penetration);
    StrategyRound round(rules);
    SimulatedReturn result;
    for (std::uint64_t i = 0; i < rounds; ++i) {
        if (shoe.needsShuffle()) shoe.shuffle();
        const std::int64_t value = round.play(shoe);
        result.halfStakes += value;
        // The product is taken signed, so a round of -2 gives 4 before the cast.
        result.halfStakesSquared += static_cast<std::uint64_t>(value * value);
    }
    result.rounds = rounds;
    return result;
}

SimulatedReturn simulateBasicStrategy(const RuleSet& rules, std::uint64_t rounds, std::uint64_t seed,
                                      unsigned threads)
{
    if (threads <= 1) return simulateBasicStrategy(rules, rounds, simulationThreadSeed(seed, 0));
    std::vector<SimulatedReturn> parts(threads);
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (unsigned thread = 0; thread < threads; ++thread) {
        // The remainder goes to the first threads, one round each: 10 rounds over 4 threads are
        // shared as 3, 3, 2 and 2.
        const std::uint64_t share = rounds / threads + (thread < rounds % threads ? 1 : 0);
        // `thread` and `share` are copied because they belong to one pass of the loop; the rest is
        // held by reference and outlives the joins below. Each worker writes only its own element
        // of `parts`, so no lock is needed.
        workers.emplace_back([&, thread, share] {
            parts[thread] = simulateBasicStrategy(rules, share, simulationThreadSeed(seed, thread));
        });
    }
    SimulatedReturn total;
    for (unsigned thread = 0; thread < threads; ++thread) {
        workers[thread].join();
        total.add(parts[thread]);
    }
    return total;
}

} // namespace server::rules
