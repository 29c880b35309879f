#include "data/GameData.h"

#include "bridge/MvDataQueue.h"

GameData::GameData() : dataQueue_(MvDataQueue::create(this, &GameData::processKeyValue))
{
    dataQueue_->setiOSNeedQueue(true);
}

GameData::~GameData()
{
    // The queue may outlive this object until the autorelease pool drains.
    dataQueue_->clearTarget();
}

void GameData::processKeyValue(SocketKey key, const char* text)
{
    if (dataQueue_->queueSocketKeyAddValue(key, text)) return;
    // The table protocol handles no key yet: every other message is ignored.
}
