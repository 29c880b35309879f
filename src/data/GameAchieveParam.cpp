/*
 * Sets havePic_ and posts a notification, either at once for an achievement without an icon or
 * when notifyFileWriteDone hears that the download succeeded.
 */
#include "data/GameAchieveParam.h"

#include "core/NotificationNames.h"
#include "engine/notify/NotificationCenter.h"
#include "toolkit/ShopPicDownloadParam.h"

namespace {

} // namespace

GameAchieveParam* GameAchieveParam::create()
{
    return engine::makeAutoreleased<GameAchieveParam>();
}

void GameAchieveParam::goGetImage()
{
    if (icon_.empty()) {
        // No icon: nothing to wait for.
        havePic_ = true;
        engine::NotificationCenter::getInstance()->postNotification(
            notification_names::NotifyGameAchievePicDownloadDone);
        return;
    }
    // A false result stays until notifyFileWriteDone reports success; this object is passed along
    // to receive that answer.
    havePic_ = ShopPicDownloadParam::fetchStorePicture(icon_, this, this);
}

void GameAchieveParam::notifyFileWriteDone(void* result)
{
    if (result) return; // "fail": a later goGetImage tries again
    havePic_ = true;
    engine::NotificationCenter::getInstance()->postNotification(
        notification_names::NotifyGameAchievePicDownloadDone);
}
