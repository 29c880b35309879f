// What a server is started with.
#pragma once

#include "server/game/ServerTypes.h"
#include "server/rules/RuleSet.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace server {

struct ServerConfig {
    /// The loopback port to listen on; 0 takes any free one.
    unsigned short port = 0;
    /// Seeds every table's shoe (table n uses seed + n); printed at the start.
    std::uint64_t seed = 1;
    rules::RuleSet rules = rules::RuleSet::game();
    ServerTiming timing;
    /// Seats nobody takes are given to bots, up to this many per table.
    int botsPerTable = 0;
    /// Chips a new account starts with.
    std::int64_t startingMoney = 250000;
    /// The level a new account starts at.
    int startingLevel = 1;
    /// The share of outgoing messages spoiled on purpose (0 to 100; a soak's
    /// robustness check), chosen and spoiled by the seed (net/MessageCorrupter.h).
    double corruptPercent = 0;
    /// The rooms of the room list; empty: the three default rooms.
    std::vector<RoomSettings> rooms;
    /// Where the server logs (connections, refusals, the seed); never a password.
    std::FILE* log = stderr;
};

} // namespace server
