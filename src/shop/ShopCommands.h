// Every line the shop sends to the server, each built in one function here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shop_commands {

/// The two backpack groups the items and the others tabs ask for.
enum class BackpackGroup {
    /// "backpack a,b,g": the items tab (list 2).
    Items,
    /// "backpack l": the others tab (list 3).
    Others,
};

/// True for an id the server may name an item by in a command: 1 to 64
/// characters, each a letter, a digit, "_", "-" or ".". Anything else could
/// change the command or add a second one, so such an item is never sent.
bool isSafeShopId(std::string_view id);

/// `store ["A","B","C","M","N","U"]`.
void requestMallList();
/// `extend_livetime_backpack`.
void requestExtendable();
/// `backpack a,b,g` or `backpack l`; the shop data remembers which group was asked for last.
void requestBackpack(BackpackGroup group);
/// `buy_mall_item %s`; false, and nothing sent, for an unsafe id.
bool buyMallItem(const std::string& mallId);
/// `send_gift [[%s],%s]` with the plain accounts written as JSON strings
/// (each quoted once: callers pass accounts without quotes), e.g.
/// `send_gift [["bob77@an"],M20031]`; false, and nothing sent, for no
/// recipient, an empty account or an unsafe mall id.
bool sendGift(const std::vector<std::string>& recipients, const std::string& mallId);
/// `buy_extend_livetime %s`; false, and nothing sent, for an unsafe id.
bool buyExtendLivetime(const std::string& backpackId);
/// `use_item_socket %s`; false, and nothing sent, for an unsafe id.
bool useItemSocket(const std::string& backpackId);
/// `reset_item_socket accessory`.
void resetItemSocket();

} // namespace shop_commands
