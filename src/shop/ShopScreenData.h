// What the shop screens read of the shop data and the profile, in one place, safe while either is missing.
#pragma once

#include "data/ShopItemParam.h"

#include <cstddef>
#include <string>

class ProfileParam;
namespace engine {
class RefCounted;
}

namespace shop_screen_data {

/// The number of items in list `type` (0 for a type without a list).
std::size_t itemCount(ShopType type);
/// Item `index` of list `type`, or null.
ShopItemParam* itemAt(ShopType type, std::size_t index);
/// True once the mall list has been received.
bool mallListReceived();
/// The mall category the shop opens on; empty when unknown.
std::string shopOpenTag();
/// The list type a "NotifyShopDataDone" object names, or -1 for another object.
ShopType notifiedType(engine::RefCounted* object);
/// The user's profile, or null.
ProfileParam* profile();

} // namespace shop_screen_data
