// The goods the server's shop sells and the texts of its lists: the mall
// (key 56), a backpack (key 62) and the items whose time can be extended (key 63).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// One article of the mall.
struct Goods {
    std::string_view mallId;
    std::string_view itemId;
    /// UTF-8; URL-encoded on the wire.
    std::string_view name;
    std::string_view description;
    /// A promote sticker ("N1", "T1"), or none.
    std::string_view tag;
    /// "A", "B", "C", "M", "N" or "U": the tab of the mall it shows under.
    std::string_view mallType;
    /// The backpack group it lands in: "a", "b", "g" or "l".
    std::string_view group;
    std::int64_t price = 0;
    int count = 1;
    /// Days it lasts once bought; -1 for ever.
    int livetimeDays = -1;
    /// What one more stretch costs, 0 when it cannot be extended.
    std::int64_t extendCost = 0;
    int extendDays = 0;
    /// Worn on the seat (a gift of it is key 58, else 59).
    bool wearable = false;
};

/// An item a player owns.
struct BackpackItem {
    /// Unique among all backpacks: "88001".
    std::string id;
    const Goods* goods = nullptr;
    /// On the server's clock; negative for ever.
    double expiresAt = -1;
};

/// Every article, each with an id that is safe to write into any message.
std::span<const Goods> shopGoods();
/// The article of `mallId`, or null.
const Goods* findGoods(std::string_view mallId);

/// 1 to 64 of letters, digits, '_', '-' and '.': an id that may go into a
/// blank-separated message or a log line as it is.
bool isSafeShopId(std::string_view id);
/// Every byte but letters, digits and "-_.~" as %XX.
std::string urlEncoded(std::string_view text);

/// Key 56: the articles of the mall types in `mallTypes`.
std::string mallListText(const std::vector<std::string>& mallTypes);
/// Key 62: the items of the backpack whose group is one of `groups` ("abg", "l").
std::string backpackListText(const std::vector<BackpackItem>& items, std::string_view groups, double now);
/// Key 63: the items whose time can be extended.
std::string extendableListText(const std::vector<BackpackItem>& items, double now);

} // namespace server
