// Exact expected return by recursion. It deliberately repeats the rules of
// play and settlement from the RuleSet instead of calling the engine's
// totals, dealer or settlement functions: the two must agree, not share faults.
// The one thing shared is the strategy, the player whose return is measured.
#include "server/rules/ExpectedReturn.h"

#include "server/rules/BasicStrategy.h"

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

namespace server::rules {
namespace {

// Ranks by value: 1 (ace) to 9 once each, 10 four times (T, J, Q, K).
double exactCardChance(int value)
{
    return value == 10 ? 4.0 / 13.0 : 1.0 / 13.0;
}

struct ExactTotals {
    int largest;
    int smallest;
};

ExactTotals exactTotals(int hard, bool ace)
{
    if (ace && hard + 10 <= 21) return {hard + 10, hard};
    return {hard, 0};
}

bool exactCompletesBlackjack(int up, int hole)
{
    return (up == 1 && hole == 10) || (up == 10 && hole == 1);
}

void exactDealerFrom(int hard, bool ace, double weight, const RuleSet& rules, DealerOutcomes& out)
{
    if (hard > 21) {
        out.chance[DealerOutcomes::bust] += weight;
        return;
    }
    const ExactTotals totals = exactTotals(hard, ace);
    const bool soft = totals.smallest != 0;
    const bool draws = totals.largest < 17 || (totals.largest == 17 && soft && rules.dealerHitsSoft17);
    if (!draws) {
        out.chance[static_cast<std::size_t>(totals.largest - 17)] += weight;
        return;
    }
    for (int value = 1; value <= 10; ++value)
        exactDealerFrom(hard + value, ace || value == 1, weight * exactCardChance(value), rules, out);
}

// The values of one round's hands against one up card, in stakes.
class ExactPlayer {
public:
    ExactPlayer(const RuleSet& rules, int up, const DealerOutcomes& dealer)
        : rules_(rules), up_(up), dealer_(dealer)
    {
    }

    /// A two-card hand that is not a blackjack, on its first decision.
    double firstDecision(int first, int second)
    {
        return twoCards(first, second, Offered{true, true, rules_.surrender});
    }

    // Standing on `total` (22 and more is a bust, which loses whatever the dealer has).
    double stand(int total) const
    {
        if (total > 21) return -1.0;
        double win = dealer_.chance[DealerOutcomes::bust];
        double push = 0.0;
        for (int dealerTotal = 17; dealerTotal <= 21; ++dealerTotal) {
            if (dealerTotal < total) win += dealer_.finalTotal(dealerTotal);
            if (dealerTotal == total) push += dealer_.finalTotal(dealerTotal);
        }
        return win - (1.0 - win - push);
    }

    // A hand after a hit: nothing but hit and stand is offered.
    double played(int hard, bool ace)
    {
        const ExactTotals totals = exactTotals(hard, ace);
        if (totals.largest > 21) return -1.0;
        const auto key = std::make_pair(hard, ace);
        if (const auto found = played_.find(key); found != played_.end()) return found->second;
        const Decision decision =
            basicStrategyByTotals(totals.largest, totals.smallest, 0, up_, rules_, Offered{});
        double value = 0.0;
        if (decision == Decision::Stand) {
            value = stand(totals.largest);
        } else if (decision == Decision::Hit) {
            for (int card = 1; card <= 10; ++card)
                value += exactCardChance(card) * played(hard + card, ace || card == 1);
        } else {
            throw std::logic_error("basic strategy chose a decision that was not offered");
        }
        played_.emplace(key, value);
        return value;
    }

    /// The value of `decision` on a first two-card hand; NaN when it is not offered.
    double firstDecisionValue(int first, int second, Decision decision)
    {
        Offered offered{true, first == second, rules_.surrender};
        return decide(first, second, decision, offered);
    }

private:
    double twoCards(int first, int second, Offered offered)
    {
        const ExactTotals totals = exactTotals(first + second, first == 1 || second == 1);
        const int pairRank = first == second ? first : 0;
        if (pairRank == 0) offered.split = false;
        const Decision decision =
            basicStrategyByTotals(totals.largest, totals.smallest, pairRank, up_, rules_, offered);
        const double value = decide(first, second, decision, offered);
        if (std::isnan(value)) throw std::logic_error("basic strategy chose a decision that was not offered");
        return value;
    }

