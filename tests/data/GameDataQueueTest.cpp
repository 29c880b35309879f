// The table's message queue: which keys are queued, the order, the wake-ups, and emptying it.
#include "data/GameDataTestSupport.h"

#include "core/SceneTags.h"
#include "data/GameDataProtocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using game_data_test::WakeCounter;

/// Every key of the protocol whose row satisfies `pick`, in key order.
template <typename Pick> std::vector<SocketKey> keysOfRows(Pick pick)
{
    std::vector<SocketKey> keys;
    for (const KeyRule& rule : GameDataProtocol::rules()) {
        if (!pick(rule)) continue;
        // Both ends of a row belong to it: a row from 3 to 5 gives 3, 4 and 5.
        for (SocketKey key = rule.first; key <= rule.last; ++key)
            keys.push_back(key);
    }
    return keys;
}

/// Every key that no row names, from just below the protocol's first key to
/// just above its last, and the extremes of the numbering.
std::vector<SocketKey> ignoredKeys()
{
    const auto rules = GameDataProtocol::rules();
    std::vector<SocketKey> keys = {std::numeric_limits<SocketKey>::min(), -1, 0};
    // This relies on the rows being sorted by key, so that the front and back rows mark the ends.
    // The first key must be at least 3: otherwise the loop would list 0 or -1 a second time, and
    // the test names made from the keys have to be unique.
    for (SocketKey key = rules.front().first - 2; key <= rules.back().last + 2; ++key) {
        if (!GameDataProtocol::ruleFor(key)) keys.push_back(key);
    }
    keys.push_back(std::numeric_limits<SocketKey>::max());
    return keys;
}

// Test names may hold only letters, digits and underscores, so the minus sign is spelled out: -1
// becomes "key_minus_1".
std::string keyName(const testing::TestParamInfo<SocketKey>& test)
{
    // The smallest value of a signed type has no positive counterpart in that type. Widening the
    // key first keeps the negation below from overflowing, and that smallest value is among the
    // ignored keys.
    const std::int64_t key = test.param;
    return key < 0 ? "key_minus_" + std::to_string(-key) : "key_" + std::to_string(key);
}

class GameDataQueuedKey : public GameDataFixture, public testing::WithParamInterface<SocketKey> {};

// A key without a step has no effect but the queue: one wake-up, no notification, no line sent to
// the server, and the text stored unread, quotes and braces included.
TEST_P(GameDataQueuedKey, IsQueuedAsItCameAndWakesTheTargetOnce)
{
    WakeCounter target;
    data().setTarget(&target);
    send(GetParam(), "2 1 {\"a\":1}");
    EXPECT_EQ(target.wakes, 1);
    EXPECT_TRUE(posts().empty());
    EXPECT_TRUE(testing_support::sentLines(host()).empty());
    EXPECT_EQ(takeQueue(), std::vector<std::string>{std::to_string(GetParam()) + " 2 1 {\"a\":1}"});
    data().setTarget(nullptr);
}

// The keys are taken from the protocol table itself, so a row added there without a step is tested
// here with no further change.
INSTANTIATE_TEST_SUITE_P(Keys, GameDataQueuedKey, testing::ValuesIn(keysOfRows([](const KeyRule& rule) {
                             return rule.step == nullptr;
                         })),
                         keyName);

/// A key with a step, at a table in the table scene, with a text of seven fields.
class GameDataSteppedKey : public GameDataFixture, public testing::WithParamInterface<SocketKey> {};

