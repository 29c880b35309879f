/*
 * Carries out the shop commands of a logged-in player. The command word picks a branch, the
 * argument is parsed strictly, and the result comes back as a ShopOutcome rather than being sent
 * from here. Malformed lines yield an ignored reason, while well-formed purchases that cannot go
 * through yield a refusal for the client. Purchases, gifts and extensions finish their checks
 * before they touch money or backpacks, so a refusal leaves both as they were. The desk's own
 * state is the backpacks by userid and the counter for item ids.
 */
#include "server/game/ShopDesk.h"

#include "server/game/JsonText.h"

#include <array>

namespace server {
namespace {

constexpr double kDaySeconds = 86400;
/// More recipients than any table or friend list holds: a line is refused.
constexpr std::size_t kMostRecipients = 64;

constexpr char kNoMoney[] = "金幣不足";
constexpr char kNoGoods[] = "查無此商品";
constexpr char kNoPlayer[] = "查無此玩家";

// Must match the words handled in ShopDesk::handle: isShopCommand goes by this list alone, and a
// word without a branch there ends as ignored.
constexpr std::array<std::string_view, 8> kShopWords{
    "store",     "extend_livetime_backpack", "backpack",        "buy_mall_item",
    "send_gift", "buy_extend_livetime",      "use_item_socket", "reset_item_socket",
};

ShopOutcome shopIgnored(std::string reason)
{
    ShopOutcome outcome;
    outcome.ignored = std::move(reason);
    return outcome;
}

ShopOutcome shopReply(int key, std::string text)
{
    ShopOutcome outcome;
    outcome.replies.push_back({key, std::move(text)});
    return outcome;
}

// Answers with [0, reason] under key 57, the key that carries [1] on success. Gifts use it as
// well.
ShopOutcome buyRefused(const char* reason)
{
    Json::Value answer(Json::arrayValue);
    answer.append(0);
    answer.append(reason);
    return shopReply(57, compactJson(answer));
}

/// `["A","B"]`: the mall types asked for; nothing when it is not an array of texts.
std::optional<std::vector<std::string>> mallTypesIn(std::string_view argument)
{
    const std::optional<Json::Value> value = parseJson(argument);
    if (!value || !value->isArray()) return std::nullopt;
    std::vector<std::string> types;
    for (Json::ArrayIndex i = 0; i < value->size(); ++i) {
        const std::optional<std::string> type = stringAt(*value, i);
        // One element that is no text spoils the whole request. An empty array is accepted and
        // leads to an empty list.
        if (!type) return std::nullopt;
        types.push_back(*type);
    }
    return types;
}

/// "a,b,g": the backpack groups asked for as one letter each ("abg"); nothing when malformed.
std::optional<std::string> groupsIn(std::string_view argument)
{
    std::string groups;
    // Letters stand at even positions and commas between them, hence the step of two: "a,b" gives
    // "ab", while "ab" fails at its second character.
    for (std::size_t i = 0; i < argument.size(); i += 2) {
        const char c = argument[i];
        if (c < 'a' || c > 'z' || (i + 1 < argument.size() && argument[i + 1] != ',')) return std::nullopt;
        groups += c;
    }
    // The empty test comes first because back() needs a character. The comma test catches "a,",
    // which the loop lets through.
    if (groups.empty() || argument.back() == ',') return std::nullopt;
    return groups;
}

} // namespace

bool ShopDesk::isShopCommand(std::string_view word)
{
    for (std::string_view known : kShopWords)
        if (known == word) return true;
    return false;
}

// `now` must come from the same clock on each call, since expiry times are stored from it and
// later compared with it.
ShopOutcome ShopDesk::handle(Account& buyer, std::string_view word, std::string_view argument, double now)
{
    if (word == "store") {
        const std::optional<std::vector<std::string>> types = mallTypesIn(argument);
        if (!types) return shopIgnored("malformed mall types");
        return shopReply(56, mallListText(*types));
    }
    if (word == "extend_livetime_backpack")
        return shopReply(63, extendableListText(backpackOf(buyer.userid), now));
    if (word == "backpack") {
        const std::optional<std::string> groups = groupsIn(argument);
        if (!groups) return shopIgnored("malformed backpack groups");
        return shopReply(62, backpackListText(backpackOf(buyer.userid), *groups, now));
    }
    if (word == "buy_mall_item") return buy(buyer, argument, now);
    if (word == "send_gift") return sendGift(buyer, argument, now);
    if (word == "buy_extend_livetime") return extend(buyer, argument);
    if (word == "use_item_socket") return wear(buyer, argument);
    if (word == "reset_item_socket") {
        if (argument != "accessory") return shopIgnored("unknown socket");
        // Taking off changes only the player; the item stays in the backpack.
        buyer.player->accessory.clear();
        ShopOutcome outcome;
        outcome.tableReply = ShopMessage{75, "[1]"};
        outcome.accessoryChanged = true;
        return outcome;
    }
    return shopIgnored("unknown shop command");
}

const std::vector<BackpackItem>& ShopDesk::backpackOf(const std::string& userid)
{
    // Indexing creates an empty backpack for a userid that has none, so there is something to
    // refer to.
    return backpacks_[userid];
}

ShopOutcome ShopDesk::buy(Account& buyer, std::string_view mallId, double now)
{
    if (!isSafeShopId(mallId)) return shopIgnored("malformed mall id");
    const Goods* goods = findGoods(mallId);
    if (!goods) return buyRefused(kNoGoods);
    // Money equal to the price is enough. Testing before the subtraction keeps a purchase from
    // taking the balance below zero.
    if (buyer.player->money < goods->price) return buyRefused(kNoMoney);
    buyer.player->money -= goods->price;
    put(buyer.userid, *goods, now);
    ShopOutcome outcome = shopReply(57, "[1]");
    outcome.moneyTaken = true;
    return outcome;
}

ShopOutcome ShopDesk::sendGift(Account& buyer, std::string_view argument, double now)
{
    // [["bob77@an","carol5@an"],M20031]: the mall id stands unquoted after the
    // last comma, so the whole is not JSON; the recipients before it are.
    const std::size_t comma = argument.rfind(',');
    // The brackets at both ends also keep the comma off the first and last position, so the
    // lengths computed below cannot wrap around.
    if (argument.size() < 2 || argument.front() != '[' || argument.back() != ']' ||
        comma == std::string_view::npos)
        return shopIgnored("malformed gift");
    // The 2 leaves out the comma and the closing bracket: in [["a"],M1] of 10 characters the comma
    // is at 6, so 2 characters from 7 give M1. The recipients are the 5 from position 1.
    const std::string_view mallId = argument.substr(comma + 1, argument.size() - comma - 2);
    const std::optional<Json::Value> recipients = parseJson(argument.substr(1, comma - 1));
    if (!isSafeShopId(mallId) || !recipients || !recipients->isArray() || recipients->empty() ||
        recipients->size() > kMostRecipients)
        return shopIgnored("malformed gift");
    std::vector<std::string> receivers;
    for (Json::ArrayIndex i = 0; i < recipients->size(); ++i) {
        const std::optional<std::string> receiver = stringAt(*recipients, i);
        if (!receiver) return shopIgnored("malformed gift");
        receivers.push_back(*receiver);
    }
    const Goods* goods = findGoods(mallId);
    if (!goods) return buyRefused(kNoGoods);
    // Every receiver must have an account before anything is paid, so a gift is never delivered to
    // only some of them.
    for (const std::string& receiver : receivers)
        if (!accounts_.find(receiver)) return buyRefused(kNoPlayer);
    std::int64_t cost = 0;
    // The price counts once per name listed: M20031 at 1000 for two receivers costs 2000. A
    // product too large for 64 bits is refused like a lack of money.
    if (__builtin_mul_overflow(goods->price, static_cast<std::int64_t>(receivers.size()), &cost) ||
        buyer.player->money < cost)
        return buyRefused(kNoMoney);
    buyer.player->money -= cost;
    for (const std::string& receiver : receivers)
        put(receiver, *goods, now);
    ShopOutcome outcome = shopReply(57, "[1]");
    outcome.moneyTaken = true;
    outcome.gift = goods;
    // Moved out last, since the loop above still needs the names.
    outcome.giftReceivers = std::move(receivers);
    return outcome;
}

ShopOutcome ShopDesk::extend(Account& buyer, std::string_view backpackId)
{
    if (!isSafeShopId(backpackId)) return shopIgnored("malformed backpack id");
    BackpackItem* item = itemOf(buyer.userid, backpackId);
    const bool extendable = item && item->goods->extendCost > 0 && item->expiresAt >= 0;
    // An unknown item, a lasting one and too little money get the same answer. The order matters:
    // a null item makes extendable false, so its cost is not read.
    if (!extendable || buyer.player->money < item->goods->extendCost) return shopReply(64, R"({"code":0})");
    buyer.player->money -= item->goods->extendCost;
    // Counts from the old expiry, not from now, so time left is kept: 2 days left and 7 more make
    // 9.
    item->expiresAt += item->goods->extendDays * kDaySeconds;
    ShopOutcome outcome = shopReply(64, R"({"code":1})");
    outcome.moneyTaken = true;
    return outcome;
}

ShopOutcome ShopDesk::wear(Account& buyer, std::string_view backpackId)
{
    if (!isSafeShopId(backpackId)) return shopIgnored("malformed backpack id");
    const BackpackItem* item = itemOf(buyer.userid, backpackId);
    if (!item) return shopIgnored("no such backpack item");
    // The player wears the article's item id, not the id of the backpack entry that the command
    // named.
    buyer.player->accessory = std::string(item->goods->itemId);
    ShopOutcome outcome;
    outcome.tableReply = ShopMessage{74, buyer.player->accessory};
    outcome.accessoryChanged = true;
    return outcome;
}

void ShopDesk::put(const std::string& userid, const Goods& goods, double now)
{
    // A lifetime of 7 days bought at 100 ends at 604900.
    const double expiresAt = goods.livetimeDays < 0 ? -1 : now + goods.livetimeDays * kDaySeconds;
    // One counter serves all backpacks, which keeps ids unique across players. The item stores the
    // article's address, so `goods` must outlive it, as entries of the catalogue do.
    backpacks_[userid].push_back({std::to_string(++nextItemId_), &goods, expiresAt});
}

// Looks only in this user's backpack, so another player's item id finds nothing. The pointer leads
// into the vector, so it must not be kept across a put, which may move the items.
BackpackItem* ShopDesk::itemOf(const std::string& userid, std::string_view backpackId)
{
    const auto it = backpacks_.find(userid);
    if (it == backpacks_.end()) return nullptr;
    for (BackpackItem& item : it->second)
        if (item.id == backpackId) return &item;
    return nullptr;
}

} // namespace server
