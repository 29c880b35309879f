/*
 * Formats a room number into a one-line text command and passes it to DataProcess.
 */
#include "lobby/RoomRequests.h"

#include "bridge/DataProcess.h"

#include <cstdio>

namespace room_requests {

void sendJoinRoom(int roomNo)
{
    // The command takes 11 characters, a 32-bit int at most 11 and the terminator 1: 23 of 32
    // bytes.
    char line[32];
    std::snprintf(line, sizeof line, "quickJoinP %d", roomNo);
    DataProcess::sendString(line);
}

} // namespace room_requests
