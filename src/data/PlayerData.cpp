/*
 * Builds and resets one seat's record and runs its photo download. goGetImage passes the record to
 * the host bridge as the receiver, and notifyFileReadDone takes the answer. A pending flag and a
 * request counter, shared by the two, limit the requests; only resetData sets the counter back.
 */
#include "data/PlayerData.h"

#include "bridge/NativeInterface.h"
#include "core/NotificationNames.h"
#include "engine/notify/NotificationCenter.h"
#include "toolkit/MemoryFile.h"

PlayerData* PlayerData::create()
{
    auto* record = engine::makeAutoreleased<PlayerData>();
    return record->init() ? record : nullptr;
}

PlayerData::PlayerData() = default;

PlayerData::~PlayerData() = default;

bool PlayerData::init()
{
    resetData();
    return true;
}

void PlayerData::resetData()
{
    nickname_.clear();
    account_.clear();
    title_.clear();
    photoString_.clear();
    cMoney_ = 0;
    itemAccessory_.clear();
    level_ = 0;
    diamond_ = 0;
    exp_ = 0;
    nowBaseExp_ = 0;
    nextBaseExp_ = 0;
    isMale_ = true;
    bestWin_ = 0;
    maxCMoney_ = 0;
    todayRound_ = 0;
    todayWin_ = 0;
    accumulateWin_ = 0;
    accumulateBonus_ = 0;
    isMe_ = false;
    isFriend_ = false;
    isFollow_ = false;
    isBlacklist_ = false;
    willVisibleFlag_ = 0;
    haveGetPhotoImage_ = false;
    photoRequestCount_ = 0;
    photo_.reset();
}

void PlayerData::goGetImage()
{
    if (haveGetPhotoImage_) return;
    haveGetPhotoImage_ = true;
    // After the last request the flag stays set: no more requests until a reset.
    if (photoRequestCount_ >= kMaxPhotoRequests) return;
    if (photoString_.empty() || photo_) return;
    // Counted when sent, not when answered, so failures use up the allowance too: requests go out
    // at counts 0, 1 and 2, and 3 stops them.
    ++photoRequestCount_;
    NativeInterface::readFileFromHttpURL(photoString_.c_str(), this, this);
}

void PlayerData::notifyFileReadDone(unsigned char* data, unsigned int length, void* /*context*/)
{
    haveGetPhotoImage_ = false;
    // Let go before the new bytes are tried, so a failed answer leaves no photo and goGetImage may
    // ask again.
    photo_.reset();
    if (MemoryFile* file = MemoryFile::fileWithData(data, length)) {
        file->setFileType(MemoryFile::detectImageType(data, length));
        photo_ = file;
    }
    engine::NotificationCenter::getInstance()->postNotification(notification_names::GetPlayerImageDone);
}
