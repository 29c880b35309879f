#include "table/PlayAdvice.h"

#include "table/HandDecisionRules.h"

#include <climits>
#include <optional>

namespace play_advice {

namespace {

enum class SplitNeed { Any, HasSplit, HasNotSplit };
/// "Two" is a hand without a third card.
enum class CardsNeed { Any, Two, Three };
enum class PairNeed { Any, Pair, PairButNotAces, PairOfAces, NoAce };
/// A soft hand counts an ace as 11: its totals differ by ten.
enum class SoftNeed { Any, Soft };

/// One row of the advice: what the hand must be and what it is told. A field
/// left out asks nothing of the hand.
struct AdviceRule {
    SplitNeed split = SplitNeed::Any;
    CardsNeed cards = CardsNeed::Any;
    PairNeed pair = PairNeed::Any;
    /// The bigger total lies in [lowest, highest].
    int lowest = INT_MIN;
    int highest = INT_MAX;
    SoftNeed soft = SoftNeed::Any;
    /// The dealer's up card has one of these ranks; null for any up card, a
    /// missing or unreadable one included.
    const char* dealerRanks = nullptr;
    GameTipsBtnType advice = kNoAdvice;
    int specifyType = 0;
};

using enum GameTipsBtnType;

/// Doubling pays against these up cards: a hard 9 against a weak dealer, a
/// hard 10 against anything but a ten or an ace, a hard 11 against all but an ace.
constexpr const char* kAdviceDoubleNineAgainst = "3456";
constexpr const char* kAdviceDoubleTenAgainst = "23456789";
constexpr const char* kAdviceDoubleElevenAgainst = "23456789TJQK";

/// First match wins. A split pair is played as two ordinary hands, so after a
/// split a pair is hit or stood on; before one, pairs are split. The pair of
/// 5s is advised "split or hit" like the other small pairs, by the game's choice.
constexpr AdviceRule kAdviceRules[] = {
    {.split = SplitNeed::HasSplit,
     .cards = CardsNeed::Two,
     .pair = PairNeed::Pair,
     .lowest = 4,
     .highest = 11,
     .advice = HitSmallTotal},
    {.split = SplitNeed::HasSplit,
     .cards = CardsNeed::Two,
     .pair = PairNeed::PairOfAces,
     .advice = HitSmallTotal},
    {.split = SplitNeed::HasSplit,
     .cards = CardsNeed::Two,
     .pair = PairNeed::Pair,
     .lowest = 12,
     .highest = 17,
     .advice = HitOrStand},
    {.split = SplitNeed::HasSplit,
     .cards = CardsNeed::Two,
     .pair = PairNeed::Pair,
     .lowest = 18,
     .highest = 19,
     .advice = Stand},
    {.cards = CardsNeed::Two,
     .pair = PairNeed::PairButNotAces,
     .lowest = 4,
     .highest = 15,
     .advice = SplitOrHit},
    {.cards = CardsNeed::Two, .pair = PairNeed::Pair, .lowest = 12, .highest = 13, .advice = Split},
    {.cards = CardsNeed::Two, .pair = PairNeed::Pair, .lowest = 16, .highest = 17, .advice = Split},
    {.cards = CardsNeed::Two, .pair = PairNeed::Pair, .lowest = 18, .highest = 19, .advice = SplitOrStand},
    {.cards = CardsNeed::Two, .pair = PairNeed::NoAce, .lowest = 20, .highest = 20, .advice = StandOnTwenty},
    {.cards = CardsNeed::Two, .lowest = 13, .highest = 17, .soft = SoftNeed::Soft, .advice = SoftHit},
    {.cards = CardsNeed::Two, .lowest = 18, .highest = 20, .soft = SoftNeed::Soft, .advice = SoftStand},
    {.cards = CardsNeed::Three, .lowest = 9, .highest = 9, .advice = HitSmallTotal, .specifyType = 1},
    {.split = SplitNeed::HasNotSplit,
     .lowest = 9,
     .highest = 9,
     .dealerRanks = kAdviceDoubleNineAgainst,
     .advice = Double,
     .specifyType = 1},
    {.lowest = 9, .highest = 9, .advice = Hit, .specifyType = 1},
    {.cards = CardsNeed::Three, .lowest = 10, .highest = 10, .advice = HitSmallTotal, .specifyType = 2},
    {.split = SplitNeed::HasNotSplit,
     .lowest = 10,
     .highest = 10,
     .dealerRanks = kAdviceDoubleTenAgainst,
     .advice = Double,
     .specifyType = 2},
    {.lowest = 10, .highest = 10, .advice = Hit, .specifyType = 2},
    {.cards = CardsNeed::Three, .lowest = 11, .highest = 11, .advice = HitSmallTotal, .specifyType = 3},
    {.split = SplitNeed::HasNotSplit,
     .lowest = 11,
     .highest = 11,
     .dealerRanks = kAdviceDoubleElevenAgainst,
     .advice = Double,
     .specifyType = 3},
    {.lowest = 11, .highest = 11, .advice = Hit, .specifyType = 3},
    {.lowest = 5, .highest = 8, .advice = HitSmallTotal},
    {.lowest = 12, .highest = 16, .advice = HitOrStand},
    {.lowest = 17, .highest = 21, .advice = Stand},
};

constexpr char kAdviceAceRank = '1';

/// The hand as the rules ask about it.
struct AdviceFacts {
    const AdviceHand& hand;
    std::optional<char> first = hand_rules::rankOf(hand.firstCard);
    std::optional<char> second = hand_rules::rankOf(hand.secondCard);
    std::optional<char> dealer = hand_rules::rankOf(hand.dealerUpCard);

