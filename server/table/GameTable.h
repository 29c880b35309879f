// The table the server runs for a room: three seats, watchers, bots and the rounds.
#pragma once

#include "server/game/ServerTypes.h"
#include "server/rules/RuleSet.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace server {

/// A table of `room` dealing from a shoe seeded with `seed`; up to `bots`
/// seats nobody takes are held by bots. Every message goes to `outbox`;
/// round starts, new shoes, refusals and kicks are logged to `log` (may be null).
std::unique_ptr<Table> makeGameTable(const RoomSettings& room, const rules::RuleSet& rules,
                                     const ServerTiming& timing, std::uint64_t seed, int bots, Outbox& outbox,
                                     std::FILE* log);

} // namespace server
