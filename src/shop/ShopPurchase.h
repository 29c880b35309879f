// The buy dialog's rules that need no screen: what an item costs, whether it can be bought, whom a
// whole-table gift goes to.
#pragma once

#include "data/ShopItemParam.h"
#include "shop/ShopDialogParam.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PlayersLayer;

namespace shop_purchase {

/// The item type of an owned item whose life time can be extended.
inline constexpr ShopType kExtendableType = 1;

/// True for the open types with one buy button (the lobby and an extension).
bool hasOneButton(ShopOpenType openType);
/// What one piece costs: the extension's cost for an extendable item, else the money price.
std::int64_t priceOf(const ShopItemParam& item);
/// True when the id the purchase names can go into a command and the price is not below 0.
bool isPurchasable(const ShopItemParam& item);
/// `price` for each of `seats`; nothing when the product leaves the 64-bit range, or for a price or a
/// number of seats below 0.
std::optional<std::int64_t> wholeTableCost(std::int64_t price, int seats);
/// The plain accounts of the occupied seats in seat order; empty without a seats layer.
std::vector<std::string> tableAccounts(const PlayersLayer* seats);

} // namespace shop_purchase
