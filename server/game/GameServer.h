// The server without its socket: sessions, logins, the lobby's answers, rooms
// and their tables. Lines come in already unescaped, messages go out through
// the Outbox; the caller's clock moves it on.
#pragma once

#include "server/game/AccountBook.h"
#include "server/game/LoginDesk.h"
#include "server/game/ServerConfig.h"
#include "server/game/ServerLog.h"
#include "server/game/ShopDesk.h"
#include "server/game/TableFactory.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace server {

class GameServer {
public:
    GameServer(const ServerConfig& config, Outbox& outbox, TableFactory tables);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// A new connection: it has `loginTimeout` to log in.
    void connected(ClientId client);
    /// One line of a client, unescaped.
    void receive(ClientId client, std::string_view line);
    /// The connection is gone (the server did not drop it).
    void disconnected(ClientId client);
    /// Moves the clock on: login time-outs, the tables' rounds.
    void advance(double seconds);

    /// Clients logged in now.
    int playersOnline() const;
    std::size_t tableCount() const { return tables_.size(); }
    /// The rooms, numbered as key 68 numbers them.
    const std::vector<RoomSettings>& rooms() const { return rooms_; }

private:
    struct Session {
        double connectedAt = 0;
        /// Null until the client logged in.
        Account* account = nullptr;
        Table* table = nullptr;
    };
    struct OpenTable {
        std::unique_ptr<Table> table;
        /// A player whose connection was lost may still have a hand to settle:
        /// the table plays on, even without clients, until then.
        double settlesUntil = 0;
    };
    enum class Leaving { Chosen, ConnectionLost };

    void login(ClientId client, Session& session, std::string_view line);
    void command(ClientId client, Session& session, std::string_view line);
    void sessionStatus(ClientId client, Session& session);
    void quickJoin(ClientId client, Session& session, std::string_view argument);
    void shopCommand(ClientId client, Session& session, std::string_view word, std::string_view argument);
    /// The richest room a player with `money` at `level` may enter (its lowest level too); null when none.
    const RoomSettings* richestRoomFor(std::int64_t money, int level) const;
    const RoomSettings* roomNumbered(int number) const;
    /// A table of `room` with a seat for the player other than `current`, or a new one.
    Table* tableIn(const RoomSettings& room, const Table* current);
    bool hasSeatFor(const Table& table) const;
    void leaveTable(ClientId client, Session& session, Leaving how);
    /// Forgets the session: off its table, its account offline.
    void endSession(ClientId client, Leaving how);
    void removeEmptyTables();
    OpenTable* openTableOf(const Table* table);
    void logUnknown(ClientId client, std::string_view what, std::string_view line);
    void log(std::string_view line) const;

    ServerConfig config_;
    Outbox& outbox_;
    TableFactory makeTable_;
    std::vector<RoomSettings> rooms_;
    AccountBook accounts_;
    LoginDesk loginDesk_;
    ShopDesk shop_;
    std::map<ClientId, Session> sessions_;
    std::vector<OpenTable> tables_;
    std::uint64_t tablesOpened_ = 0;
    double now_ = 0;
    LogThrottle unknownLines_;
};

} // namespace server
