// The shop's counter: a backpack per account, purchases, gifts, extensions
// and what a player wears. It answers the buyer; what a table must show is
// handed back to the server, which knows the tables.
#pragma once

#include "server/game/AccountBook.h"
#include "server/game/ShopCatalogue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct ShopMessage {
    int key = 0;
    std::string text;
};

/// What one shop command came to.
struct ShopOutcome {
    /// To the buyer, wherever he is.
    std::vector<ShopMessage> replies;
    /// To the buyer only at a table (74, 75).
    std::optional<ShopMessage> tableReply;
    /// Money was taken: a table tells him his money (140).
    bool moneyTaken = false;
    /// His accessory changed: the others at his table see it in the seats.
    bool accessoryChanged = false;
    /// A gift was given: the table shows it to everyone there.
    const Goods* gift = nullptr;
    std::vector<std::string> giftReceivers;
    /// Not empty when the line was malformed and ignored: why, for the log.
    std::string ignored;
};

class ShopDesk {
public:
    explicit ShopDesk(AccountBook& accounts) : accounts_(accounts) {}

    /// Whether `word` (a line's first word) is one of the shop's commands.
    static bool isShopCommand(std::string_view word);
    /// Carries out the command `word` `argument` of `buyer` at `now` on the server's clock.
    ShopOutcome handle(Account& buyer, std::string_view word, std::string_view argument, double now);
    /// What `userid` owns, in the order it came.
    const std::vector<BackpackItem>& backpackOf(const std::string& userid);

private:
    ShopOutcome buy(Account& buyer, std::string_view mallId, double now);
    ShopOutcome sendGift(Account& buyer, std::string_view argument, double now);
    ShopOutcome extend(Account& buyer, std::string_view backpackId);
    ShopOutcome wear(Account& buyer, std::string_view backpackId);
    void put(const std::string& userid, const Goods& goods, double now);
    BackpackItem* itemOf(const std::string& userid, std::string_view backpackId);

    AccountBook& accounts_;
    std::map<std::string, std::vector<BackpackItem>, std::less<>> backpacks_;
    std::uint64_t nextItemId_ = 88000;
};

} // namespace server
