// How the server opens a table: given by its owner, so the server itself knows
// tables only through their interface.
#pragma once

#include "server/game/ServerTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace server {

/// A new table of `room` whose shoe is seeded with `seed`; null when no table
/// can be opened.
using TableFactory = std::function<std::unique_ptr<Table>(const RoomSettings& room, std::uint64_t seed)>;

} // namespace server