TEST_P(GameDataSteppedKey, IsQueuedOnlyWhenItsRowSaysSo)
{
    openTable(1);
    runScene(scene_tag::kGame);
    const KeyRule* rule = GameDataProtocol::ruleFor(GetParam());
    // The rule is dereferenced below, so a key without a row has to end the test here.
    ASSERT_NE(rule, nullptr);
    // The target is set, so a key queued only for a table layer is queued too.
    const bool queued = rule->queueing == Queueing::Always || rule->queueing == Queueing::WhileTargeted;
    WakeCounter target;
    data().setTarget(&target);
    const std::string text = "1 [2] C-1 4 5 6 7";
    send(GetParam(), text.c_str());
    // Waking and queueing go together: a key that is not queued must not wake the target either,
    // or it would look for a message that is not there.
    EXPECT_EQ(target.wakes, queued ? 1 : 0);
    EXPECT_EQ(takeQueue(), queued ? std::vector<std::string>{std::to_string(GetParam()) + " " + text}
                                  : std::vector<std::string>{});
    data().setTarget(nullptr);
}

// A key queued only when its step accepts the message has cases of its own.
INSTANTIATE_TEST_SUITE_P(Keys, GameDataSteppedKey, testing::ValuesIn(keysOfRows([](const KeyRule& rule) {
                             return rule.step != nullptr && rule.queueing != Queueing::WhenAccepted;
                         })),
                         keyName);

class GameDataIgnoredKey : public GameDataFixture, public testing::WithParamInterface<SocketKey> {};

// The table is open and the target set, so an ignored key has every chance to act. It must neither
// wake, post, call the host nor queue.
TEST_P(GameDataIgnoredKey, ChangesNothing)
{
    openTable(1);
    WakeCounter target;
    data().setTarget(&target);
    send(GetParam(), "1 [1] C-1");
    EXPECT_EQ(target.wakes, 0);
    EXPECT_TRUE(posts().empty());
    EXPECT_TRUE(host().calls().empty());
    EXPECT_TRUE(takeQueue().empty());
    data().setTarget(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, GameDataIgnoredKey, testing::ValuesIn(ignoredKeys()), keyName);

using GameDataQueue = GameDataFixture;

TEST_F(GameDataQueue, PopsStrictlyOldestFirst)
{
    send(84, "0 0 [\"1K\",2,21,11]");
    send(73, "");
    send(85, "[\"2T\"]");
    // Adding an element directly uses the same queue as the received messages and joins it at the
    // end, after key 85.
    data().addNewQueueElement(95, "0 0 1");
    KeyValueParam first;
    ASSERT_EQ(data().popQueuedMessage(&first), 1);
    EXPECT_EQ(game_data_test::describe(first), "84 0 0 [\"1K\",2,21,11]");
    // The dropped message is the one with key 73, now the oldest. The call still returns 1, so the
    // return value tells that a message was removed, not that it was copied.
    ASSERT_EQ(data().popQueuedMessage(nullptr), 1) << "a null out drops the oldest";
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"85 [\"2T\"]", "95 0 0 1"}));

    // An empty queue returns 0 and leaves the caller's record as it was, so a caller must check
    // the result before using the record.
    KeyValueParam untouched{7, "kept"};
    EXPECT_EQ(data().popQueuedMessage(&untouched), 0);
    EXPECT_EQ(game_data_test::describe(untouched), "7 kept");
}

TEST_F(GameDataQueue, ANullTextIsQueuedAsTheEmptyOne)
{
    send(79, nullptr);
    data().addNewQueueElement(80, nullptr);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"79 ", "80 "}));
}

// Only a received message wakes the target. Whoever sets a target on a queue that already holds
// messages, or adds one directly, has to start the reading without a wake-up.
TEST_F(GameDataQueue, MessagesWaitWithoutATargetAndAddingOneDirectlyWakesNobody)
{
    send(80, "");
    WakeCounter target;
    data().setTarget(&target);
    EXPECT_EQ(target.wakes, 0) << "setting the target wakes nothing";
    data().addNewQueueElement(81, "0 500");
    EXPECT_EQ(target.wakes, 0);
    send(82, "0 15");
    EXPECT_EQ(target.wakes, 1);
    data().setTarget(nullptr);
    send(83, "312");
    EXPECT_EQ(target.wakes, 1);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"80 ", "81 0 500", "82 0 15", "83 312"}));
}

