// The shared shop-picture manager: one pending request per id.
#include "toolkit/ShopPicDownloadManage.h"

#include "toolkit/ShopPicDownloadParam.h"

#include <algorithm>

ShopPicDownloadManage* ShopPicDownloadManage::sSharedObj = nullptr;

ShopPicDownloadManage* ShopPicDownloadManage::create()
{
    auto* manager = new ShopPicDownloadManage();
    manager->autorelease();
    sSharedObj = manager;
    return manager;
}

ShopPicDownloadManage::~ShopPicDownloadManage()
{
    if (sSharedObj == this) sSharedObj = nullptr;
}

void ShopPicDownloadManage::goGetShopPic(const std::string& id)
{
    if (sSharedObj) sSharedObj->request(id);
}

void ShopPicDownloadManage::goGetShopPic(const char* id)
{
    goGetShopPic(std::string(id ? id : ""));
}

bool ShopPicDownloadManage::isPending(const std::string& id) const
{
    return std::any_of(
        pending_.begin(), pending_.end(),
        [&id](const engine::RefPtr<ShopPicDownloadParam>& param) { return param->getPicId() == id; });
}

void ShopPicDownloadManage::request(const std::string& id)
{
    if (isPending(id)) return;
    // Held here too: the first attempt may end the request at once (an unsafe id).
    const engine::RefPtr<ShopPicDownloadManage> keepAlive(this);
    engine::RefPtr<ShopPicDownloadParam> param = ShopPicDownloadParam::create(id);
    pending_.push_back(param);
    param->goGetShopPic();
}

void ShopPicDownloadManage::removeParam(ShopPicDownloadParam* param)
{
    const auto found = std::find(pending_.begin(), pending_.end(), param);
    if (found == pending_.end()) return;
    // The element leaves the array before its reference is dropped.
    engine::RefPtr<ShopPicDownloadParam> leaving = std::move(*found);
    pending_.erase(found);
}
