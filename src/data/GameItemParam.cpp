/*
 * Fetches an item's icon through the shop picture download, with the item itself as the listener,
 * and announces the picture once its file is written; a failed download announces nothing.
 */
#include "data/GameItemParam.h"

#include "core/NotificationNames.h"
#include "engine/notify/NotificationCenter.h"
#include "toolkit/ShopPicDownloadParam.h"

GameItemParam* GameItemParam::create()
{
    return engine::makeAutoreleased<GameItemParam>();
}

void GameItemParam::goGetImage()
{
    havePic_ = ShopPicDownloadParam::fetchStorePicture(icon_, this, this);
}

void GameItemParam::notifyFileWriteDone(void* result)
{
    if (result) return; // "fail": a later goGetImage tries again
    havePic_ = true;
    engine::NotificationCenter::getInstance()->postNotification(
        notification_names::NotifyGiftItemPicDownloadDone);
}
