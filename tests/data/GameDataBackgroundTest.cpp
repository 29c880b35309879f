// The user's turn while the application is in the background: a local notification, then the replay.
#include "data/GameDataTestSupport.h"

#include "bridge/MvDataQueue.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/services/WallClock.h"
#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using game_data_test::WakeCounter;

// Plays the application going to the background and back around key 82, the user's turn, and
// watches the calls made to the host. Entering the background is posted through the notification
// center, after which messages are stored instead of handled, and a turn of the user's own seat
// also asks the host for a local notification. After the return to the foreground the stored
// messages are handled in their old order as time advances. A test therefore opens the table
// first, then enters the background, then sends. The value below is the first postMessage argument
// by which the fixture recognises these notifications.
constexpr std::int32_t kAddLocalPush = 55;

class GameDataBackground : public GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        // The wall clock is pinned to a fixed moment so that nothing depends on real time. The
        // cast is to a reference, so it throws std::bad_cast and fails the test if another kind of
        // clock is installed.
        dynamic_cast<engine::ManualWallClock&>(engine::getWallClock()).set({1'700'000'000, 0});
    }
    static void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }

    /// The local notifications asked of the host, as their five texts.
    std::vector<std::vector<host::HostText>> localNotices()
    {
        // The list is rebuilt from every recorded call each time, so counts are cumulative over a
        // test. That is how a second announcement during the replay would show up.
        std::vector<std::vector<host::HostText>> notices;
        for (const auto& call : host().callsOf("postMessage")) {
            if (std::get<std::int32_t>(call.args.at(0)) != kAddLocalPush) continue;
            EXPECT_EQ(std::get<std::int32_t>(call.args.at(1)), 0) << "at once";
            notices.push_back(std::get<std::vector<host::HostText>>(call.args.at(3)));
        }
        return notices;
    }
};

// The user's seat and the seat named in the message are given separately, so that a case can make
// them agree, differ or lie outside the table.
struct TurnCase {
    const char* name;
    std::optional<int> mySeat; ///< no table layer when absent
    const char* text;
    bool notified;
};

void PrintTo(const TurnCase& test, std::ostream* out)
{
    *out << test.name;
}

class GameDataTurnInBackground : public GameDataBackground, public testing::WithParamInterface<TurnCase> {};

TEST_P(GameDataTurnInBackground, IsAnnouncedOnlyForTheUsersSeat)
{
    if (GetParam().mySeat) openTable(*GetParam().mySeat);
    post("NotifyGameEnterBackground");
    // The background must already be entered here; in the foreground the same message is only
    // queued and no notification is asked for.
    send(82, GetParam().text);
    EXPECT_EQ(localNotices().size(), GetParam().notified ? 1u : 0u);
    EXPECT_TRUE(takeQueue().empty()) << "stored for the replay, not queued";
    // Storing does not depend on the announcement: a turn of another seat, or an empty text, is
    // kept for the replay too.
    EXPECT_EQ(data().getDataQueue()->getStoredMessages().size(), 1u);
}

// Equal numbers are not enough: seats 7 and 3 match their message but are not player seats, so
// nothing is announced. The seat is compared as a number, which makes "01" seat 1. Seat 0 is a
// real seat, yet the same "0 15" without a table is not announced.
INSTANTIATE_TEST_SUITE_P(
    Turns, GameDataTurnInBackground,
    testing::Values(TurnCase{"my_seat", 1, "1 15", true}, TurnCase{"another_seat", 1, "0 15", false},
                    TurnCase{"seat_zero_before_any_announcement", 0, "0 15", true},
                    TurnCase{"leading_zero", 1, "01 15", true}, TurnCase{"empty_text", 1, "", false},
                    TurnCase{"no_table", std::nullopt, "0 15", false},
                    TurnCase{"announced_seat_outside_the_table", 7, "7 15", false},
                    TurnCase{"dealer_seat", 3, "3 15", false}),
    [](const testing::TestParamInfo<TurnCase>& test) { return std::string(test.param.name); });

TEST_F(GameDataBackground, TheNoticeNamesTheTurnWithItsIdAndSound)
{
    openTable(2);
    post("NotifyGameEnterBackground");
    send(82, "2 15");
    const auto notices = localNotices();
    ASSERT_EQ(notices.size(), 1u);
    // The third and fourth texts must be absent, which is different from being empty strings.
    EXPECT_EQ(notices[0], (std::vector<host::HostText>{
                              std::string(LocalizedStringFromTable("好牌在手，等你下注唷！", "gameString")),
                              std::string("30035"), std::nullopt, std::nullopt,
                              std::string("Music/Effect/yourturn.mp3")}));
}

TEST_F(GameDataBackground, AUserWhoStoodUpHearsNoTurnOfTheSeatLeft)
{
    GameLayer& table = openTable(1);
    // Standing up gives seat -1. Without this call the message below would be announced, as the
    // case my_seat shows.
    table.myPosProcess(-1);
    post("NotifyGameEnterBackground");
    send(82, "1 15");
    EXPECT_TRUE(localNotices().empty()) << "seat 1 has a new occupant";
}

TEST_F(GameDataBackground, OtherKeysAreStoredSilentlyAndEveryMessageIsReplayedInOrder)
{
    openTable(1);
    WakeCounter target;
    data().setTarget(&target);
    post("NotifyGameEnterBackground");
    // Drops what was recorded so far, so that the check for no posts covers just the three
    // messages below.
    recorder().clear();
    send(84, "1 0 [\"1K\"]");
    send(140, "5000");
    send(82, "1 15");
    EXPECT_EQ(localNotices().size(), 1u);
    EXPECT_TRUE(posts().empty()) << "nothing is handled in the background";
    EXPECT_EQ(target.wakes, 0);

    post("NotifyGameEnterForeground");
    advance(1.0);
    // Key 140 is missing here because it is handled without queueing; the money checked next
    // proves that it was replayed as well. The target is woken twice, once for each of the two
    // queued messages.
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"84 1 0 [\"1K\"]", "82 1 15"}));
    EXPECT_EQ(profile().getCMoney(), 5000);
    EXPECT_EQ(target.wakes, 2);
    EXPECT_EQ(localNotices().size(), 1u) << "the replayed turn is not announced again";
    // The target is a local variable, so the data object must let go of it before the test ends.
    data().setTarget(nullptr);
}

TEST_F(GameDataBackground, ATurnInTheForegroundIsOnlyQueued)
{
    openTable(1);
    send(82, "1 15");
    EXPECT_TRUE(localNotices().empty());
    EXPECT_EQ(takeQueue(), std::vector<std::string>{"82 1 15"});
}

} // namespace
