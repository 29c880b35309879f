// The table data's replay queue: created with it, fed first by every message.
#include "support/GameFixture.h"

#include "bridge/MvDataQueue.h"
#include "data/GameData.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/services/WallClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::GameFixture;

// Checks the replay queue that GameData creates for itself. The tests switch the queue between
// background and foreground by posting the two game notifications, and feed it through
// processKeyValue. Messages that arrive in the background are stored, then replayed through the
// same entry after the return.
void post(const char* name)
{
    engine::NotificationCenter::getInstance()->postNotification(name);
}

class GameDataReplay : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The cast is to a reference, so a wall clock that is not the manual one throws here and
        // the test does not run on real time.
        dynamic_cast<engine::ManualWallClock&>(engine::getWallClock()).set({1'700'000'000, 0});
    }
};

TEST_F(GameDataReplay, OwnsAQueueThatNeedsQueueing)
{
    GameData data;
    ASSERT_NE(data.getDataQueue(), nullptr);
    EXPECT_TRUE(data.getDataQueue()->getiOSNeedQueue());
    EXPECT_FALSE(data.getDataQueue()->isInBackground());
}

TEST_F(GameDataReplay, MessagesInTheBackgroundAreStoredAndComeBackAfterTheReturn)
{
    GameData data;
    data.processKeyValue(82, "0 15");
    EXPECT_TRUE(data.getDataQueue()->getStoredMessages().empty()) << "in the foreground nothing is stored";

    post("NotifyGameEnterBackground");
    data.processKeyValue(82, "0 15");
    data.processKeyValue(95, nullptr);
    // Two, because a message with null text is stored like the others, while the one sent in the
    // foreground was not.
    ASSERT_EQ(data.getDataQueue()->getStoredMessages().size(), 2u);

    post("NotifyGameEnterForeground");
    advance(1.0);
    EXPECT_TRUE(data.getDataQueue()->getStoredMessages().empty())
        << "replayed through the table's entry, which no longer stores them";
    EXPECT_FALSE(data.getDataQueue()->isInBackground());
}

TEST_F(GameDataReplay, AQueueOutlivingItsTableDataReplaysToNobody)
{
    // Destroyed in the frame that created it: the frame's pool still holds the queue.
    auto data = std::make_unique<GameData>();
    // Taken before the reset, since the owner can no longer be asked afterwards.
    MvDataQueue* queue = data->getDataQueue();
    post("NotifyGameEnterBackground");
    data->processKeyValue(82, "0 15");
    data.reset();
    queue->startPopQueue();
    EXPECT_TRUE(queue->getStoredMessages().empty());
}

} // namespace
