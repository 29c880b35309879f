// What the server's parts share: clients, players, rooms and the clock's settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// A connected client; 0 is no client (a bot's seat).
using ClientId = std::uint64_t;

/// Where the server's messages go: one message of a key and its text to one
/// client. The transport frames it; the text may hold any byte.
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void send(ClientId client, int key, std::string_view text) = 0;
    /// Ends the client's connection (after what was sent to it).
    virtual void drop(ClientId client) = 0;
};

/// A player's round counts, as the profile (key 5 "game_info") shows them.
/// A table that settles a round may count it here.
struct GameRecord {
    std::int64_t bestWin = 0;
    int wins = 0;
    int rounds = 0;
    int todayRounds = 0;
    std::int64_t todayWin = 0;
};

/// A logged-in user or a bot. The server owns it; a table holds it while the
/// player is there and changes its money as rounds settle.
struct Player {
    ClientId client = 0;
    std::string userid;
    std::string nick;
    /// "m" or "f".
    std::string gender = "m";
    std::string photoUrl;
    std::string accessory;
    int level = 1;
    std::int64_t money = 0;
    GameRecord record;
    bool isBot() const { return client == 0; }
};

/// One room of the room list (key 68) and the table settings it opens with (key 70).
struct RoomSettings {
    /// 1-based position by member-name byte order; "NO" in key 70 and `quickJoinP %d`.
    int number = 1;
    /// The member name in key 68 ("r2_normal").
    std::string memberName;
    std::string name;
    std::int64_t enterMin = 0;
    std::int64_t enterMax = 0;
    std::int64_t betMin = 0;
    std::int64_t betMax = 0;
    int levelMin = 0;
    int vip = 0;
    double hotRating = 0;
    std::vector<std::int64_t> chips;
};

/// How long the server waits, in seconds of its clock. A time scale divides
/// them all (a soak at 10x waits a tenth as long).
struct ServerTiming {
    double decisionSeconds = 15;
    double insuranceSeconds = 10;
    /// Waiting for "ST_HD deal_ok" after a new shoe. A client sends it about
    /// 4 s after it plays the shoe, which may be a while after it came.
    double dealAckTimeout = 15;
    /// Waiting for "ST_HD end_ok" after the round end. A client plays the
    /// results a second each and the dealer's cards before it, then sends it
    /// about 1.85 s after the end: up to 14 s after it was sent with three
    /// split seats and a long dealer hand.
    double endAckTimeout = 20;
    /// Between a round's end and the next round when nobody answers.
    double betweenRounds = 1;
    /// A connection that has not logged in by then is dropped.
    double loginTimeout = 30;
    /// Rounds a seated player may let pass without a stake and without a
    /// decision before the idle warning (key 108).
    int idleRounds = 5;
    double timeScale = 1;

    /// `seconds` on the scaled clock.
    double scaled(double seconds) const { return seconds / timeScale; }
};

/// One table of one room: seats, the shoe and the round. Single-threaded:
/// every call comes from the server's one thread.
class Table {
public:
    virtual ~Table() = default;
    virtual int roomNumber() const = 0;
    /// Seats nobody (not even a bot) holds.
    virtual int freeSeats() const = 0;
    /// Players who are there (seated or watching), bots not counted.
    virtual int clientCount() const = 0;
    virtual bool has(ClientId client) const = 0;
    /// The player comes to the table: 70, then 71 -1, the seat (71) and the
    /// seat data (72) to everyone, and a snapshot (97) when a round runs.
    virtual void enter(std::shared_ptr<Player> player) = 0;
    /// The player leaves the table, and the seat is given up (108, 71 -1,
    /// then 72 to the others). One who chose to go (back to the lobby,
    /// another table) forfeits a stake in play, as the client warned; one whose
    /// connection was lost has the hand stood and settled with the round.
    virtual void leave(ClientId client, bool connectionLost) = 0;
    /// A line of a player at this table: "ST_HD ...", "sit %d %lld", "stand_up".
    virtual void command(ClientId client, std::string_view line) = 0;
    /// Moves the table's clock on.
    virtual void advance(double seconds) = 0;
    /// `giver` gave `itemId` (a safe id) to the accounts `receivers`: 58 for
    /// a wearable item, else 59, "<giver seat> [<receiver seats>] <item id>"
    /// to every client there, for the receivers seated at this table.
    virtual void showGift(ClientId giver, const std::vector<std::string>& receivers, std::string_view itemId,
                          bool wearable)
    {
        (void)giver, (void)receivers, (void)itemId, (void)wearable;
    }
    /// The player's accessory changed: the others see the seats again (72).
    virtual void showAccessory(ClientId client) { (void)client; }
};

} // namespace server
