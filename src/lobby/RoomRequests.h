// The line the room list sends to the game server.
#pragma once

namespace room_requests {

/// "quickJoinP <room number>": a seat in the chosen room (the region's 1-based number).
void sendJoinRoom(int roomNo);

} // namespace room_requests
