// The wire texts of every message a table sends, built in one place.
#pragma once

#include "server/game/ServerTypes.h"
#include "server/rules/Card.h"
#include "server/rules/HandTotals.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace server::table {

/// The keys a table sends.
enum TableKey : int {
    kWearableGift = 58,
    kGift = 59,
    kRoomEntry = 70,
    kSeatAnnounce = 71,
    kSeatList = 72,
    kSitLockOpen = 73,
    kSeatMoney = 77,
    kNewRound = 80,
    kStake = 81,
    kTurn = 82,
    kNewShoe = 83,
    kPlayerCard = 84,
    kDealerCard = 85,
    kHoleCard = 86,
    kInsuranceOffer = 87,
    kInsuranceTaken = 88,
    kInsuranceWon = 89,
    kInsuranceLost = 90,
    kSplit = 91,
    kStand = 92,
    kDouble = 93,
    kSurrender = 94,
    kResult = 95,
    kRoundEnd = 96,
    kSnapshot = 97,
    kBetAboveMoney = 101,
    kSeatLost = 108,
    kChat = 114,
    kEmoticon = 115,
    kSitRefused = 125,
    kOwnMoney = 140,
};

/// `text` as a quoted JSON string: quotes, backslashes and control bytes
/// escaped, every other byte (UTF-8 included) as it is.
std::string jsonString(std::string_view text);

/// Key 70: {"NO":n,"roomparam":{...}}.
std::string roomEntryText(const RoomSettings& room);
/// One element of key 72; an empty seat for no player.
std::string seatObjectText(const Player* player);
/// Key 72: the three seats, seat 0 first.
std::string seatListText(const std::array<const Player*, 3>& seats);

/// "[largest,smallest]".
std::string totalsText(rules::Totals totals);
/// ["2T","39"].
std::string cardListText(std::span<const rules::Card> cards);
/// Key 84: the card, the hand's cards after it, its totals, seat, hand and the cards left.
std::string playerCardText(std::span<const rules::Card> hand, int seat, int handIndex, int left);
/// Key 85: the dealer's newest card (or the revealed hole card) with all the dealer's cards so far.
std::string dealerCardText(std::span<const rules::Card> dealer, bool reveal, int left);
/// Key 86: "[left]".
std::string holeCardText(int left);

/// "seat amount" (keys 77, 81, 88, 89).
std::string seatAmountText(int seat, std::int64_t amount);
/// Key 82: "seat hand seconds".
std::string turnText(int seat, int handIndex, int seconds);
/// Key 92: "seat hand".
std::string seatHandText(int seat, int handIndex);
/// Key 95: "seat hand word money total".
std::string resultText(int seat, int handIndex, std::string_view word, std::int64_t returned,
                       std::int64_t total);
/// Keys 114 and 115: [seat,"text"].
std::string seatTextPair(int seat, std::string_view text);

} // namespace server::table
