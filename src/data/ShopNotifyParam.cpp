/*
 * Builds an autoreleased report already carrying the given list type.
 */
#include "data/ShopNotifyParam.h"

ShopNotifyParam* ShopNotifyParam::create(ShopType type)
{
    auto* param = engine::makeAutoreleased<ShopNotifyParam>();
    param->setNotifyType(type);
    return param;
}
