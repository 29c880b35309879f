/*
 * Builds the buy dialog's input: the three-argument create starts from the empty autoreleased
 * record and fills it through the setters.
 */
#include "shop/ShopDialogParam.h"

ShopDialogParam* ShopDialogParam::create()
{
    return engine::makeAutoreleased<ShopDialogParam>();
}

ShopDialogParam* ShopDialogParam::create(ShopItemParam* item, std::string sendID, ShopOpenType openType)
{
    auto* param = create();
    param->setShopParam(item);
    param->setSendID(std::move(sendID));
    param->setShopOpenType(openType);
    return param;
}
