/*
 * Creates reward requests as autoreleased objects, so a holder must retain one to keep it.
 */
#include "data/RewardLayerParam.h"

RewardLayerParam* RewardLayerParam::create()
{
    return engine::makeAutoreleased<RewardLayerParam>();
}
