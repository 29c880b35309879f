/*
 * Holds the fixed table of goods and writes the shop's lists from it as JSON. The mall list picks
 * articles by mall type, while the two backpack lists walk a player's items and share one entry
 * builder that reads the article through the item's pointer. Times are worked out against the
 * `now` the caller passes in, so the texts depend on no clock of their own. The id check and the
 * URL encoding keep ids and names fit for the messages they go into.
 */
#include "server/game/ShopCatalogue.h"

#include "server/game/JsonText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace server {
namespace {

// One article of each mall type at least, timed and lasting ones, promote
// stickers and none, one item of group "l" and one to wear. The item ids are
// those the desktop has pictures for.
constexpr std::array<Goods, 9> kGoods{{
    {"M20031", "C-100231", "玫瑰", "Rose", "N1", "M", "b", 1000, 1, 30, 500, 7, false},
    {"M20032", "C-100232", "香檳", "Champagne", "T1", "A", "b", 2500, 1, -1, 0, 0, false},
    {"M20033", "C-100233", "幸運草", "Four-leaf clover", "H1", "B", "g", 800, 1, 7, 300, 7, false},
    {"M20034", "C-100234", "金杯", "Golden cup", "D1", "C", "a", 5000, 1, -1, 0, 0, false},
    {"M20035", "C-100235", "巧克力", "Chocolate", "", "N", "b", 300, 3, 3, 100, 3, false},
    {"M20036", "C-100236", "幸運符", "Lucky charm", "Q1", "U", "l", 1200, 1, 30, 600, 30, false},
    {"M20037", "C-100237", "蛋糕", "Cake", "T3", "M", "b", 600, 1, 1, 200, 1, false},
    {"M20038", "C-100238", "鑽石", "Diamond", "N2", "A", "g", 20000, 1, 15, 5000, 15, false},
    {"M20041", "C-100301", "紳士帽", "Gentleman's hat", "H2", "A", "a", 3000, 1, 30, 1500, 30, true},
}};

/// Whole seconds left, 0 once past; -1 for ever.
Json::Int64 secondsLeft(const BackpackItem& item, double now)
{
    // Tested first, because the subtraction below would turn a lasting item into 0, an expired
    // one.
    if (item.expiresAt < 0) return -1;
    // Rounded down: an expiry at 100.9 seen at 40.2 leaves 60.
    return static_cast<Json::Int64>(std::max(0.0, std::floor(item.expiresAt - now)));
}

// Follows item.goods without a test, so an item must point to its article. Only the name is
// URL-encoded; the description goes in as it is.
Json::Value backpackEntry(const BackpackItem& item, double now)
{
    const Goods& goods = *item.goods;
    Json::Value entry(Json::objectValue);
    entry["name"] = urlEncoded(goods.name);
    entry["id"] = item.id;
    entry["itemid"] = std::string(goods.itemId);
    entry["count"] = goods.count;
    entry["extend_livetime_cost"] = Json::Int64(goods.extendCost);
    entry["extend_livetime"] = goods.extendDays;
    entry["itemtype"] = std::string(goods.group);
    entry["expire"] = secondsLeft(item, now);
    entry["description"] = std::string(goods.description);
    return entry;
}

} // namespace

std::span<const Goods> shopGoods()
{
    return kGoods;
}

// The pointer leads into the constant table, which lives as long as the program, so backpack items
// may keep it.
const Goods* findGoods(std::string_view mallId)
{
    for (const Goods& goods : kGoods)
        if (goods.mallId == mallId) return &goods;
    return nullptr;
}

bool isSafeShopId(std::string_view id)
{
    // The emptiness test is needed because all_of is true for an empty text.
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

std::string urlEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // char may be signed, and a negative value shifted right would index outside kHex. As an
        // unsigned byte each half is 0 to 15: the bytes E7 8E AB of "玫" become "%E7%8E%AB".
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

std::string mallListText(const std::vector<std::string>& mallTypes)
{
    Json::Value list(Json::arrayValue);
    for (const Goods& goods : kGoods) {
        // Going through the table rather than the types keeps its order and lists an article once
        // even if its type was asked for twice. Unknown types match nothing.
        if (std::find(mallTypes.begin(), mallTypes.end(), goods.mallType) == mallTypes.end()) continue;
        Json::Value entry(Json::objectValue);
        entry["name"] = urlEncoded(goods.name);
        entry["itemid"] = std::string(goods.itemId);
        entry["mallid"] = std::string(goods.mallId);
        entry["cmoney"] = Json::Int64(goods.price);
        entry["tag"] = std::string(goods.tag);
        entry["description"] = std::string(goods.description);
        entry["count"] = goods.count;
        entry["malltype"] = std::string(goods.mallType);
        entry["itemtype"] = std::string(goods.group);
        entry["livetime"] = goods.livetimeDays;
        list.append(entry);
    }
    return compactJson(list);
}

std::string backpackListText(const std::vector<BackpackItem>& items, std::string_view groups, double now)
{
    Json::Value list(Json::arrayValue);
    for (const BackpackItem& item : items) {
        // The group is searched for as a substring, which works as a letter test because the
        // table's groups are single letters: "b" is found in "abg", not in "l". Expired items are
        // not filtered out; they show 0 seconds.
        if (groups.find(item.goods->group) == std::string_view::npos) continue;
        Json::Value entry = backpackEntry(item, now);
        entry["backpack"] = std::string(item.goods->group);
        list.append(entry);
    }
    return compactJson(list);
}

std::string extendableListText(const std::vector<BackpackItem>& items, double now)
{
    Json::Value list(Json::arrayValue);
    // Both tests are needed: the article must have a price for more time, and this item must have
    // an end to move.
    for (const BackpackItem& item : items)
        if (item.goods->extendCost > 0 && item.expiresAt >= 0) list.append(backpackEntry(item, now));
    return compactJson(list);
}

} // namespace server
