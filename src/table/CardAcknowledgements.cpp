/*
 * Sends the server two fixed text replies through DataProcess, keeping no state itself.
 */
#include "table/CardAcknowledgements.h"

#include "bridge/DataProcess.h"

namespace card_acknowledgements {

void sendShuffleShown()
{
    DataProcess::sendString("ST_HD deal_ok");
}

void sendCardsCollected()
{
    DataProcess::sendString("ST_HD end_ok");
}

} // namespace card_acknowledgements
