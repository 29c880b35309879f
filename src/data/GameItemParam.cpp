#include "data/GameItemParam.h"

#include "bridge/NativeInterface.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/SafeName.h"
#include "toolkit/ShopPicDownloadParam.h"

GameItemParam* GameItemParam::create()
{
    return engine::makeAutoreleased<GameItemParam>();
}

void GameItemParam::goGetImage()
{
    havePic_ = false;
    // A hostile id never becomes a path: the picture simply cannot be had.
    if (!isSafeFileName(icon_)) return;
    const std::string local = ShopPicDownloadParam::localPathFor(icon_);
    if (engine::FileUtils::getInstance()->isFileExistAndNotEmpty(local)) {
        havePic_ = true;
        return;
    }
    NativeInterface::writeFileFromHttpURL(ShopPicDownloadParam::remoteUrlFor(icon_).c_str(), local.c_str(),
                                          this, this);
}

void GameItemParam::notifyFileWriteDone(void* result)
{
    if (result) return; // "fail": a later goGetImage tries again
    havePic_ = true;
    engine::NotificationCenter::getInstance()->postNotification("NotifyGiftItemPicDownloadDone");
}
