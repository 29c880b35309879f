/*
 * Turns the shop's JSON messages into item lists and notifications. processKeyValue picks a
 * handler by key, and the handler changes nothing unless the text parses to the root type it
 * expects. The three list handlers empty a list, refill it with records built on makeItem, and
 * post the change last, so listeners find the finished list. The two result handlers touch no list
 * and only post a code with a message. The lists are created once in the constructor and
 * afterwards changed in place.
 */
#include "data/ShopData.h"

#include "core/NotificationNames.h"
#include "data/ShopMessageParam.h"
#include "data/ShopNotifyParam.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/JsonValueUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/ShopPicDownloadManage.h"
#include "toolkit/TextUtility.h"

#include <json/value.h>

#include <string>

namespace {

using json_walk::element;
using json_walk::int64Of;
using json_walk::intOf;
using json_walk::member;
using json_walk::parseAs;
using json_walk::textOf;

constexpr char kGameStrings[] = "gameString";
/// The extension result that means it went through; any other code failed.
constexpr int kExtensionDone = 1;
/// The "backpack" member of an item of the "l" group.
constexpr char kOthersGroup[] = "l";

void post(const char* name, engine::RefCounted* object)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

void postListChanged(ShopType type)
{
    post(notification_names::NotifyShopDataDone, ShopNotifyParam::create(type));
}

void postResult(int code, const char* message)
{
    post(notification_names::NotifyBuyShopDone, ShopMessageParam::create(code, message));
}

std::string textMember(const Json::Value& entry, const char* key)
{
    return textOf(member(entry, key));
}

/// The members every list item has.
ShopItemParam* makeItem(ShopType type, const Json::Value& entry)
{
    ShopItemParam* item = ShopItemParam::create();
    item->setType(type);
    // The name is the one text decoded here: "Gold%20Ring" becomes "Gold Ring". The other texts
    // are stored as they arrive.
    item->setName(TextUtility::getURLDecodedString(textMember(entry, "name")).c_str());
    item->setItemId(textMember(entry, "itemid").c_str());
    item->setDescription(textMember(entry, "description").c_str());
    item->setItemType(textMember(entry, "itemtype").c_str());
    item->setCount(intOf(member(entry, "count")));
    return item;
}

ShopItemParam* makeMallItem(const Json::Value& entry)
{
    ShopItemParam* item = makeItem(shop_type::kMall, entry);
    item->setMallId(textMember(entry, "mallid").c_str());
    item->setCMoney(int64Of(member(entry, "cmoney")));
    item->setPromoteTag(textMember(entry, "tag").c_str());
    item->setMallType(textMember(entry, "malltype").c_str());
    item->setLivetime(intOf(member(entry, "livetime")));
    return item;
}

/// An owned item, of the backpack (key 62) or of the extension list (key 63).
ShopItemParam* makeOwnedItem(ShopType type, const Json::Value& entry)
{
    // The type passed in must be that of the list the record is added to, since the same number
    // serves as list index and item kind.
    ShopItemParam* item = makeItem(type, entry);
    item->setBackpackId(textMember(entry, "id").c_str());
    item->setExtend_Livetime_Cost(int64Of(member(entry, "extend_livetime_cost")));
    item->setExtend_Livetime(intOf(member(entry, "extend_livetime")));
    item->setExpire(intOf(member(entry, "expire")));
    return item;
}

/// Parses a list message: an array root, or nothing.
bool parseList(const char* text, Json::Value& root)
{
    // Null is refused before parsing. An empty array is accepted, which lets handleBackpack tell
    // an emptied group from an unreadable message.
    return text && parseAs(Json::arrayValue, text, root);
}

/// The list's elements that can be items. Lists hold objects; anything else
/// in them (null, a number, a text) is skipped, as the table data's lists do.
template <class Visit> void forEachEntry(const Json::Value& root, Visit visit)
{
    // Entries are visited in index order, so the lists keep the server's order.
    for (Json::ArrayIndex index = 0; index < root.size(); ++index) {
        const Json::Value& entry = element(root, index);
        if (entry.isObject()) visit(entry);
    }
}

ShopType listOf(shop_commands::BackpackGroup group)
{
    // Must agree with the grouping in handleBackpack, where "l" goes to kBackpackOthers and every
    // other value to kBackpack.
    return group == shop_commands::BackpackGroup::Others ? shop_type::kBackpackOthers : shop_type::kBackpack;
}

} // namespace

ShopData::ShopData() : picDownloads_(ShopPicDownloadManage::create())
{
    // Every list has to exist before the first message, because the handlers use the arrays
    // without a null check.
    for (auto& list : lists_)
        list = engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray());
    // "shop" is appended without a separator, so the writable path has to end in one. The outer
    // folder is created first because the second lies inside it.
    const std::string shopFolder = engine::FileUtils::getInstance()->getWritablePath() + "shop";
    CodeUtility::createDirectory(shopFolder);
    CodeUtility::createDirectory(shopFolder + "/" + CodeUtility::s_szResourceFolder);
}

// Defined here, where ShopPicDownloadManage is a complete type; the header only declares it, and
// releasing picDownloads_ needs the full definition.
ShopData::~ShopData() = default;

