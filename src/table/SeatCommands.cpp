/*
 * Formats the sit request into a stack buffer wide enough for both numbers and sends it.
 */
#include "table/SeatCommands.h"

#include "bridge/DataProcess.h"

#include <cstdio>

namespace seat_commands {

void sendSitDown(int seat, std::int64_t money)
{
    char line[64];
    std::snprintf(line, sizeof line, "sit %d %lld", seat, static_cast<long long>(money));
    DataProcess::sendString(line);
}

} // namespace seat_commands