    /// Cards without a rank never make a pair.
    bool pair() const { return first && second && *first == *second; }
    bool hasAce() const { return first == kAdviceAceRank || second == kAdviceAceRank; }
};

bool meetsSplit(SplitNeed need, const AdviceFacts& facts)
{
    switch (need) {
    case SplitNeed::HasSplit:
        return facts.hand.seatHasSplit;
    case SplitNeed::HasNotSplit:
        return !facts.hand.seatHasSplit;
    case SplitNeed::Any:
        break;
    }
    return true;
}

bool meetsCards(CardsNeed need, const AdviceFacts& facts)
{
    switch (need) {
    case CardsNeed::Two:
        return !facts.hand.hasThirdCard;
    case CardsNeed::Three:
        return facts.hand.hasThirdCard;
    case CardsNeed::Any:
        break;
    }
    return true;
}

bool meetsPair(PairNeed need, const AdviceFacts& facts)
{
    switch (need) {
    case PairNeed::Pair:
        return facts.pair();
    case PairNeed::PairButNotAces:
        return facts.pair() && facts.first != kAdviceAceRank;
    case PairNeed::PairOfAces:
        return facts.pair() && facts.first == kAdviceAceRank;
    case PairNeed::NoAce:
        return !facts.hasAce();
    case PairNeed::Any:
        break;
    }
    return true;
}

bool meetsDealer(const char* ranks, const AdviceFacts& facts)
{
    if (!ranks) return true;
    if (!facts.dealer) return false;
    for (const char* rank = ranks; *rank; ++rank) {
        if (*rank == *facts.dealer) return true;
    }
    return false;
}

bool meets(const AdviceRule& rule, const AdviceFacts& facts)
{
    const AdviceHand& hand = facts.hand;
    if (hand.bigger < rule.lowest || hand.bigger > rule.highest) return false;
    if (rule.soft == SoftNeed::Soft && hand.smaller != hand.bigger - 10) return false;
    return meetsSplit(rule.split, facts) && meetsCards(rule.cards, facts) && meetsPair(rule.pair, facts) &&
           meetsDealer(rule.dealerRanks, facts);
}

} // namespace

Advice adviseOn(const AdviceHand& hand)
{
    const AdviceFacts facts{hand};
    for (const AdviceRule& rule : kAdviceRules) {
        if (meets(rule, facts)) return {rule.advice, rule.specifyType};
    }
    return {};
}

} // namespace play_advice
