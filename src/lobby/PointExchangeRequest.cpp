/*
 * Formats the point count into a fixed buffer, roomy enough for any `int`, and sends it through
 * `DataProcess`.
 */
#include "lobby/PointExchangeRequest.h"

#include "bridge/DataProcess.h"

#include <cstdio>

void point_exchange_request::send(int points)
{
    char line[48];
    std::snprintf(line, sizeof line, "gpoint2gmoney [%d]", points);
    DataProcess::sendString(line);
}
