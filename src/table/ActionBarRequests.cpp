/*
 * Turns each request into a text line for DataProcess::sendString and keeps no state between
 * calls. Leaving for the lobby is the one request of two lines, the first going through
 * sendStandingBet.
 */
#include "table/ActionBarRequests.h"

#include "bridge/DataProcess.h"

#include <cinttypes>
#include <cstdio>

namespace action_bar_requests {

void sendDecision(Decision decision)
{
    // Keeps the pointer valid for a value outside the enumerators, which would send a stand.
    const char* line = "ST_HD stand";
    switch (decision) {
    case Decision::Hit:
        line = "ST_HD hit";
        break;
    case Decision::Stand:
        line = "ST_HD stand";
        break;
    case Decision::Double:
        line = "ST_HD double";
        break;
    case Decision::Split:
        line = "ST_HD split";
        break;
    case Decision::Surrender:
        line = "ST_HD surrender";
        break;
    }
    DataProcess::sendString(line);
}

void sendInsurance(bool accepted)
{
    DataProcess::sendString(accepted ? "ST_HD insurance 1" : "ST_HD insurance 0");
}

void sendMoodsRequest()
{
    DataProcess::sendString("moods_backpack");
}

void sendStandUp()
{
    DataProcess::sendString("stand_up");
}

void sendQuickJoin(int roomTypeId)
{
    // The prefix takes 11 characters and an int at most 11, so 23 bytes with the terminator.
    char line[32];
    std::snprintf(line, sizeof line, "quickJoinP %d", roomTypeId);
    DataProcess::sendString(line);
}

void sendStandingBet(std::int64_t amount)
{
    char line[64];
    std::snprintf(line, sizeof line, "ST_HD set_bet %" PRId64, amount);
    DataProcess::sendString(line);
}

void sendBackToLobby()
{
    sendStandingBet(0);
    DataProcess::sendString("toLobby");
}

} // namespace action_bar_requests
