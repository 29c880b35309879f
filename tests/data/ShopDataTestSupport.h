// The harness of the shop data's tests: a registry with the usual host, a
// notification recorder, and readable forms of the lists and of what was posted.
#pragma once

#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"
#include "support/UsualHost.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ShopData.h"
#include "data/ShopItemParam.h"
#include "data/ShopMessageParam.h"
#include "data/ShopNotifyParam.h"
#include "engine/base/RefArray.h"
#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace shop_data_test {

/// Every field the shop messages fill, in one line.
inline std::string describeItem(const ShopItemParam& item)
{
    std::ostringstream out;
    out << "type " << item.getType() << " name \"" << item.getName() << "\" mall " << item.getMallId()
        << " item " << item.getItemId() << " backpack " << item.getBackpackId() << " tag "
        << item.getPromoteTag() << " malltype " << item.getMallType() << " itemtype " << item.getItemType()
        << " cmoney " << item.getCMoney() << " count " << item.getCount() << " livetime "
        << item.getLivetime() << " expire " << item.getExpire() << " cost " << item.getExtend_Livetime_Cost()
        << " extend " << item.getExtend_Livetime() << " description \"" << item.getDescription() << '"';
    return out.str();
}

/// A post of the shop in a readable form.
inline std::string describePost(const testing_support::NotificationRecorder::Post& post)
{
    if (auto* changed = dynamic_cast<ShopNotifyParam*>(post.object.get()))
        return post.name + " " + std::to_string(changed->getNotifyType());
    if (auto* result = dynamic_cast<ShopMessageParam*>(post.object.get()))
        return post.name + " " + std::to_string(result->getCode()) + " " + result->getMessage();
    return post.name + (post.object ? " <object>" : "");
}

/// The text the shop shows for `key` of the game's string table.
inline std::string gameText(const char* key)
{
    return LocalizedStringFromTable(key, "gameString");
}

class ShopDataFixture : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        registerUsualHost();
        GameGlobal::initDataModal();
        recorder_.emplace();
    }
    void TearDown() override
    {
        recorder_.reset();
        GameFixture::TearDown();
    }

    ShopData& shop() { return *GameGlobal::dataModal->shopData(); }
    void receive(SocketKey key, const std::string& text) { shop().processKeyValue(key, text.c_str()); }

    /// The item ids of list `type`, each with the type the item got.
    std::vector<std::string> ids(ShopType type)
    {
        std::vector<std::string> entries;
        for (engine::RefCounted* object : *shop().getShopItemArrayByType(type)) {
            auto* item = dynamic_cast<ShopItemParam*>(object);
            entries.push_back(item ? std::string(item->getItemId()) + "/" + std::to_string(item->getType())
                                   : "<not an item>");
        }
        return entries;
    }
    /// The whole of item `index` of list `type`; "<none>" past the end.
    std::string item(ShopType type, std::size_t index)
    {
        auto* found = shop().getShopItemArrayByType(type)->objectAtIndexAs<ShopItemParam>(index);
        return found ? describeItem(*found) : "<none>";
    }
    std::size_t count(ShopType type) { return shop().getShopItemArrayByType(type)->count(); }

    std::vector<std::string> posts() const
    {
        std::vector<std::string> lines;
        for (const auto& post : recorder_->posts())
            lines.push_back(describePost(post));
        return lines;
    }
    void clearPosts() { recorder_->clear(); }
    std::vector<std::string> sent() { return testing_support::sentLines(host()); }

private:
    std::optional<testing_support::NotificationRecorder> recorder_;
};

} // namespace shop_data_test
