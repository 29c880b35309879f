/*
 * Works out what a purchase costs, whether its id and price are fit for it, and which accounts a
 * gift to the whole table reaches. The item's type picks both the price and the id, so priceOf()
 * and isPurchasable() must split the types alike. Nothing is stored here: each result comes from
 * the records passed in.
 */
#include "shop/ShopPurchase.h"

#include "data/PlayerData.h"
#include "shop/ShopCommands.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"

namespace shop_purchase {

bool hasOneButton(ShopOpenType openType)
{
    return openType == shop_open_type::kLobby || openType == shop_open_type::kExtension;
}

std::int64_t priceOf(const ShopItemParam& item)
{
    return item.getType() == kExtendableType ? item.getExtend_Livetime_Cost() : item.getCMoney();
}

bool isPurchasable(const ShopItemParam& item)
{
    const char* id = item.getType() == kExtendableType ? item.getBackpackId() : item.getMallId();
    return shop_commands::isSafeShopId(id) && priceOf(item) >= 0;
}

std::optional<std::int64_t> wholeTableCost(std::int64_t price, int seats)
{
    if (price < 0 || seats < 0) return std::nullopt;
    std::int64_t cost = 0;
    // The product is checked, not wrapped: 500 for 9 seats gives 4500, while 2^62 for 4 seats
    // gives nothing.
    if (__builtin_mul_overflow(price, static_cast<std::int64_t>(seats), &cost)) return std::nullopt;
    return cost;
}

std::vector<std::string> tableAccounts(const PlayersLayer* seats)
{
    std::vector<std::string> accounts;
    if (!seats) return accounts;
    for (int seat = 0; seat < PlayersLayer::kSeatCount; ++seat) {
        const Player* player = seats->getPlayerByPos(seat);
        const PlayerData* record = player ? player->getPlayerData() : nullptr;
        // Seats without a player, a record or an account are skipped, so the list can be shorter
        // than the seat count.
        if (record && record->getAccount()[0] != '\0') accounts.emplace_back(record->getAccount());
    }
    return accounts;
}

} // namespace shop_purchase
