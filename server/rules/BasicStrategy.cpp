// Basic strategy for a multi-deck game whose dealer peeks, with late
// surrender, the dealer standing or hitting on soft 17, and doubling after a
// split or not. The tables hold what the player wants; what is not on offer
// falls back as each cell says.
#include "server/rules/BasicStrategy.h"

#include "server/rules/HandTotals.h"

namespace server::rules {
namespace {

// Columns: the dealer's up card 2, 3, ... 9, ten, ace.
// 'H' hit, 'S' stand, 'D' double or else hit, 'd' double or else stand.
using StrategyRow = const char[11];

// Hard totals 4 to 21 (4 only from a pair of twos that is not split).
constexpr StrategyRow strategyHardStands17[] = {
    "HHHHHHHHHH", "HHHHHHHHHH", "HHHHHHHHHH", "HHHHHHHHHH", "HHHHHHHHHH", // 4 to 8
    "HDDDDHHHHH",                                                         // 9
    "DDDDDDDDHH",                                                         // 10
    "DDDDDDDDDH",                                                         // 11
    "HHSSSHHHHH",                                                         // 12
    "SSSSSHHHHH", "SSSSSHHHHH", "SSSSSHHHHH", "SSSSSHHHHH",               // 13 to 16
    "SSSSSSSSSS", "SSSSSSSSSS", "SSSSSSSSSS", "SSSSSSSSSS", "SSSSSSSSSS", // 17 to 21
};
// Against a dealer who hits soft 17, 11 doubles against an ace too.
constexpr StrategyRow strategyHardHits17Eleven = "DDDDDDDDDD";

// Soft totals 12 to 21 (soft 12 only from a pair of aces that is not split).
constexpr StrategyRow strategySoftStands17[] = {
    "HHHHHHHHHH",                             // A,A
    "HHHDDHHHHH", "HHHDDHHHHH",               // A,2 and A,3
    "HHDDDHHHHH", "HHDDDHHHHH",               // A,4 and A,5
    "HDDDDHHHHH",                             // A,6
    "SddddSSHHH",                             // A,7
    "SSSSSSSSSS", "SSSSSSSSSS", "SSSSSSSSSS", // A,8 to 21
};
constexpr StrategyRow strategySoftHits17[] = {
    "HHHHHHHHHH", "HHHDDHHHHH", "HHHDDHHHHH", "HHDDDHHHHH", "HHDDDHHHHH",
    "HDDDDHHHHH", "dddddSSHHH", "SSSSdSSSSS", "SSSSSSSSSS", "SSSSSSSSSS",
};

// Pairs by the rank's value, aces first: 'P' splits, '-' plays the total.
constexpr StrategyRow strategyPairsDoubleAfterSplit[] = {
    "PPPPPPPPPP", // A,A
    "PPPPPP----", // 2,2
    "PPPPPP----", // 3,3
    "---PP-----", // 4,4
    "----------", // 5,5: a hard 10
    "PPPPP-----", // 6,6
    "PPPPPP----", // 7,7
    "PPPPPPPPPP", // 8,8
    "PPPPP-PP--", // 9,9
    "----------", // tens
};
constexpr StrategyRow strategyPairsNoDoubleAfterSplit[] = {
    "PPPPPPPPPP", "--PPPP----", "--PPPP----", "----------", "----------",
    "-PPPP-----", "PPPPPP----", "PPPPPPPPPP", "PPPPP-PP--", "----------",
};

int strategyColumn(int dealerUpValue)
{
    return dealerUpValue == 1 ? 9 : dealerUpValue - 2;
}

// Late surrender of a hard hand: 16 against 9, ten and ace, 15 against a
// ten; against a dealer who hits soft 17 also 15 and 17 against an ace.
bool strategySurrenders(int hardTotal, int dealerUpValue, const RuleSet& rules)
{
    const bool ace = dealerUpValue == 1;
    if (hardTotal == 16) return ace || dealerUpValue >= 9;
    if (hardTotal == 15) return dealerUpValue == 10 || (ace && rules.dealerHitsSoft17);
    if (hardTotal == 17) return ace && rules.dealerHitsSoft17;
    return false;
}

} // namespace

Decision basicStrategyByTotals(int largest, int smallest, int pairRank, int dealerUpValue,
                               const RuleSet& rules, Offered offered)
{
    // A hand that cannot be played on, or an up card that is no card: stand.
    if (largest >= 21 || dealerUpValue < 1 || dealerUpValue > 10) return Decision::Stand;
    const int column = strategyColumn(dealerUpValue);
    const bool soft = smallest != 0;
    const bool splittable = offered.split && pairRank >= 1 && pairRank <= 10;

    if (splittable) {
        // Eights against an ace: given up where the dealer hits soft 17, else split.
        if (pairRank == 8 && dealerUpValue == 1 && rules.dealerHitsSoft17 && offered.surrender)
            return Decision::Surrender;
        const auto& pairs =
            rules.doubleAfterSplit ? strategyPairsDoubleAfterSplit : strategyPairsNoDoubleAfterSplit;
        if (pairs[pairRank - 1][column] == 'P') return Decision::Split;
    } else if (offered.surrender && !soft && strategySurrenders(largest, dealerUpValue, rules)) {
        return Decision::Surrender;
    }

    char cell = 'H';
    if (soft) {
        const auto& table = rules.dealerHitsSoft17 ? strategySoftHits17 : strategySoftStands17;
        if (largest >= 12) cell = table[largest - 12][column];
    } else if (largest == 11 && rules.dealerHitsSoft17) {
        cell = strategyHardHits17Eleven[column];
    } else if (largest >= 4) {
        cell = strategyHardStands17[largest - 4][column];
    }
    switch (cell) {
    case 'S':
        return Decision::Stand;
    case 'D':
        return offered.doubleDown ? Decision::Double : Decision::Hit;
    case 'd':
        return offered.doubleDown ? Decision::Double : Decision::Stand;
    default:
        return Decision::Hit;
    }
}

Decision basicStrategy(std::span<const Card> hand, Card dealerUp, const RuleSet& rules, Offered offered)
{
    const Totals totals = totalsOf(hand);
    const int pairRank = hand.size() == 2 && hand[0].value() == hand[1].value() ? hand[0].value() : 0;
    return basicStrategyByTotals(totals.largest, totals.smallest, pairRank, dealerUp.value(), rules, offered);
}

} // namespace server::rules
