/*
 * Creates autoreleased shop items that callers then fill through the setters.
 */
#include "data/ShopItemParam.h"

ShopItemParam* ShopItemParam::create()
{
    return engine::makeAutoreleased<ShopItemParam>();
}
