/*
 * Sends the two backpack refresh commands, moods first, then acts.
 */
#include "shop/BackpackRequest.h"

#include "bridge/DataProcess.h"

void backpack_request::refresh()
{
    DataProcess::sendString(kMoodsBackpack);
    DataProcess::sendString(kActMoodsBackpack);
}
