// The rooms of the room list: the default three, their numbering and key 68.
#pragma once

#include "server/game/ServerTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

/// The novice, normal and high rooms the server opens when it is given none.
std::vector<RoomSettings> defaultRooms();
/// `rooms` in ascending byte order of their member names, numbered 1.. in that
/// order: the numbering the client gives the rows of key 68.
std::vector<RoomSettings> numberedRooms(std::vector<RoomSettings> rooms);
/// Key 68 for a player with `money`: a room the player cannot afford carries
/// "cannot_sit" with its entry minimum.
std::string roomListText(const std::vector<RoomSettings>& rooms, std::int64_t money);
/// "50,000".
std::string groupedDigits(std::int64_t amount);

} // namespace server
