// The shared queue of shop-picture downloads: one request per picture id.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <string>
#include <vector>

class ShopPicDownloadParam;

/// Fetches item and shop pictures into the shop folder. `ShopData` creates
/// the one instance and owns it; the static operations act on it, so screens
/// call `ShopPicDownloadManage::goGetShopPic(id)`. Every request ends with
/// "NotifyShopPicDownloadDone" carrying the id (see ShopPicDownloadParam).
class ShopPicDownloadManage : public engine::RefCounted {
public:
    /// A new autoreleased manager that becomes the shared instance.
    static ShopPicDownloadManage* create();
    /// The shared instance, or null while none exists.
    static ShopPicDownloadManage* getSharedObj() { return sSharedObj; }

    /// Asks for the picture `id` unless a request for it is pending. Nothing
    /// while no shared instance exists. A null id counts as the empty one
    /// (not a safe name: the wait ends at once).
    static void goGetShopPic(const std::string& id);
    static void goGetShopPic(const char* id);

    /// Drops a request (finished or given up); a later ask starts anew.
    void removeParam(ShopPicDownloadParam* param);

    std::size_t getPendingCount() const { return pending_.size(); }
    bool isPending(const std::string& id) const;

    ~ShopPicDownloadManage() override;

private:
    ShopPicDownloadManage() = default;
    void request(const std::string& id);

    static ShopPicDownloadManage* sSharedObj;
    std::vector<engine::RefPtr<ShopPicDownloadParam>> pending_;
};