void ShopData::processKeyValue(SocketKey key, const char* text)
{
    switch (key) {
    case kMallListKey:
        handleMallList(text);
        break;
    case kPurchaseResultKey:
        handlePurchaseResult(text);
        break;
    case kBackpackKey:
        handleBackpack(text);
        break;
    case kExtendableKey:
        handleExtendable(text);
        break;
    case kExtensionResultKey:
        handleExtensionResult(text);
        break;
    default:
        // 58 to 61 are the table's gift relays; the table data plays them.
        break;
    }
}

const char* ShopData::getShopOpenTag() const
{
    return openTag_.c_str();
}

void ShopData::setShopOpenTag(const char* tag)
{
    openTag_ = tag ? tag : "";
}

bool ShopData::getGetShopItemDone() const
{
    return mallListReceived_;
}

engine::RefArray* ShopData::getShopItemArrayByType(ShopType type) const
{
    // Checked before the cast, which would turn a negative type into a huge index. kPictureOnly
    // (4) equals kListCount and so gets null.
    if (type < 0 || type >= shop_type::kListCount) return nullptr;
    return lists_[static_cast<std::size_t>(type)].get();
}

// Posts no notification, so open views are not told that the lists are now empty. The requested
// backpack group is kept as well as the open tag.
void ShopData::resetAllValue()
{
    for (auto& list : lists_)
        list->removeAllObjects();
    mallListReceived_ = false;
}

void ShopData::handleMallList(const char* text)
{
    Json::Value root;
    // Returning here keeps the earlier goods and the received flag when the message cannot be
    // read.
    if (!parseList(text, root)) return;
    engine::RefArray* mall = getShopItemArrayByType(shop_type::kMall);
    mall->removeAllObjects();
    forEachEntry(root, [&](const Json::Value& entry) { mall->addObject(makeMallItem(entry)); });
    // Set before the post, so a listener that asks getGetShopItemDone gets true. An empty array
    // sets it too: a mall without goods still counts as received.
    mallListReceived_ = true;
    postListChanged(shop_type::kMall);
}

// The array holds the code first and the text second: [0, "Too poor"] posts 0 with "Too poor",
// while [1] posts 1 with the localized success text.
void ShopData::handlePurchaseResult(const char* text)
{
    Json::Value root;
    if (!parseList(text, root)) return;
    const int code = intOf(element(root, 0));
    // Every code but 0 went through; a refusal carries the server's own text.
    const std::string message =
        code != 0 ? LocalizedStringFromTable("購買成功", kGameStrings) : textOf(element(root, 1));
    postResult(code, message.c_str());
}

// Sorts owned items into the two backpack lists by their "backpack" member. For entries "a", "l",
// "b", the first empties kBackpack, the second empties kBackpackOthers and the third is just
// added, leaving two items and one, with both lists announced.
void ShopData::handleBackpack(const char* text)
{
    Json::Value root;
    if (!parseList(text, root)) return;
    // Each group the answer carries replaces its own list; the other list is
    // left alone, so asking for one tab never empties the other.
    std::array<bool, shop_type::kListCount> replaced{};
    forEachEntry(root, [&](const Json::Value& entry) {
        const ShopType type =
            textMember(entry, "backpack") == kOthersGroup ? shop_type::kBackpackOthers : shop_type::kBackpack;
        engine::RefArray* list = getShopItemArrayByType(type);
        // Emptied only at a group's first item; doing it for each item would leave just the last
        // one.
        if (!replaced[static_cast<std::size_t>(type)]) {
            list->removeAllObjects();
            replaced[static_cast<std::size_t>(type)] = true;
        }
        list->addObject(makeOwnedItem(type, entry));
    });
    // Entries that are not objects set no mark either, so [null] is treated just like an empty
    // array.
    if (!replaced[shop_type::kBackpack] && !replaced[shop_type::kBackpackOthers]) {
        // No items at all: the group asked for last has none left.
        const ShopType emptied = listOf(requestedBackpackGroup_);
        getShopItemArrayByType(emptied)->removeAllObjects();
        replaced[static_cast<std::size_t>(emptied)] = true;
    }
    // Announced after the loop, when both lists are complete. A group that was not replaced gets
    // no post.
    for (ShopType type : {shop_type::kBackpack, shop_type::kBackpackOthers})
        if (replaced[static_cast<std::size_t>(type)]) postListChanged(type);
}

void ShopData::handleExtendable(const char* text)
{
    Json::Value root;
    if (!parseList(text, root)) return;
    engine::RefArray* extendable = getShopItemArrayByType(shop_type::kExtendable);
    // This answer is always the whole list, so unlike the backpack an empty array needs no special
    // case: it clears the list and is still announced.
    extendable->removeAllObjects();
    forEachEntry(root, [&](const Json::Value& entry) {
        extendable->addObject(makeOwnedItem(shop_type::kExtendable, entry));
    });
    postListChanged(shop_type::kExtendable);
}

void ShopData::handleExtensionResult(const char* text)
{
    Json::Value root;
    // The root is an object here, so parseList does not fit and the null check is repeated.
    if (!text || !parseAs(Json::objectValue, text, root)) return;
    // Success is judged differently from a purchase, though both use the same notification: code 2
    // gives the failure text here but the success text in handlePurchaseResult. The code itself is
    // passed on unchanged.
    const int code = intOf(member(root, "code"));
    postResult(code,
               LocalizedStringFromTable(code == kExtensionDone ? "延效成功" : "延效失敗", kGameStrings));
}
