#include "shop/ShopCommands.h"

#include "bridge/DataProcess.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ShopData.h"
#include "engine/json/JsonParse.h"

#include <json/value.h>

namespace shop_commands {
namespace {

constexpr std::size_t kLongestShopId = 64;

constexpr char kMallList[] = R"(store ["A","B","C","M","N","U"])";
constexpr char kExtendable[] = "extend_livetime_backpack";
constexpr char kBackpackItems[] = "backpack a,b,g";
constexpr char kBackpackOthers[] = "backpack l";
constexpr char kResetItemSocket[] = "reset_item_socket accessory";

bool isShopIdCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

void send(const std::string& line)
{
    DataProcess::sendString(line.c_str());
}

/// `command` and `id` joined by one blank, sent only for a safe id.
bool sendWithId(const char* command, const std::string& id)
{
    if (!isSafeShopId(id)) return false;
    send(std::string(command) + " " + id);
    return true;
}

/// The accounts as a JSON array of strings. The compact writer escapes quotes,
/// backslashes and control characters; a blank inside an account is written
/// as its escape too, so the line never holds a second blank-separated word.
std::string recipientList(const std::vector<std::string>& recipients)
{
    Json::Value accounts(Json::arrayValue);
    for (const std::string& account : recipients)
        accounts.append(account);
    std::string written;
    for (char c : engine::writeJsonCompact(accounts)) {
        if (c == ' ')
            written += "\\u0020";
        else
            written += c;
    }
    return written;
}

} // namespace

bool isSafeShopId(std::string_view id)
{
    if (id.empty() || id.size() > kLongestShopId) return false;
    for (char c : id)
        if (!isShopIdCharacter(c)) return false;
    return true;
}

void requestMallList()
{
    send(kMallList);
}

void requestExtendable()
{
    send(kExtendable);
}

void requestBackpack(BackpackGroup group)
{
    if (ShopData* shop = GameGlobal::dataModal ? GameGlobal::dataModal->shopData() : nullptr)
        shop->setRequestedBackpackGroup(group);
    send(group == BackpackGroup::Others ? kBackpackOthers : kBackpackItems);
}

bool buyMallItem(const std::string& mallId)
{
    return sendWithId("buy_mall_item", mallId);
}

bool sendGift(const std::vector<std::string>& recipients, const std::string& mallId)
{
    if (recipients.empty() || !isSafeShopId(mallId)) return false;
    for (const std::string& account : recipients)
        if (account.empty()) return false; // a gift to nobody would still be paid for
    // The mall id goes in unquoted, as the server reads it: the safe-id check keeps it one token.
    send("send_gift [" + recipientList(recipients) + "," + mallId + "]");
    return true;
}

bool buyExtendLivetime(const std::string& backpackId)
{
    return sendWithId("buy_extend_livetime", backpackId);
}

bool useItemSocket(const std::string& backpackId)
{
    return sendWithId("use_item_socket", backpackId);
}

void resetItemSocket()
{
    send(kResetItemSocket);
}

} // namespace shop_commands
