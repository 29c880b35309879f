/*
 * Rebuilds the user's side of each round from the server's keyed messages and prints it.
 * `gameMessage` is the single entry: a new round clears the round's state, a stake makes it count,
 * card and turn messages fill in the hands and the open decision, and the round's end prints a
 * summary. The player reads that state and reports its choice through `answered`. Messages must
 * arrive in the server's order, as a stake is ignored outside a round.
 */
#include "host/desktop/RoundWatcher.h"

#include "engine/json/JsonParse.h"

#include <json/value.h>

#include <charconv>
#include <string_view>

namespace desktop {
namespace {

constexpr int kUserSeatKey = 71;
constexpr int kNewRoundKey = 80;
constexpr int kStakeKey = 81;
constexpr int kTurnKey = 82;
constexpr int kPlayerCardKey = 84;
constexpr int kDealerCardKey = 85;
constexpr int kSplitKey = 91;
constexpr int kResultKey = 95;
constexpr int kRoundEndKey = 96;
constexpr int kUserMoneyKey = 140;

/// The blank-separated integer fields of a text, as many as read.
std::vector<std::int64_t> integersIn(std::string_view text)
{
    std::vector<std::int64_t> numbers;
    while (!text.empty()) {
        const auto blank = text.find(' ');
        const std::string_view field = text.substr(0, blank);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // Reading stops at the first field that isn't wholly an integer and keeps those before it:
        // "1 50 x" gives 1 and 50, "12a" gives nothing. A doubled blank makes an empty field,
        // which stops it too.
        if (error != std::errc{} || end != field.data() + field.size()) break;
        numbers.push_back(value);
        if (blank == std::string_view::npos) break;
        text.remove_prefix(blank + 1);
    }
    return numbers;
}

// Unlike `integersIn`, this keeps every field, empty ones included, so positions hold and the
// result has at least one entry.
std::vector<std::string> fields(std::string_view text)
{
    std::vector<std::string> out;
    while (true) {
        const auto blank = text.find(' ');
        out.emplace_back(text.substr(0, blank));
        if (blank == std::string_view::npos) return out;
        text.remove_prefix(blank + 1);
    }
}

// An absent or non-integer element reads as 0, which for a hand's second total means that there is
// none.
int intAt(const Json::Value& array, Json::ArrayIndex index)
{
    return array.isArray() && index < array.size() && array[index].isInt() ? array[index].asInt() : 0;
}

// An entry that isn't text stays as an empty code, so the number and order of cards are kept; it
// prints as "?".
std::vector<std::string> codesIn(const Json::Value& list)
{
    std::vector<std::string> codes;
    if (!list.isArray()) return codes;
    for (const Json::Value& code : list)
        codes.push_back(code.isString() ? code.asString() : std::string());
    return codes;
}

std::string cardsText(const std::vector<std::string>& codes)
{
    std::string text;
    for (const std::string& code : codes)
        text += (text.empty() ? "" : " ") + rankName(code);
    return text;
}

// Totals of 17 and 7 print as "17/7"; a hand with `smallest` 0 prints just "17".
std::string totalText(const WatchedHand& hand)
{
    std::string text = std::to_string(hand.largest);
    if (hand.smallest > 0) text += "/" + std::to_string(hand.smallest);
    return text;
}

} // namespace

std::string rankName(const std::string& code)
{
    // The rank is the second character, so "2T" gives "T". "-1" has to be ruled out first, as its
    // last character would read as an ace.
    if (code.size() != 2 || code == "-1") return "?";
    const char rank = code[1];
    if (rank == '1') return "A";
    if ((rank >= '2' && rank <= '9') || rank == 'T' || rank == 'J' || rank == 'Q' || rank == 'K')
        return std::string(1, rank);
    return "?";
}

int cardValue(const std::string& code)
{
    const std::string rank = rankName(code);
    if (rank == "?") return 0;
    if (rank == "A") return 1;
    // The unknown rank and the ace are handled above, so whatever isn't a digit here is T, J, Q or
    // K.
    if (rank[0] >= '2' && rank[0] <= '9') return rank[0] - '0';
    return 10;
}

void RoundWatcher::print(const std::string& line) const
{
    if (out_) std::fprintf(out_, "round %d  %s\n", roundNumber_, line.c_str());
}

// Clears what belongs to one round; the seat, the money and the running counts carry over.
void RoundWatcher::newRound()
{
    hands_ = {};
    dealerCards_.clear();
    dealerUp_ = 0;
    asked_.reset();
    results_.clear();
    hasSplit_ = false;
    staked_ = false;
    // Without a seat the round isn't followed, and a seat taken midway doesn't change that: its
    // stakes are ignored until the next new round.
    inRound_ = userSeat_ >= 0;
}

void RoundWatcher::endRound()
{
    // Saved before the flags are cleared. A second end message then finds them false and neither
    // counts nor prints the round again.
    const bool counted = inRound_ && staked_;
    inRound_ = false;
    staked_ = false;
    if (!counted) return;
    ++roundsPlayed_;
    std::string cards = "you " + cardsText(hands_[0].cards) + " (" + totalText(hands_[0]) + ")";
    if (hasSplit_) cards += " and " + cardsText(hands_[1].cards) + " (" + totalText(hands_[1]) + ")";
    print("cards: " + cards + ", dealer " + cardsText(dealerCards_));
    std::string results;
    for (const std::string& result : results_)
        results += (results.empty() ? "" : ", ") + result;
    print("result: " + (results.empty() ? std::string("none") : results) + "; money " +
          std::to_string(money_));
}

void RoundWatcher::answered(const std::string& what)
{
    // Each decision is answered at most once: the reset below makes a further call do nothing
    // until the server asks again.
    if (!asked_) return;
    const WatchedHand& asking = hand(asked_->hand);
    print("hand " + std::to_string(asked_->hand) + " " + cardsText(asking.cards) + " (" + totalText(asking) +
          ") against " + (dealerUp_ == 1 ? std::string("A") : std::to_string(dealerUp_)) + ": " + what);
    asked_.reset();
}

void RoundWatcher::gameMessage(int key, const std::string& text)
{
    switch (key) {
    case kUserSeatKey: {
        const auto seat = integersIn(text);
        // Seats run from 0 to 2; any other number, or a text without one, means no seat (-1). The
        // range is checked before the cast narrows the value to int.
        const int now = seat.empty() || seat[0] < 0 || seat[0] > 2 ? -1 : static_cast<int>(seat[0]);
        // A seat given anew (after a stand-up, a lost connection, another table) is no part of the round
        // the last one was in, whose end may never come: it ends here, uncounted.
        if (now != userSeat_) {
            inRound_ = false;
            staked_ = false;
            asked_.reset();
            // Repeating the current seat or losing it adds nothing; going from 1 to -1 and back to
            // 1 counts one more.
            if (now >= 0) ++seatsTaken_;
        }
        userSeat_ = now;
        break;
    }
    case kNewRoundKey:
        newRound();
        break;
    case kStakeKey: {
        // "<seat> <amount>"
        const auto stake = integersIn(text);
        // Only the first positive stake for the user's seat starts a counted round. For seat 1, "1
        // 50" prints "stake 50", and a later "1 20" in that round changes nothing.
        if (inRound_ && !staked_ && stake.size() >= 2 && stake[0] == userSeat_ && stake[1] > 0) {
            staked_ = true;
            ++roundsStaked_;
            ++roundNumber_;
            print("stake " + std::to_string(stake[1]));
        }
        break;
    }
    case kPlayerCardKey: {
        Json::Value card;
        // The array holds the card codes at 1, the two totals at 2, the seat at 3 and the hand at
        // 4.
        if (!engine::parseJson(text, card) || !card.isArray() || intAt(card, 3) != userSeat_ || userSeat_ < 0)
            break;
        const int index = intAt(card, 4);
        if (index != 0 && index != 1) break;
        // The hand is replaced, not added to, so a repeated message doesn't double its cards.
        WatchedHand& watched = hands_[index];
        watched.cards = codesIn(card[1]);
        watched.largest = intAt(card[2], 0);
        watched.smallest = intAt(card[2], 1);
        break;
    }
    case kDealerCardKey: {
        Json::Value card;
        if (!engine::parseJson(text, card) || !card.isArray() || card.size() < 2) break;
        dealerCards_ = codesIn(card[1]);
        // Set from the first card and then kept for the round while the dealer's list grows. A
        // face-down first card is worth 0, so a later message can still supply the value.
        if (dealerUp_ == 0 && !dealerCards_.empty()) dealerUp_ = cardValue(dealerCards_.front());
        break;
    }
    case kSplitKey: {
        const auto seat = integersIn(text);
        // Only makes `endRound` print the second hand as well.
        if (!seat.empty() && seat[0] == userSeat_) hasSplit_ = true;
        break;
    }
    case kTurnKey: {
        const auto turn = integersIn(text);
        // A new request replaces one still unanswered. Hands other than 0 and 1 are ignored, as
        // `hands_` has two entries.
        if (turn.size() >= 2 && turn[0] == userSeat_ && userSeat_ >= 0 && (turn[1] == 0 || turn[1] == 1))
            asked_ = AskedDecision{static_cast<int>(turn[1])};
        break;
    }
    case kResultKey: {
        // "<seat> <hand> <word> <payout> <money>"
        const auto words = fields(text);
        if (words.size() < 5 || integersIn(words[0]).empty() || integersIn(words[0])[0] != userSeat_) break;
        // For seat 1, "1 0 win 100 1500" stores "hand 0 win 100" and sets the money to 1500.
        // Results gather here until `endRound` prints them, one per message.
        results_.push_back("hand " + words[1] + " " + words[2] + " " + words[3]);
        if (const auto money = integersIn(words[4]); !money.empty()) money_ = money[0];
        break;
    }
    // Counting the integers isn't enough: "500 x" also yields just one, so the text is searched
    // for a blank as well.
    case kUserMoneyKey:
        // The money alone: a text with more in it is not this message.
        if (const auto money = integersIn(text); money.size() == 1 && text.find(' ') == std::string::npos)
            money_ = money[0];
        break;
    case kRoundEndKey:
        endRound();
        break;
    default:
        break;
    }
}

} // namespace desktop
