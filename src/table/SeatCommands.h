// The lines the seats send to the game server.
#pragma once

#include <cstdint>

namespace seat_commands {

/// Asks for `seat` with the user's money: "sit <seat> <money>".
void sendSitDown(int seat, std::int64_t money);

} // namespace seat_commands
