// The shop screens' reads of the shop data and the profile.
#include "shop/ShopScreenData.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/ShopData.h"

namespace shop_screen_data {

namespace {

[[maybe_unused]] ShopData* shopData()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->shopData() : nullptr;
}

} // namespace

std::size_t itemCount(ShopType /*type*/)
{
    return 0;
}

ShopItemParam* itemAt(ShopType /*type*/, std::size_t /*index*/)
{
    return nullptr;
}

bool mallListReceived()
{
    return false;
}

std::string shopOpenTag()
{
    return {};
}

ShopType notifiedType(engine::RefCounted* /*object*/)
{
    return -1;
}

ProfileParam* profile()
{
    ProfileData* data = GameGlobal::dataModal ? GameGlobal::dataModal->profileData() : nullptr;
    return data ? data->getProfileParam() : nullptr;
}

} // namespace shop_screen_data