    double decide(int first, int second, Decision decision, Offered offered)
    {
        const int hard = first + second;
        const bool ace = first == 1 || second == 1;
        switch (decision) {
        case Decision::Stand:
            return stand(exactTotals(hard, ace).largest);
        case Decision::Hit: {
            double value = 0.0;
            for (int card = 1; card <= 10; ++card)
                value += exactCardChance(card) * played(hard + card, ace || card == 1);
            return value;
        }
        case Decision::Double: {
            if (!offered.doubleDown) break;
            double value = 0.0;
            for (int card = 1; card <= 10; ++card)
                value += exactCardChance(card) * stand(exactTotals(hard + card, ace || card == 1).largest);
            return 2.0 * value;
        }
        case Decision::Surrender:
            if (!offered.surrender) break;
            return -0.5;
        case Decision::Split:
            if (!offered.split || first != second) break;
            return 2.0 * splitHand(first);
        }
        return std::numeric_limits<double>::quiet_NaN();
    }

    // One of the two hands of a split pair of `rank`, before its second card.
    double splitHand(int rank)
    {
        double value = 0.0;
        for (int card = 1; card <= 10; ++card) {
            double hand = 0.0;
            if (rank == 1 && rules_.splitAcesOneCard)
                hand = stand(exactTotals(1 + card, true).largest);
            else
                hand = twoCards(rank, card, Offered{rules_.doubleAfterSplit, false, false});
            value += exactCardChance(card) * hand;
        }
        return value;
    }

    const RuleSet& rules_;
    int up_;
    const DealerOutcomes& dealer_;
    std::map<std::pair<int, bool>, double> played_;
};

} // namespace

double dealerBlackjackChance(int upValue)
{
    if (upValue == 1) return exactCardChance(10);
    if (upValue == 10) return exactCardChance(1);
    return 0.0;
}

DealerOutcomes dealerOutcomes(int upValue, const RuleSet& rules, bool knownNoBlackjack)
{
    DealerOutcomes out;
    for (int hole = 1; hole <= 10; ++hole) {
        const double chance = exactCardChance(hole);
        if (exactCompletesBlackjack(upValue, hole)) {
            if (!knownNoBlackjack) out.chance[DealerOutcomes::blackjack] += chance;
            continue;
        }
        exactDealerFrom(upValue + hole, upValue == 1 || hole == 1, chance, rules, out);
    }
    if (knownNoBlackjack) {
        const double remaining = 1.0 - dealerBlackjackChance(upValue);
        for (double& chance : out.chance)
            chance /= remaining;
    }
    return out;
}

double basicStrategyExpectedReturn(const RuleSet& rules, int upValue)
{
    const double dealerBlackjack = dealerBlackjackChance(upValue);
    // Without a peek the dealer's blackjack is found at the end, and beats
    // every hand but a blackjack, doubled and split stakes included.
    const bool peeked = rules.dealerPeeks && dealerBlackjack > 0.0;
    const DealerOutcomes dealer = dealerOutcomes(upValue, rules, peeked);
    ExactPlayer player(rules, upValue, dealer);

    double played = 0.0;
    double playerBlackjack = 0.0;
    for (int first = 1; first <= 10; ++first) {
        for (int second = 1; second <= 10; ++second) {
            const double chance = exactCardChance(first) * exactCardChance(second);
            if (first + second == 11 && (first == 1 || second == 1)) {
                playerBlackjack += chance;
                continue;
            }
            played += chance * player.firstDecision(first, second);
        }
    }
    // A player's blackjack pushes against the dealer's and is paid 3:2 otherwise.
    const double blackjackValue = 1.5 * (1.0 - dealerBlackjack);
    if (peeked)
        return dealerBlackjack * -(1.0 - playerBlackjack) +
               (1.0 - dealerBlackjack) * (playerBlackjack * 1.5 + played);
    return playerBlackjack * blackjackValue + played;
}

DecisionValues firstDecisionValues(const RuleSet& rules, int upValue)
{
    const bool peeked = rules.dealerPeeks && dealerBlackjackChance(upValue) > 0.0;
    const DealerOutcomes dealer = dealerOutcomes(upValue, rules, peeked);
    ExactPlayer player(rules, upValue, dealer);
    DecisionValues values;
    for (int first = 1; first <= 10; ++first) {
        for (int second = 1; second <= 10; ++second) {
            auto& cell =
                values.value[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second - 1)];
            const bool blackjack = first + second == 11 && (first == 1 || second == 1);
            for (std::size_t decision = 0; decision < cell.size(); ++decision)
                cell[decision] =
                    blackjack ? std::numeric_limits<double>::quiet_NaN()
                              : player.firstDecisionValue(first, second, static_cast<Decision>(decision));
        }
    }
    return values;
}

double basicStrategyExpectedReturn(const RuleSet& rules)
{
    double value = 0.0;
    for (int up = 1; up <= 10; ++up)
        value += exactCardChance(up) * basicStrategyExpectedReturn(rules, up);
    return value;
}

} // namespace server::rules
