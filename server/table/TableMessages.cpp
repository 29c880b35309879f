/*
 * Turns table state into message texts, in two shapes: JSON for rooms, seats, cards and chat, and
 * numbers or words parted by single spaces for amounts, turns and results. The larger texts are
 * put together from the smaller ones, so a seat list is three seat objects and a card text embeds
 * a card list and its totals. The functions keep no state and send nothing; they return the
 * finished string. Free text such as names goes through jsonString, while numbers, card codes and
 * result words are inserted as they are.
 */
#include "server/table/TableMessages.h"

#include <cstdio>

namespace server::table {

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // test below; as unsigned they stay above it.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string roomEntryText(const RoomSettings& room)
{
    std::string chips;
    for (std::int64_t step : room.chips)
        chips += (chips.empty() ? "" : ",") + std::to_string(step);
    return "{\"NO\":" + std::to_string(room.number) + ",\"roomparam\":{\"name\":" + jsonString(room.name) +
           ",\"bet_min\":" + std::to_string(room.betMin) + ",\"bet_max\":" + std::to_string(room.betMax) +
           ",\"enter_min\":" + std::to_string(room.enterMin) +
           ",\"enter_max\":" + std::to_string(room.enterMax) + ",\"vip\":" + std::to_string(room.vip) +
           ",\"chips\":[" + chips + "]}}";
}

std::string seatObjectText(const Player* player)
{
    // An empty seat keeps the same fields with blank values, so its place in the list is not lost.
    if (!player)
        return R"({"userid":"","nick":"","photo_url":"","accessory":"","gender":"","level":0,"cmoney":0})";
    return "{\"userid\":" + jsonString(player->userid) + ",\"nick\":" + jsonString(player->nick) +
           ",\"photo_url\":" + jsonString(player->photoUrl) +
           ",\"accessory\":" + jsonString(player->accessory) + ",\"gender\":" + jsonString(player->gender) +
           ",\"level\":" + std::to_string(player->level) + ",\"cmoney\":" + std::to_string(player->money) +
           "}";
}

std::string seatListText(const std::array<const Player*, 3>& seats)
{
    return "[" + seatObjectText(seats[0]) + "," + seatObjectText(seats[1]) + "," + seatObjectText(seats[2]) +
           "]";
}

std::string totalsText(rules::Totals totals)
{
    return "[" + std::to_string(totals.largest) + "," + std::to_string(totals.smallest) + "]";
}

std::string cardListText(std::span<const rules::Card> cards)
{
    std::string out = "[";
    // The opening bracket makes the size 1, so only a longer text already holds a card and needs a
    // comma first.
    for (const rules::Card& card : cards)
        out += (out.size() > 1 ? ",\"" : "\"") + card.code() + "\"";
    return out + "]";
}

std::string playerCardText(std::span<const rules::Card> hand, int seat, int handIndex, int left)
{
    // The newest card is read with back(), so the hand must hold at least one card.
    return "[\"" + hand.back().code() + "\"," + cardListText(hand) + "," + totalsText(rules::totalsOf(hand)) +
           "," + std::to_string(seat) + "," + std::to_string(handIndex) + "," + std::to_string(left) + "]";
}

// A reveal needs two dealer cards, any other call at least one.
std::string dealerCardText(std::span<const rules::Card> dealer, bool reveal, int left)
{
    // The reveal names the hole card, the dealer's second.
    const rules::Card& card = reveal ? dealer[1] : dealer.back();
    return "[\"" + card.code() + "\"," + cardListText(dealer) + "," + totalsText(rules::totalsOf(dealer)) +
           "," + (reveal ? "1" : "0") + "," + std::to_string(left) + "]";
}

std::string holeCardText(int left)
{
    return "[" + std::to_string(left) + "]";
}

std::string seatAmountText(int seat, std::int64_t amount)
{
    return std::to_string(seat) + " " + std::to_string(amount);
}

std::string turnText(int seat, int handIndex, int seconds)
{
    return std::to_string(seat) + " " + std::to_string(handIndex) + " " + std::to_string(seconds);
}

std::string seatHandText(int seat, int handIndex)
{
    return std::to_string(seat) + " " + std::to_string(handIndex);
}

std::string resultText(int seat, int handIndex, std::string_view word, std::int64_t returned,
                       std::int64_t total)
{
    // The word is not quoted or escaped; a space inside it would shift the fields after it.
    return seatHandText(seat, handIndex) + " " + std::string(word) + " " + std::to_string(returned) + " " +
           std::to_string(total);
}

std::string seatTextPair(int seat, std::string_view text)
{
    return "[" + std::to_string(seat) + "," + jsonString(text) + "]";
}

} // namespace server::table
