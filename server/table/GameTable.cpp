/*
 * Keeps who is at a table and who sits where, and turns the text lines of clients into calls on
 * the round. A client comes in through enter(), speaks through command() and goes through leave(),
 * found each time by its id in visitors_. A seat and the play made from it are separate: seats_
 * can be emptied while plays_ still holds that seat's cards, so a seat is given out only when it
 * has no play left. Functions that change seats_ leave it to their callers to broadcast the new
 * list, once, after the last change.
 */
#include "server/table/GameTable.h"

#include "server/table/GameTableState.h"
#include "server/table/TableBots.h"
#include "server/table/TableMessages.h"
#include "server/table/TableSnapshot.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <limits>
#include <optional>
#include <utility>

namespace server {

using table::Presence;
using table::SeatPlay;

namespace {

/// The first blank-separated word of `line` and the rest after its blank.
std::pair<std::string_view, std::string_view> tableSplitWord(std::string_view line)
{
    // Only the first blank divides: "set_bet 50" gives "set_bet" and "50", while "say a b" keeps
    // "a b" whole. Without a blank the rest is empty. Both parts are views into `line` and live no
    // longer than its text.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

/// A whole decimal integer, or nothing.
std::optional<std::int64_t> tableParseInteger(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" is caught by comparing
    // `end`; a number too large for 64 bits is caught by `error`. A leading plus is refused as
    // well.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

std::unique_ptr<Table> makeGameTable(const RoomSettings& room, const rules::RuleSet& rules,
                                     const ServerTiming& timing, std::uint64_t seed, int bots, Outbox& outbox,
                                     std::FILE* log)
{
    return std::make_unique<GameTable>(room, rules, timing, seed, bots, outbox, log);
}

GameTable::GameTable(const RoomSettings& room, const rules::RuleSet& rules, const ServerTiming& timing,
                     std::uint64_t seed, int bots, Outbox& outbox, std::FILE* log)
    : room_(room), rules_(rules), timing_(timing), outbox_(outbox), log_(log),
      shoe_(rules.decks, seed, rules.penetration), botLimit_(std::clamp(bots, 0, 3))
{
    // The first round also waits out the pause between rounds. No visitor has entered yet, so
    // arrangeSeats() only places the bots.
    nextStart_ = timing_.scaled(timing_.betweenRounds);
    arrangeSeats();
}

// Counts empty seats only. A bot's seat is left out although a newcomer could take it, and so is a
// seat whose last holder left cards in the running round.
int GameTable::freeSeats() const
{
    int free = 0;
    for (int seat = 0; seat < 3; ++seat)
        free += !seats_[seat] && !playAt(seat);
    return free;
}

bool GameTable::has(ClientId client) const
{
    return std::any_of(visitors_.begin(), visitors_.end(),
                       [client](const Visitor& v) { return v.client == client; });
}

// The pointer leads into visitors_, so it must not be kept past that visitor's leave().
GameTable::Visitor* GameTable::visitorAt(int seat)
{
    for (Visitor& v : visitors_)
        if (v.seat == seat) return &v;
    return nullptr;
}

GameTable::Visitor* GameTable::visitor(ClientId client)
{
    for (Visitor& v : visitors_)
        if (v.client == client) return &v;
    return nullptr;
}

void GameTable::sendTo(ClientId client, int key, std::string_view text)
{
    if (client != 0) outbox_.send(client, key, text);
}

void GameTable::broadcast(int key, std::string_view text, ClientId except)
{
    // By id, not by reference: a transport may end a connection (and so a
    // visitor) while it sends.
    std::vector<ClientId> clients;
    clients.reserve(visitors_.size());
    for (const Visitor& v : visitors_)
        if (v.client != except) clients.push_back(v.client);
    for (ClientId client : clients)
        outbox_.send(client, key, text);
}

void GameTable::broadcastSeats(ClientId except)
{
    broadcast(table::kSeatList, table::seatListText({seats_[0].get(), seats_[1].get(), seats_[2].get()}),
              except);
}

void GameTable::logLine(const char* format, ...)
{
    if (!log_) return;
    std::fprintf(log_, "table %d: ", room_.number);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log_, format, arguments);
    va_end(arguments);
    std::fputc('\n', log_);
}

bool GameTable::seatTakeable(int seat) const
{
    const std::shared_ptr<Player>& holder = seats_[seat];
    // A bot with cards in the round keeps its seat until the round is over, since a play is bound
    // to its seat number.
    return (!holder || holder->isBot()) && !playAt(seat);
}

int GameTable::seatForNewcomer() const
{
    // An empty seat first; a bot gives its seat up only when none is left.
    for (int seat = 0; seat < 3; ++seat)
        if (!seats_[seat] && !playAt(seat)) return seat;
    for (int seat = 0; seat < 3; ++seat)
        if (seatTakeable(seat)) return seat;
    // Every seat is held by a person or still has a play in the round, so the newcomer watches.
    return -1;
}

// The caller must have found the seat takeable: whoever is in seats_[seat], a bot for instance, is
// simply replaced. Setting everSeated stops arrangeSeats() from seating the visitor again by
// itself after he has stood up.
void GameTable::takeSeat(Visitor& visitor, int seat)
{
    seats_[seat] = visitor.player;
    visitor.seat = seat;
    visitor.everSeated = true;
    visitor.idleRounds = 0;
    sendTo(visitor.client, table::kSeatAnnounce, std::to_string(seat));
}

// Takes the seat but not the cards: a play in the round stays in plays_, and the caller passes it
// to onPlayerGone(). A watcher has no seat to lose and is left as he is.
void GameTable::vacateSeat(Visitor& visitor, bool connectionLost)
{
    const int seat = visitor.seat;
    if (seat < 0) return;
    const ClientId client = visitor.client;
    // 108 while he is still announced in the seat, so his client shows the
    // idle warning or opens the sit lock; then the seat goes.
    broadcast(table::kSeatLost, std::to_string(seat), connectionLost ? client : 0);
    if (!connectionLost) sendTo(client, table::kSeatAnnounce, "-1");
    seats_[seat].reset();
    visitor.seat = -1;
    // Without this, sitting down again would stake the old bet without a new set_bet.
    visitor.standingBet = 0;
}

// Runs when no play is on the table. The order matters: idle players stand up first, watchers then
// get the freed seats or a bot's, and bots fill only what is still empty. A player stood up here
// has everSeated set, so the next loop does not put him straight back.
void GameTable::arrangeSeats()
{
    bool changed = false;
    for (Visitor& v : visitors_) {
        // An idleRounds setting of 0 or less turns the idle rule off.
        if (v.seat >= 0 && timing_.idleRounds > 0 && v.idleRounds >= timing_.idleRounds) {
            logLine("%s stood up after %d idle rounds", v.player->userid.c_str(), v.idleRounds);
            vacateSeat(v, false);
            v.idleRounds = 0;
            changed = true;
        }
    }
    // A watcher who never had a seat here (all were taken when he came) gets a bot's.
    for (Visitor& v : visitors_) {
        if (v.everSeated) continue;
        const int seat = seatForNewcomer();
        // What one watcher cannot get, the next cannot either.
        if (seat < 0) break;
        takeSeat(v, seat);
        changed = true;
    }
    int bots = 0;
    for (const auto& holder : seats_)
        bots += holder && holder->isBot();
    // Bots already seated count towards the limit: with a limit of 2 and one bot seated, at most
    // one more is made.
    for (int seat = 0; seat < 3 && bots < botLimit_; ++seat) {
        if (!seats_[seat] && !playAt(seat)) {
            seats_[seat] = table::makeBot(++botsMade_, table::botBankroll(room_));
            ++bots;
            changed = true;
        }
    }
    // tryStartRound() stakes for a bot without looking at its money, so a bot that can no longer
    // cover the stake is refilled here first.
    for (const auto& holder : seats_)
        if (holder && holder->isBot() && holder->money < table::botStake(room_))
            holder->money = table::botBankroll(room_);
    if (changed) broadcastSeats();
}

void GameTable::enter(std::shared_ptr<Player> player)
{
    // A second enter() for the same client would give it two entries in visitors_, and the lookups
    // by id would find only the first.
    if (!player || player->isBot() || has(player->client)) return;
    // Read before `player` is moved from below.
    const ClientId client = player->client;
    Visitor newcomer;
    newcomer.player = std::move(player);
    newcomer.client = client;
    visitors_.push_back(std::move(newcomer));
    sendTo(client, table::kRoomEntry, table::roomEntryText(room_));
    // The client keeps its seat until told otherwise: "-1" comes first on every table.
    sendTo(client, table::kSeatAnnounce, "-1");
    const int seat = seatForNewcomer();
    if (seat >= 0) takeSeat(visitors_.back(), seat);
    broadcastSeats();
    // Between the results and the next start plays_ is empty, so there is nothing to show. A
    // newcomer is not added to awaiting_, so a deal already waiting for answers does not wait for
    // him.
    if (roundRunning()) {
        sendTo(client, table::kSnapshot, table::snapshotText(shoe_.size(), shoe_.left(), plays_, dealer_));
        resendTurn(client);
    }
}

// The order matters. The visitor is erased before the seat list goes out, so it is not sent to
// him. His play is found by client id in plays_, which the erase does not touch. stopAwaiting()
// comes last because it may start the deal, and by then the play must already be marked as gone.
void GameTable::leave(ClientId client, bool connectionLost)
{
    const auto found = std::find_if(visitors_.begin(), visitors_.end(),
                                    [client](const Visitor& v) { return v.client == client; });
    if (found == visitors_.end()) return;
    // Read now, because vacateSeat() sets the seat to -1.
    const bool wasSeated = found->seat >= 0;
    vacateSeat(*found, connectionLost);
    visitors_.erase(found);
    if (wasSeated) broadcastSeats();
    if (SeatPlay* play = playOf(client); play && play->active()) onPlayerGone(*play, connectionLost);
    stopAwaiting(client);
}

void GameTable::command(ClientId client, std::string_view line)
{
    Visitor* v = visitor(client);
    if (!v) return;
    const auto [word, rest] = tableSplitWord(line);
    if (word == "ST_HD") {
        onHandCommand(*v, rest);
    } else if (word == "sit") {
        onSit(*v, rest);
    } else if (word == "stand_up" && rest.empty()) {
        if (v->seat < 0) {
            logLine("%s: stand_up without a seat", v->player->userid.c_str());
            return;
        }
        vacateSeat(*v, false);
        broadcastSeats();
        // Standing up in the middle of a round forfeits the play, unlike a lost connection; the
        // visitor stays as a watcher.
        if (SeatPlay* play = playOf(client); play && play->active()) onPlayerGone(*play, false);
        // A stand-up deferred to the round's end comes instead of the client's end_ok.
        if (phase_ == Phase::AwaitEnd) acknowledge(client);
    } else if ((word == "say" || word == "moods" || word == "bmoods") && !rest.empty()) {
        // A bubble or an emoticon needs a seat to stand over; a watcher's is dropped.
        if (v->seat < 0) {
            logLine("%s: %.*s without a seat", v->player->userid.c_str(), static_cast<int>(word.size()),
                    word.data());
            return;
        }
        broadcast(word == "say" ? table::kChat : table::kEmoticon, table::seatTextPair(v->seat, rest));
    } else if (word == "!EXTRA") {
        // Sent by every client on entering a table; nothing to answer.
    } else {
        // A string_view has no closing zero, so the length is passed along; it is cut at 80 to
        // keep a long line from filling the log.
        logLine("%s: unknown line \"%.*s\"", v->player->userid.c_str(),
                static_cast<int>(std::min<std::size_t>(line.size(), 80)), line.data());
    }
}

void GameTable::onHandCommand(Visitor& v, std::string_view command)
{
    const ClientId client = v.client;
    const auto [word, rest] = tableSplitWord(command);
    if (word == "set_bet") {
        // Accepted in every phase, because a standing bet is read only when the next round starts.
        onSetBet(v, rest);
    } else if (word == "insurance" && (rest == "0" || rest == "1")) {
        answerInsurance(client, rest == "1");
    } else if (word == "deal_ok" || word == "end_ok") {
        // A late acknowledgement of another step counts for nothing.
        if ((word == "deal_ok" && phase_ == Phase::AwaitDeal) ||
            (word == "end_ok" && phase_ == Phase::AwaitEnd))
            acknowledge(client);
    } else if (word == "hit" && rest.empty()) {
        onDecision(client, rules::Decision::Hit);
    } else if (word == "stand" && rest.empty()) {
        onDecision(client, rules::Decision::Stand);
    } else if (word == "double" && rest.empty()) {
        onDecision(client, rules::Decision::Double);
    } else if (word == "split" && rest.empty()) {
        onDecision(client, rules::Decision::Split);
    } else if (word == "surrender" && rest.empty()) {
        onDecision(client, rules::Decision::Surrender);
    } else {
        logLine("%s: unknown line \"ST_HD %.*s\"", v.player->userid.c_str(),
                static_cast<int>(std::min<std::size_t>(command.size(), 80)), command.data());
        // A decision word the table cannot read still gets its answer.
        resendTurn(client);
    }
}

// An unreadable amount leaves the earlier standing bet in force. A readable one is brought into
// range rather than refused: with a betMax of 500, 900 becomes 500 and -5 becomes 0, which sits
// the next round out.
void GameTable::onSetBet(Visitor& v, std::string_view amount)
{
    const std::optional<std::int64_t> value = tableParseInteger(amount);
    if (!value) {
        logLine("%s: unreadable bet \"%.*s\"", v.player->userid.c_str(), static_cast<int>(amount.size()),
                amount.data());
        return;
    }
    // The stake travels as a 32-bit amount in key 81.
    std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    if (room_.betMax > 0) limit = std::min(limit, room_.betMax);
    v.standingBet = std::clamp<std::int64_t>(*value, 0, limit);
}

void GameTable::onSit(Visitor& v, std::string_view arguments)
{
    const auto [seatText, moneyText] = tableSplitWord(arguments);
    const std::optional<std::int64_t> seat = tableParseInteger(seatText);
    // Stays null when the sit is allowed. The range test has to come first, since seatTakeable()
    // uses the number as an index into seats_.
    const char* reason = nullptr;
    if (!seat || *seat < 0 || *seat > 2)
        reason = "no such seat";
    else if (v.seat >= 0)
        reason = "already seated";
    else if (!seatTakeable(static_cast<int>(*seat)))
        reason = "seat taken";
    else if (v.player->money < room_.enterMin)
        reason = "not enough money";
    if (reason) {
        logLine("%s: sit %.*s refused: %s", v.player->userid.c_str(), static_cast<int>(arguments.size()),
                arguments.data(), reason);
        sendTo(v.client, table::kSitRefused, "");
        // The client's sit buttons stay locked until this.
        sendTo(v.client, table::kSitLockOpen, "");
        return;
    }
    takeSeat(v, static_cast<int>(*seat));
    broadcastSeats();
}

} // namespace server
