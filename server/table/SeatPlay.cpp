/*
 * Works out which decisions beyond hit and stand a hand may take, from its cards, the seat's split
 * flag, the player's money and the table's rules.
 */
#include "server/table/SeatPlay.h"

namespace server::table {

bool isPair(const std::vector<rules::Card>& cards)
{
    return cards.size() == 2 &&
           (cards[0].rank == cards[1].rank || (cards[0].value() == 10 && cards[1].value() == 10));
}

rules::Offered offeredFor(const SeatPlay& play, std::size_t handIndex, const rules::RuleSet& rules)
{
    rules::Offered offered;
    if (handIndex >= play.hands.size()) return offered;
    const PlayHand& hand = play.hands[handIndex];
    const bool firstDecision = !hand.done && hand.cards.size() == 2;
    if (!firstDecision) return offered;
    // Measured against the seat bet: with a bet of 100 and money of 99, neither double nor split
    // is offered.
    const bool affordsAnotherBet = play.player->money >= play.bet;
    offered.doubleDown = affordsAnotherBet && (!play.split || rules.doubleAfterSplit);
    offered.surrender = rules.surrender && !play.split;
    offered.split = affordsAnotherBet && !play.split && isPair(hand.cards);
    return offered;
}

} // namespace server::table
