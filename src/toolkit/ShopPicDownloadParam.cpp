// One shop picture: up to three download attempts, and a wait that always ends.
#include "toolkit/ShopPicDownloadParam.h"

#include "bridge/NativeInterface.h"
#include "core/BuildSettings.h"
#include "core/NotificationNames.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/SafeName.h"
#include "toolkit/ShopPicDownloadManage.h"

ShopPicDownloadParam* ShopPicDownloadParam::create(const std::string& id)
{
    auto* param = new ShopPicDownloadParam(id);
    param->autorelease();
    return param;
}

std::string ShopPicDownloadParam::localPathFor(const std::string& id)
{
    return engine::FileUtils::getInstance()->getWritablePath() + "shop/" + CodeUtility::s_szResourceFolder +
           "/" + id + ".png";
}

std::string ShopPicDownloadParam::remoteUrlFor(const std::string& id)
{
    return std::string(build_settings::kStoreImageBaseUrl) + CodeUtility::s_szResourceFolder + "/" + id +
           ".png";
}

bool ShopPicDownloadParam::fetchStorePicture(const std::string& id, TargetNotifier* notifier,
                                             engine::RefCounted* owner)
{
    if (!isSafeFileName(id)) return false;
    const std::string local = localPathFor(id);
    if (engine::FileUtils::getInstance()->isFileExistAndNotEmpty(local)) return true;
    NativeInterface::writeFileFromHttpURL(remoteUrlFor(id).c_str(), local.c_str(), notifier, owner);
    return false;
}

void ShopPicDownloadParam::goGetShopPic()
{
    // An unsafe id is a picture that cannot be had: it ends as the last
    // failed attempt would, without a path or a URL ever being made of it.
    if (attempts_ >= kMaxAttempts || !isSafeFileName(id_)) {
        finish();
        return;
    }
    ++attempts_;
    NativeInterface::writeFileFromHttpURL(remoteUrlFor(id_).c_str(), localPathFor(id_).c_str(), this, this);
}

void ShopPicDownloadParam::notifyFileWriteDone(void* result)
{
    if (result == nullptr) {
        finish();
    } else {
        // A failed attempt is tried again; after the third, goGetShopPic ends the wait.
        goGetShopPic();
    }
}

void ShopPicDownloadParam::finish()
{
    const engine::RefPtr<ShopPicDownloadParam> keepAlive(this);
    // Posted while the request is still pending, so an observer that asks for
    // the picture again (it is still missing after a failure) starts nothing.
    engine::RefPtr<engine::BoxedString> text = engine::BoxedString::create(id_);
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyShopPicDownloadDone,
                                                                text.get());
    if (ShopPicDownloadManage* manager = ShopPicDownloadManage::getSharedObj()) manager->removeParam(this);
}
