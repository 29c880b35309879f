// The shop screens' reads of the shop data and the profile.
#include "shop/ShopScreenData.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/ShopData.h"
#include "data/ShopNotifyParam.h"
#include "engine/base/RefArray.h"

namespace shop_screen_data {

namespace {

// The data is looked up again on each call and not kept, so the reads follow the data modal when
// it appears or goes away.
ShopData* shopData()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->shopData() : nullptr;
}

} // namespace

std::size_t itemCount(ShopType type)
{
    ShopData* data = shopData();
    const engine::RefArray* items = data ? data->getShopItemArrayByType(type) : nullptr;
    return items ? items->count() : 0;
}

ShopItemParam* itemAt(ShopType type, std::size_t index)
{
    ShopData* data = shopData();
    const engine::RefArray* items = data ? data->getShopItemArrayByType(type) : nullptr;
    return items ? items->objectAtIndexAs<ShopItemParam>(index) : nullptr;
}

// False also covers missing shop data, so a caller can't tell that case from a list still on its
// way.
bool mallListReceived()
{
    ShopData* data = shopData();
    return data && data->getGetShopItemDone();
}

// The tag is copied into a string, which spares callers both the null check and a pointer into the
// shop data.
std::string shopOpenTag()
{
    ShopData* data = shopData();
    const char* tag = data ? data->getShopOpenTag() : nullptr;
    return tag ? tag : "";
}

ShopType notifiedType(engine::RefCounted* object)
{
    // The cast gives null for a null object too, so a notification that carries nothing also
    // yields -1.
    auto* param = dynamic_cast<ShopNotifyParam*>(object);
    return param ? param->getNotifyType() : -1;
}

ProfileParam* profile()
{
    ProfileData* data = GameGlobal::dataModal ? GameGlobal::dataModal->profileData() : nullptr;
    return data ? data->getProfileParam() : nullptr;
}

} // namespace shop_screen_data
