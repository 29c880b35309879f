/*
 * Small rules on card codes and on the cards of a hand as they lie on the table. Both table reads
 * pass over collected cards, so a card from a finished hand can't be taken for one in play.
 */
#include "table/HandDecisionRules.h"

#include "table/PokerCard.h"
#include "table/PokersLayer.h"

namespace hand_rules {

std::optional<char> rankOf(const std::string& code)
{
    // The rank is the second character, so a shorter code has none.
    if (code.size() < 2) return std::nullopt;
    return code[1];
}

bool isTenValued(char rank)
{
    return rank == 'T' || rank == 'J' || rank == 'Q' || rank == 'K';
}

bool isSplittablePair(const std::string& first, const std::string& second)
{
    const std::optional<char> a = rankOf(first);
    const std::optional<char> b = rankOf(second);
    if (!a || !b) return false;
    // Ten-valued cards pair across ranks: a ten and a king can be split, a nine and a ten can't.
    return *a == *b || (isTenValued(*a) && isTenValued(*b));
}

std::string cardCodeAt(const PokersLayer* pokers, int seat, int hand, int index)
{
    if (!pokers) return {};
    for (const PokerCard* card : pokers->cards()) {
        if (card->isCollected()) continue;
        if (card->getPlayerPos() == seat && card->getCardSet() == hand && card->getCardIndex() == index)
            return card->getGameColor();
    }
    return {};
}

int cardsInHand(const PokersLayer* pokers, int seat, int hand)
{
    if (!pokers) return 0;
    int count = 0;
    for (const PokerCard* card : pokers->cards()) {
        if (!card->isCollected() && card->getPlayerPos() == seat && card->getCardSet() == hand) ++count;
    }
    return count;
}

std::int64_t insuranceCost(std::int64_t stake)
{
    // Whole chips, rounded down: a stake of 25 costs 12.
    return stake / 2;
}

} // namespace hand_rules
