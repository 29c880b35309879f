// One seat's part in a round: its stake, its hands and what its player did.
#pragma once

#include "server/game/ServerTypes.h"
#include "server/rules/BasicStrategy.h"
#include "server/rules/Card.h"
#include "server/rules/RuleSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace server::table {

struct PlayHand {
    std::vector<rules::Card> cards;
    /// The stake on this hand (twice the seat bet after a double).
    std::int64_t stake = 0;
    bool fromSplit = false;
    bool doubled = false;
    bool surrendered = false;
    /// No further decision: stood, bust, 21, doubled, surrendered, or a split ace.
    bool done = false;
};

/// Whether the seat's player is still there to play the hand.
enum class Presence {
    Seated,
    /// The connection dropped: the hands are stood and settled with the round.
    ConnectionLost,
    /// The player chose to go (or stood up): the stake stays with the dealer.
    Forfeited,
};

struct SeatPlay {
    int seat = 0;
    /// Kept to the end of the round, so a lost connection's winnings reach its record.
    std::shared_ptr<Player> player;
    /// The connection that played the stake: a player who comes back on a new
    /// connection mid-round does not take over the hand he left.
    ClientId clientId = 0;
    /// The seat bet: the stake of each hand before any double.
    std::int64_t bet = 0;
    std::vector<PlayHand> hands;
    bool split = false;
    std::int64_t insurance = 0;
    bool insuranceAnswered = false;
    Presence presence = Presence::Seated;
    /// The player chose a decision this round (not a time-out).
    bool decided = false;
    /// A decision of this player ran out of time this round.
    bool timedOut = false;

    bool isBot() const { return clientId == 0; }
    ClientId client() const { return clientId; }
    bool active() const { return presence == Presence::Seated; }
};

/// The decisions beyond hit and stand the hand may take now: only on its
/// first decision, double and split need money for another seat bet, and a
/// split seat neither splits again nor surrenders.
rules::Offered offeredFor(const SeatPlay& play, std::size_t handIndex, const rules::RuleSet& rules);

/// Two cards of the same rank character, or two ten-valued cards.
bool isPair(const std::vector<rules::Card>& cards);

} // namespace server::table
