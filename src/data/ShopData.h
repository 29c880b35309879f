// The shop's goods, extensions and backpack.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

class ShopPicDownloadManage;

/// Grows with the shop protocol. For now it prepares the shop picture
/// folders ("shop" and "shop/<profile>" in the writable path) and owns the
/// shared `ShopPicDownloadManage`, which it creates.
class ShopData : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    ShopData();
    ~ShopData() override;

    void processKeyValue(SocketKey key, const char* text) override;

    /// The mall category the shop opens on (the profile's
    /// "store_default_category"). A stand-in for now: it reports the call and
    /// keeps nothing.
    virtual void setShopOpenTag(const char* tag);
    /// Empties the shop's lists when the lobby is left. A stand-in for now:
    /// it reports the call and keeps nothing.
    virtual void resetAllValue();

    /// The picture downloader this object owns (the shared instance).
    ShopPicDownloadManage* getShopPicDownloadManage() const { return picDownloads_.get(); }

private:
    engine::RefPtr<ShopPicDownloadManage> picDownloads_;
};