/// Takes messages as they are announced, as the command engine does when it is idle.
struct EagerEngine : TargetNotifier {
    GameData* data = nullptr;
    std::vector<std::string> played;
    void notifyNewMessage(void* /*unused*/) override
    {
        KeyValueParam message;
        // The loop drains the queue inside the notification. It finds the new message only if that
        // was queued before the wake-up, which is the order this type is there to check.
        while (data->popQueuedMessage(&message) == 1)
            played.push_back(game_data_test::describe(message));
    }
};

TEST_F(GameDataQueue, ATargetThatTakesTheMessageAtOnceFindsItQueued)
{
    EagerEngine engine;
    // `data` starts as null and is used in the notification, so it has to be set before the first
    // message is sent.
    engine.data = &data();
    data().setTarget(&engine);
    send(80, "");
    send(72, "[null,null,null]");
    send(141, "1000");
    data().setTarget(nullptr);
    EXPECT_EQ(engine.played, (std::vector<std::string>{"80 ", "72 [null,null,null]", "141 1000"}));
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
}

TEST_F(GameDataQueue, CleaningEmptiesTheQueueAndResetsTheSeatsButNotTheLists)
{
    send(72, R"([{"userid":"ann","nick":"Ann"},{"userid":"bob"}])");
    send(113, "%5B%7B%22icon%22%3A%22%22%2C%22name_en%22%3A%22Win%22%7D%5D");
    send(80, "");
    ASSERT_EQ(data().getPlayerDataArrayCount(), 2);

    // Cleaning resets the seats along with the queue, so the count of two players drops to 0 and
    // Ann's nickname becomes empty. The achievement won stays, as it is no part of the table's
    // play.
    data().cleanMessageQueue();
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
    EXPECT_EQ(data().getPlayerDataArrayCount(), 0);
    EXPECT_STREQ(seat(0).getNickname(), "");
    EXPECT_EQ(data().getAchieveMsgCount(), 1u);
}

TEST_F(GameDataQueue, SeatsAreOnlyZeroToTwoAndKeepTheirRecords)
{
    PlayerData* first = data().getPlayerDataByPos(0);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(data().getPlayerDataByPos(2), nullptr);
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit in
    // an int, and negating it would give a wider type.
    for (int outside : {-1, 3, 7, -2147483647 - 1, 2147483647})
        EXPECT_EQ(data().getPlayerDataByPos(outside), nullptr) << outside;
    send(72, R"([{"userid":"ann"}])");
    data().cleanPlayerDataArray();
    // The same address after a fill and a reset means that callers may keep a seat's pointer
    // across both, as long as they expect its contents to change.
    EXPECT_EQ(data().getPlayerDataByPos(0), first) << "reset, never replaced";
}

// The target position starts at -1 because 0 is a valid seat. The mood list is empty as well: its
// five defaults come with the first key 118 message.
TEST_F(GameDataQueue, StartsAsAnEmptyTable)
{
    EXPECT_EQ(data().getMotionTargetPos(), -1);
    EXPECT_TRUE(data().getWillShowBJInfo());
    EXPECT_TRUE(data().getFirstUpdateSeat());
    EXPECT_FALSE(data().getHaveMe());
    EXPECT_EQ(data().getScratchWaitSec(), 0);
    EXPECT_EQ(data().getPlayerDataArrayCount(), 0);
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
    EXPECT_EQ(data().getAchieveMsgCount(), 0u);
    EXPECT_EQ(data().getMoodList()->count(), 0u);
    EXPECT_EQ(data().getMotionList()->count(), 0u);
    for (int s = 0; s < GameData::kSeatCount; ++s) {
        EXPECT_FALSE(data().splitFlags[static_cast<std::size_t>(s)]);
        EXPECT_FALSE(data().surrenderFlags[static_cast<std::size_t>(s)]);
        EXPECT_EQ(data().seatBets[static_cast<std::size_t>(s)], 0);
    }
}

} // namespace
