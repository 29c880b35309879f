/*
 * Runs the game side of each connection: a line goes to the login desk while its session has no
 * account, and to the command dispatcher after that, with answers leaving through the outbox.
 * Sessions point at accounts in the account book and at tables owned by tables_, so a session has
 * to leave its table before either goes. Time moves only in advance(), which drops late logins,
 * plays the tables on and then sweeps out the empty ones. A table without clients is kept while a
 * lost player's round may still need settling.
 */
#include "server/game/GameServer.h"

#include "server/game/LobbyAnswers.h"
#include "server/game/ProfileText.h"
#include "server/game/RoomList.h"

#include <algorithm>
#include <charconv>

namespace server {
namespace {

/// How long a table may still be playing the round of a player whose
/// connection was lost: the longest a round waits on its clients.
double settleGrace(const ServerTiming& timing)
{
    return timing.scaled(timing.dealAckTimeout + timing.insuranceSeconds + 6 * timing.decisionSeconds +
                         timing.endAckTimeout + timing.betweenRounds);
}

// Cuts at the first blank only: "quickJoinP 12" gives "quickJoinP" and "12", and later blanks stay
// in the argument. A line without a blank is all word, with an empty argument.
std::pair<std::string_view, std::string_view> splitCommandWord(std::string_view line)
{
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

/// A room number of 1 to 9 digits and nothing else.
std::optional<int> roomNumberIn(std::string_view text)
{
    // Nine digits reach 999999999 at most, which fits a 32-bit int.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops quietly at the first non-digit, so "12a" is caught by the end check. It
    // also accepts a leading minus, hence the test of the first character.
    if (error != std::errc() || end != text.data() + text.size() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    return number;
}

} // namespace

// The login desk and the shop are handed accounts_, which the header declares before them and
// which is therefore already built. Without rooms in the configuration, defaultRooms() fills in.
GameServer::GameServer(const ServerConfig& config, Outbox& outbox, TableFactory tables)
    : config_(config), outbox_(outbox), makeTable_(std::move(tables)),
      rooms_(config.rooms.empty() ? defaultRooms() : numberedRooms(config.rooms)),
      accounts_(config.startingMoney, config.startingLevel), loginDesk_(accounts_, config.seed),
      shop_(accounts_)
{
}

GameServer::~GameServer() = default;

void GameServer::connected(ClientId client)
{
    sessions_[client] = Session{now_, nullptr, nullptr};
}

void GameServer::receive(ClientId client, std::string_view line)
{
    const auto it = sessions_.find(client);
    if (it == sessions_.end()) return;
    if (!it->second.account)
        login(client, it->second, line);
    else
        command(client, it->second, line);
}

void GameServer::disconnected(ClientId client)
{
    const auto it = sessions_.find(client);
    if (it == sessions_.end()) return;
    log("client " + std::to_string(client) +
        (it->second.account ? " (" + it->second.account->userid + ")" : std::string()) + " disconnected");
    endSession(client, Leaving::ConnectionLost);
}

void GameServer::advance(double seconds)
{
    now_ += seconds;
    const double loginTimeout = config_.timing.scaled(config_.timing.loginTimeout);
    // Collected first and dropped afterwards, because erasing from sessions_ inside the range loop
    // would invalidate its iterator.
    std::vector<ClientId> late;
    for (const auto& [client, session] : sessions_)
        if (!session.account && now_ - session.connectedAt >= loginTimeout) late.push_back(client);
    for (ClientId client : late) {
        log("client " + std::to_string(client) + " did not log in in time: dropped");
        // The session goes before the connection: should the drop come back as disconnected(),
        // that call finds no session and does nothing.
        sessions_.erase(client);
        outbox_.drop(client);
    }
    for (OpenTable& open : tables_)
        open.table->advance(seconds);
    // Runs after now_ has moved, so a table whose settling time ended with this step goes at once.
    removeEmptyTables();
}

int GameServer::playersOnline() const
{
    return static_cast<int>(std::count_if(sessions_.begin(), sessions_.end(),
                                          [](const auto& entry) { return entry.second.account; }));
}

void GameServer::login(ClientId client, Session& session, std::string_view line)
{
    std::optional<LoginOutcome> outcome = loginDesk_.answer(line);
    // Not a login line at all: it is logged without a reply, and the login time-out keeps running.
    if (!outcome) {
        logUnknown(client, "line before login", line);
        return;
    }
    log("client " + std::to_string(client) + ": " + outcome->logLine);
    Account* account = outcome->account;
    // A refused login gets its reply but keeps the session, so the client may try again until the
    // time-out.
    if (!account) {
        outbox_.send(client, outcome->key, outcome->text);
        return;
    }
    if (account->online != 0 && account->online != client) {
        // The same account on a new connection: the old one hears why it goes.
        const ClientId old = account->online;
        log("client " + std::to_string(old) + ": " + account->userid + " logged in elsewhere: dropped");
        // The old session leaves its table while the player still carries the old client id; the
        // new id is set further down. Erasing that other map entry leaves the `session` reference
        // valid.
        endSession(old, Leaving::ConnectionLost);
        outbox_.send(old, 2, "");
        outbox_.drop(old);
    }
    account->online = client;
    account->player->client = client;
    session.account = account;
    outbox_.send(client, outcome->key, outcome->text);
    // Counted after session.account is set, so the number includes this client: the first one to
    // log in gets "[1]".
    outbox_.send(client, 28, "[" + std::to_string(playersOnline()) + "]");
}

void GameServer::command(ClientId client, Session& session, std::string_view line)
{
    const auto [word, argument] = splitCommandWord(line);
    // Matches the bare word or the argument "[1]"; with another argument the line falls through to
    // the later branches.
    if (word == "session_status" && (line == "session_status" || argument == "[1]")) {
        sessionStatus(client, session);
    } else if (line == "!EXTRA") {
        // The client's own marker after a lobby batch and on entering a table.
    } else if (isLobbyRequest(line)) {
        // A request known but left unanswered ends here too, so it neither reaches the table nor
        // gets logged as unknown.
        if (const std::optional<LobbyAnswer> answer = lobbyAnswer(line))
            outbox_.send(client, answer->key, answer->text);
    } else if (ShopDesk::isShopCommand(word)) {
        shopCommand(client, session, word, argument);
    } else if (word == "quickJoinP") {
        quickJoin(client, session, argument);
    } else if (line == "toLobby") {
        if (session.table) leaveTable(client, session, Leaving::Chosen);
    } else if (line == "logout") {
        // The user id is read before endSession() erases the session, since `session` refers to
        // nothing after that and must not be used again in this branch.
        log("client " + std::to_string(client) + ": " + session.account->userid + " logged out");
        endSession(client, Leaving::Chosen);
        outbox_.drop(client);
    } else if (word.substr(0, 6) == "login_") {
        // substr() shortens to what is there, so a word under six characters simply fails to
        // match.
        logUnknown(client, "login line after login", line);
    } else if (word == "set_user_data" || word == "trial_to_regular") {
        // They carry passwords: never handed to a table, which may log what it does not know.
        logUnknown(client, "unanswered command", line);
    } else if (session.table) {
        // The table gets the whole line, not the split word and argument.
        session.table->command(client, line);
    } else {
        logUnknown(client, "unknown command", line);
    }
}

void GameServer::sessionStatus(ClientId client, Session& session)
{
    Account& account = *session.account;
    // The room list goes out before the profile. profileSent is set after the profile text is
    // built, so the first profile is made with the flag still false.
    outbox_.send(client, 68, roomListText(rooms_, account.player->money));
    outbox_.send(client, 5, profileText(account));
    account.profileSent = true;
    account.maxMoney = std::max(account.maxMoney, account.player->money);
}

void GameServer::quickJoin(ClientId client, Session& session, std::string_view argument)
{
    const std::int64_t money = session.account->player->money;
    const RoomSettings* room = nullptr;
    // No argument, or "1", leaves the choice to the server, so "1" is not looked up as a room
    // number.
    if (argument.empty() || argument == "1") {
        room = richestRoomFor(money, session.account->player->level);
        if (!room) {
            outbox_.send(client, 100, "");
            return;
        }
    } else {
        const std::optional<int> number = roomNumberIn(argument);
        if (!number) {
            logUnknown(client, "malformed command", "quickJoinP");
            return;
        }
        room = roomNumbered(*number);
        // With rooms asking 100 and 500, a player with 300 who wants the second gets key 103 with
        // 500, while an unknown number gets it with 100.
        if (!room || money < room->enterMin) {
            // A room nobody knows needs at least what the cheapest room needs.
            const RoomSettings& needed =
                room ? *room
                     : *std::min_element(rooms_.begin(), rooms_.end(), [](const auto& a, const auto& b) {
                           return a.enterMin < b.enterMin;
                       });
            outbox_.send(client, 103, groupedDigits(needed.enterMin));
            return;
        }
    }
    // Looked for before the player leaves the current table, so when no table can be opened the
    // player stays where they are.
    Table* target = tableIn(*room, session.table);
    if (!target) {
        log("no table of room " + std::to_string(room->number) + " could be opened");
        return;
    }
    // Leaving may erase an entry of tables_ and shift the others. `target` survives because it
    // points at the Table itself, which a unique_ptr owns, and not at the entry. A freshly opened
    // table has no clients yet, but leaveTable() removes no table except the one being left.
    if (session.table) leaveTable(client, session, Leaving::Chosen);
    session.table = target;
    target->enter(session.account->player);
}

void GameServer::shopCommand(ClientId client, Session& session, std::string_view word,
                             std::string_view argument)
{
    ShopOutcome outcome = shop_.handle(*session.account, word, argument, now_);
    // A non-empty reason means the command had no usable outcome: it is logged with its word
    // alone, and no reply is sent.
    if (!outcome.ignored.empty()) {
        logUnknown(client, "shop command (" + outcome.ignored + ")", word);
        return;
    }
    // Read before sending: a transport may end a connection (and so the session) while it sends.
    Table* table = session.table;
    const std::int64_t money = session.account->player->money;
    for (const ShopMessage& reply : outcome.replies)
        outbox_.send(client, reply.key, reply.text);
    // What follows concerns a seated player; in the lobby the replies are enough.
    if (!table) return;
    if (outcome.moneyTaken) outbox_.send(client, 140, std::to_string(money));
    if (outcome.tableReply) outbox_.send(client, outcome.tableReply->key, outcome.tableReply->text);
    if (outcome.accessoryChanged) table->showAccessory(client);
    if (outcome.gift)
        table->showGift(client, outcome.giftReceivers, outcome.gift->itemId, outcome.gift->wearable);
}

const RoomSettings* GameServer::richestRoomFor(std::int64_t money, int level) const
{
    const RoomSettings* richest = nullptr;
    for (const RoomSettings& room : rooms_) {
        const bool open = money >= room.enterMin && level >= room.levelMin;
        // Strictly greater, so among rooms with the same minimum the first in the list wins. With
        // 5000 and minimums of 100, 1000 and 10000, the room asking 1000 is chosen, provided the
        // level suffices.
        if (open && (!richest || room.enterMin > richest->enterMin)) richest = &room;
    }
    return richest;
}

const RoomSettings* GameServer::roomNumbered(int number) const
{
    for (const RoomSettings& room : rooms_)
        if (room.number == number) return &room;
    return nullptr;
}

Table* GameServer::tableIn(const RoomSettings& room, const Table* current)
{
    // The current table is skipped, so a player who joins the same room again moves to another
    // table.
    for (OpenTable& open : tables_)
        if (open.table.get() != current && open.table->roomNumber() == room.number && hasSeatFor(*open.table))
            return open.table.get();
    // Each table gets its own seed, the configured one plus a running number. The number goes up
    // even when the factory returns null, so the logged table numbers may have gaps.
    std::unique_ptr<Table> table = makeTable_ ? makeTable_(room, config_.seed + ++tablesOpened_) : nullptr;
    if (!table) return nullptr;
    log("table " + std::to_string(tablesOpened_) + " of room " + std::to_string(room.number) + " opened");
    // May move the entries of tables_, so a pointer to an OpenTable must not be kept across this
    // call; pointers to a Table stay good.
    tables_.push_back(OpenTable{std::move(table), 0});
    return tables_.back().table.get();
}

void GameServer::leaveTable(ClientId client, Session& session, Leaving how)
{
    Table* table = session.table;
    // Cleared first, since the table may be destroyed at the end of this method.
    session.table = nullptr;
    table->leave(client, how == Leaving::ConnectionLost);
    OpenTable* open = openTableOf(table);
    if (!open) return;
    // The later end wins when several players are lost. A loss at 100 with a grace of 60 keeps the
    // table until 160, even if its last client leaves by choice at 120.
    if (how == Leaving::ConnectionLost)
        open->settlesUntil = std::max(open->settlesUntil, now_ + settleGrace(config_.timing));
    // Both pointers lie in the same vector, so their difference is the entry's index. A table
    // still settling is left to removeEmptyTables().
    if (table->clientCount() == 0 && now_ >= open->settlesUntil)
        tables_.erase(tables_.begin() + (open - tables_.data()));
}

void GameServer::endSession(ClientId client, Leaving how)
{
    const auto it = sessions_.find(client);
    if (it == sessions_.end()) return;
    if (it->second.table) leaveTable(client, it->second, how);
    // The account goes offline only if it still names this connection, so a newer login would keep
    // its mark.
    if (Account* account = it->second.account; account && account->online == client) account->online = 0;
    sessions_.erase(it);
}

void GameServer::removeEmptyTables()
{
    // Same condition as in leaveTable(), for tables whose settling time ran out after the last
    // client had gone.
    std::erase_if(tables_, [this](const OpenTable& open) {
        return open.table->clientCount() == 0 && now_ >= open.settlesUntil;
    });
}

bool GameServer::hasSeatFor(const Table& table) const
{
    // A bot gives its seat up to a newcomer: with bots, a table has a seat for
    // one more player while its players leave a seat to a bot or nobody.
    return table.freeSeats() > 0 || (config_.botsPerTable > 0 && table.clientCount() < 3);
}

GameServer::OpenTable* GameServer::openTableOf(const Table* table)
{
    for (OpenTable& open : tables_)
        if (open.table.get() == table) return &open;
    return nullptr;
}

void GameServer::logUnknown(ClientId client, std::string_view what, std::string_view line)
{
    // Passes the server's own clock, as moved on by advance(), to the throttle.
    unknownLines_.write(config_.log, now_,
                        "client " + std::to_string(client) + ": " + std::string(what) + " \"" +
                            printableWord(line) + "\" ignored");
}

void GameServer::log(std::string_view line) const
{
    writeLogLine(config_.log, line);
}

} // namespace server
