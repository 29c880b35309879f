/*
 * Builds one JSON object describing a round as it stands: the shoe, each seat in play with its
 * hands, and the dealer's first card. Hands are nested in seats and seats in the whole, with the
 * score and card texts taken from the table's message builders.
 */
#include "server/table/TableSnapshot.h"

#include "server/rules/HandTotals.h"
#include "server/table/TableMessages.h"

namespace server::table {
namespace {

std::string snapshotHand(const PlayHand& hand)
{
    return "{\"score\":" + totalsText(rules::totalsOf(hand.cards)) +
           ",\"cardlist\":" + cardListText(hand.cards) + ",\"stand\":" + (hand.done ? "1" : "0") +
           ",\"state\":\"\"}";
}

std::string snapshotSeat(const SeatPlay& play)
{
    // These two flags are reported per seat, so one doubled hand out of two split hands marks the
    // seat as doubled.
    bool doubled = false;
    bool surrendered = false;
    std::string hands;
    for (const PlayHand& hand : play.hands) {
        doubled = doubled || hand.doubled;
        surrendered = surrendered || hand.surrendered;
        hands += (hands.empty() ? "" : ",") + snapshotHand(hand);
    }
    return "{\"pos\":" + std::to_string(play.seat) + ",\"double\":" + (doubled ? "1" : "0") +
           ",\"surrender\":" + (surrendered ? "1" : "0") + ",\"split\":" + (play.split ? "1" : "0") +
           ",\"bet\":" + std::to_string(play.bet) + ",\"cardset\":[" + hands + "]}";
}

} // namespace

std::string snapshotText(int shoeSize, int cardsLeft, const std::vector<SeatPlay>& plays,
                         std::span<const rules::Card> dealer)
{
    std::string players;
    for (const SeatPlay& play : plays)
        players += (players.empty() ? "" : ",") + snapshotSeat(play);
    std::string dealerText = "null";
    // Before the dealer has a card the field stays null, and first(1) requires at least one. The
    // score is counted from that one card too, so it does not give the hole card away.
    if (!dealer.empty()) {
        // The hole card stays hidden: the client deals it face down itself.
        const std::span<const rules::Card> up = dealer.first(1);
        dealerText =
            "{\"score\":" + totalsText(rules::totalsOf(up)) + ",\"cardlist\":" + cardListText(up) + "}";
    }
    return "{\"maxcardnum\":" + std::to_string(shoeSize) + ",\"cardnum\":\"" + std::to_string(cardsLeft) +
           "\",\"players\":[" + players + "],\"dealer\":" + dealerText + "}";
}

} // namespace server::table
