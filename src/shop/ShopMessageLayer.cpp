#include "shop/ShopMessageLayer.h"

#include "core/StandInRecorder.h"
#include "toolkit/TextUtility.h"

#include <string>

ShopMessageLayer* ShopMessageLayer::create(const char* text, float seconds, engine::Size size)
{
    auto* box = engine::makeAutoreleased<ShopMessageLayer>();
    if (!box->init()) return nullptr;
    box->setTag(kTag);
    recordStandInCall(box, "create",
                      TextUtility::stringWithFormat("%s %g %gx%g", text ? text : "",
                                                    static_cast<double>(seconds), size.width, size.height));
    return box;
}

void ShopMessageLayer::forceCloseDialog()
{
    recordStandInCall(this, "forceCloseDialog");
    removeFromParent();
}
