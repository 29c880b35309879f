#include "shop/ShopLayer.h"

#include "core/StandInRecorder.h"

ShopLayer* ShopLayer::create(ShopOpenType type, std::string sendID, std::string filter)
{
    auto* shop = engine::makeAutoreleased<ShopLayer>();
    if (!shop->init()) return nullptr;
    recordStandInCall(shop, "create", std::to_string(type) + " " + sendID + " " + filter);
    return shop;
}
