// The seats layer: table points, the seat refresh and its will-visible flags, counts, and the echo of the
// user's money and level.
#include "SeatFixture.h"

#include "table/ChipsLayer.h"
#include "table/CountDownLayer.h"
#include "table/SitBtnLayer.h"
#include "table/SitsLayer.h"
#include "table/UILayer.h"

#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/MenuItem.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/QnNumberLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using seat_test::kMyAccount;
using test_support::PrintTo;

// Drives the seats layer the way a game does: a test opens a table, feeds it seat updates as JSON
// arrays with one object per seat, then reads back the boxes, the seat records, the posted
// notifications and the logged events. An empty object stands for an empty seat, and "me@example"
// is the user. Several tests open the table again for each row, so a row starts from fresh boxes.
// Effects that take time are checked by stepping the frame clock, so the table must be open and
// the update sent before any frames are counted.
class PlayersLayerTest : public seat_test::SeatFixture {
protected:
    /// The names posted among `wanted`, in order.
    std::vector<std::string> postedAmong(const std::vector<std::string>& wanted) const
    {
        std::vector<std::string> names;
        // Repeats are kept and the posting order is preserved, so comparing the result with an
        // expected list checks the sequence and the number of posts together. The cast is there
        // because this helper is const while the list is reached through `posts()`.
        for (const std::string& name : const_cast<PlayersLayerTest*>(this)->posts().names())
            if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) names.push_back(name);
        return names;
    }
};

// The two layer classes keep separate live instances. Each check that a layer is gone comes after
// a frame, not straight after its reference is dropped.
TEST_F(PlayersLayerTest, LiveInstancesAreTheNewestLayersAndNullOnceTheyAreGone)
{
    EXPECT_EQ(PlayersLayer::playersLayer(), nullptr);
    EXPECT_EQ(SitsLayer::sitsLayer(), nullptr);
    {
        engine::RefPtr<PlayersLayer> players(PlayersLayer::create());
        engine::RefPtr<SitsLayer> sits(SitsLayer::create());
        EXPECT_EQ(PlayersLayer::playersLayer(), players.get());
        EXPECT_EQ(SitsLayer::sitsLayer(), sits.get());
        {
            engine::RefPtr<PlayersLayer> newer(PlayersLayer::create());
            EXPECT_EQ(PlayersLayer::playersLayer(), newer.get());
            // The older layer goes while the newer one lives. If its teardown cleared the live
            // instance without checking whose it was, the next check would find null.
            players.reset();
            frame();
            EXPECT_EQ(PlayersLayer::playersLayer(), newer.get())
                << "an older layer going away leaves the newer";
        }
        frame();
        EXPECT_EQ(PlayersLayer::playersLayer(), nullptr);
    }
    frame();
    EXPECT_EQ(SitsLayer::sitsLayer(), nullptr);
}

// Half of each bonus shifts the seats: with bonuses 50 and 31, seat 0 lies at 25 + 354 = 379 and
// 15.5 + 82.5 = 98. The dealer, index 3, takes only its height from the bonus, and its x is the
// middle of the visible width.
TEST_F(PlayersLayerTest, SeatPointsFollowTheScreenBonusAndTheDealerTheVisibleCentre)
{
    struct Case {
        const char* name;
        float bonusWidth;
        float bonusHeight;
    };
    const Case screens[] = {
        {"no bonus", 0, 0}, {"wide screen", 96, 0}, {"tall screen", 0, 40}, {"both", 50, 31}};
    for (const Case& screen : screens) {
        SCOPED_TRACE(screen.name);
        // The bonuses go in before the table opens, so the boxes' own positions, checked further
        // down, are laid out with them.
        CodeUtility::nScreen_Bonus_Width = screen.bonusWidth;
        CodeUtility::nScreen_Bonus_Height = screen.bonusHeight;
        openTable();
        const double bw = screen.bonusWidth / 2.0;
        const double bh = screen.bonusHeight / 2.0;
        const double visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
        // The seat coordinates are multiples of one half, which floating point holds exactly. That
        // is why plain equality works here and why the way back from point to index can be exact
        // too.
        const engine::Point expected[] = {
            {bw + 354, bh + 82.5}, {bw + 216, bh + 70}, {bw + 78.5, bh + 82.5}, {visibleWidth / 2, bh + 260}};
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(players().getPlayerPointByPos(index), expected[index]) << index;
            EXPECT_EQ(players().getPlayerPosByPoint(expected[index]), index) << index;
        }
        // The loop variable hides the fixture's `seat()`, so the call has to be qualified.
        for (int seat = 0; seat < 3; ++seat)
            EXPECT_EQ(seat_test::SeatFixture::seat(seat).getPosition(), expected[seat]) << seat;
    }
    // The bonuses of the last row, 50 and 31, are still set here. A result of exactly (0, 0)
    // therefore also shows that no bonus is added for an index outside 0 to 3.
    for (int index : {-1, 4, 100, INT_MIN, INT_MAX})
        EXPECT_EQ(players().getPlayerPointByPos(index), (engine::Point{0, 0})) << index;
}

TEST_F(PlayersLayerTest, OnlyAnExactTablePointGivesASeat)
{
    openTable();
    const engine::Point seatOne = players().getPlayerPointByPos(1);
    const engine::Point dealer = players().getPlayerPointByPos(3);
    struct Case {
        const char* name;
        engine::Point point;
    };
    // The origin is what an index out of range gives as its point, so it must not lead back to a
    // seat. The offsets of 1e-9 would vanish in single precision at an x near 216, so these rows
    // need coordinates held as doubles. The dealer's x with seat 1's height shows that both
    // coordinates must come from the same point.
    const Case cases[] = {
        {"origin", {0, 0}},
        {"a hair right of seat 1", {seatOne.x + 1e-9, seatOne.y}},
        {"a hair below seat 1", {seatOne.x, seatOne.y - 1e-9}},
        {"the dealer's x at seat 1's height", {dealer.x, seatOne.y}},
        {"far away", {-1e9, 1e9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(players().getPlayerPosByPoint(c.point), -1) << c.name;
}

// Index 3 is the odd one: the dealer has a table point but no player box, so a caller that walks
// all four points must expect null for the last.
TEST_F(PlayersLayerTest, BoxesExistForTheThreeSeatsOnly)
{
    openTable();
    EXPECT_NE(players().getPlayerByPos(0), players().getPlayerByPos(1));
    for (int seat = 0; seat < 3; ++seat) {
        ASSERT_NE(players().getPlayerByPos(seat), nullptr);
        EXPECT_EQ(players().getPlayerByPos(seat)->getGamePosition(), seat);
    }
    for (int seat : {-1, 3, 4, INT_MIN, INT_MAX}) {
        EXPECT_EQ(players().getPlayerByPos(seat), nullptr) << seat;
        // Every seat operation skips a seat without a box.
        players().startProgress(15, seat);
        // These calls have no expectation of their own; coming back normally for a seat without a
        // box is what is checked.
        players().playTurnToSelfAnimation(seat);
        players().stopTurnToSelfAnimation(seat);
    }
    EXPECT_FALSE(players().getIsMeFold());
}

// The same update is sent twice. The visit is logged for the first one only, with the sent flag
// left set, while the notifications go out again on both.
TEST_F(PlayersLayerTest, SeatedRefreshLogsTheTableVisitOnceAndPostsInOrder)
{
    openTable();
    seatUpdate(R"([{"userid":"me@example"},{},{}])");
    seatUpdate(R"([{"userid":"me@example"},{},{}])");
    EXPECT_TRUE(table().getIsSentSeeTable());
    EXPECT_EQ(analyticsCount("SeeTable"), 1);
    std::vector<std::string> expected;
    for (int refresh = 0; refresh < 2; ++refresh) {
        // The face menu and bet menu posts are expected only while a UI layer is alive, so the
        // expected list is built from what this table really has.
        if (UILayer::uiLayer()) {
            expected.push_back("NotifyOpenFaceMenu");
            expected.push_back("NotifyEnableBetMenu");
        }
        expected.push_back("NotifyUpdateShopPeople");
    }
    // The scratch countdown's name is among the wanted ones although it is never expected here, so
    // a freeze posted for a seated user would break the comparison.
    EXPECT_EQ(postedAmong({"NotifyOpenFaceMenu", "NotifyEnableBetMenu", "NotifyFrozeScratchCountDown",
                           "NotifyUpdateShopPeople"}),
              expected);
    if (UILayer::uiLayer()) {
        // The payload must be a boxed bool; another type, or no object, gives null and stops the
        // test before the value is read.
        auto* enabled = dynamic_cast<engine::BoxedBool*>(posts().lastObject("NotifyEnableBetMenu"));
        ASSERT_NE(enabled, nullptr);
        EXPECT_TRUE(enabled->getValue());
    }
}

// Nobody in the update is the user, so the refresh takes the watcher's path: the freeze comes
// first, then the shop post, and neither menu is opened or enabled.
TEST_F(PlayersLayerTest, WatchingRefreshFreezesTheScratchCountdownAndLogsNothing)
{
    openTable();
    seatUpdate(R"([{"userid":"bob"},{},{}])");
    EXPECT_FALSE(table().getIsSentSeeTable());
    EXPECT_EQ(analyticsCount("SeeTable"), 0);
    EXPECT_EQ(postedAmong({"NotifyOpenFaceMenu", "NotifyEnableBetMenu", "NotifyFrozeScratchCountDown",
                           "NotifyUpdateShopPeople"}),
              (std::vector<std::string>{"NotifyFrozeScratchCountDown", "NotifyUpdateShopPeople"}));
}

// Both conditions are needed: the user asked to sit, and the update shows the user in a seat. The
// test looks at whether the two timers are scheduled and does not run the clock up to them.
TEST_F(PlayersLayerTest, RefreshAnsweringTheUsersSitRequestOpensTheButtonsSixSecondsLater)
{
    struct Case {
        const char* name;
        bool clickedSit;
        const char* seats;
        bool scheduled;
    };
    const Case cases[] = {
        {"own request answered", true, R"([{"userid":"me@example"},{},{}])", true},
        {"seated without a request", false, R"([{"userid":"me@example"},{},{}])", false},
        {"request not answered yet", true, R"([{},{},{}])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTable();
        table().setWasClickSit(c.clickedSit);
        seatUpdate(c.seats);
        // The request flag is used up by the refresh that answers it. In the last row the seats
        // are still empty, so the flag stays true for a later update; in the second it was never
        // set.
        EXPECT_EQ(table().getWasClickSit(), c.clickedSit && !c.scheduled);
        EXPECT_EQ(table().isScheduled(GameLayer::kReplaceButtonTimer), c.scheduled);
        EXPECT_EQ(table().isScheduled(GameLayer::kStandButtonTimer), c.scheduled);
    }
}

TEST_F(PlayersLayerTest, RefreshWithoutATableDoesNothing)
{
    engine::RefPtr<PlayersLayer> layer(PlayersLayer::create());
    ASSERT_TRUE(layer);
    // The message names two occupants, so the hidden boxes and missing records below are due to
    // the missing table and not to empty seats.
    send(72, R"([{"userid":"me@example"},{"userid":"bob"},{}])");
    layer->setPlayerDatas();
    EXPECT_TRUE(posts().names().empty());
    EXPECT_EQ(analyticsCount("SeeTable"), 0);
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_FALSE(layer->getPlayerByPos(seat)->isVisible());
        EXPECT_EQ(layer->getPlayerByPos(seat)->getPlayerData(), nullptr);
    }
}

TEST_F(PlayersLayerTest, WillVisibleFlagsShowFadeOrHideTheBox)
{
    struct Case {
        const char* name;
        std::vector<const char*> updates;
        bool visible;
        int opacityAtOnce;
        // -1 means partly faded: any opacity strictly between 0 and 255 is accepted.
        int opacityAt0_73;
        int opacityAt0_75;
    };
    // The newcomer row sends an empty update first to use up the first-update flag; otherwise bob
    // would appear at once, as in the first row. The emptied row keeps opacity 255 while hidden,
    // since the box is switched off and not faded out.
    const Case cases[] = {
        {"first update: at once", {R"([{"userid":"bob"},{},{}])"}, true, 255, 255, 255},
        {"newcomer later: fades in", {"[{},{},{}]", R"([{"userid":"bob"},{},{}])"}, true, 0, -1, 255},
        {"staying occupant: no flash",
         {R"([{"userid":"bob"},{},{}])", R"([{"userid":"bob"},{},{}])"},
         true,
         255,
         255,
         255},
        {"emptied: hidden at once", {R"([{"userid":"bob"},{},{}])", "[{},{},{}]"}, false, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTable();
        // Every case starts as a visit to a new table.
        data().setFirstUpdateSeat(true);
        for (const char* update : c.updates)
            seatUpdate(update);
        Player& box = seat(0);
        EXPECT_EQ(box.isVisible(), c.visible);
        EXPECT_EQ(box.getInGame(), c.visible);
        EXPECT_EQ(box.getOpacity(), c.opacityAtOnce);
        // At sixty frames a second, 44 frames are about 0.733 seconds, just short of the end of
        // the fade. The one frame added below reaches 0.75, where the opacity must be full.
        frames(44);
        if (c.opacityAt0_73 < 0) {
            EXPECT_GT(box.getOpacity(), 0);
            EXPECT_LT(box.getOpacity(), 255);
        } else {
            EXPECT_EQ(box.getOpacity(), c.opacityAt0_73);
        }
        frames(1);
        EXPECT_EQ(box.getOpacity(), c.opacityAt0_75);
        EXPECT_EQ(box.isVisible(), c.visible);
    }
}

// The box points at the very record the game data holds for the seat, not at a copy, and goes on
// pointing at it when the seat empties. Code that reads a box's record must therefore not take a
// non-null record as proof that someone sits there.
TEST_F(PlayersLayerTest, EmptiedSeatKeepsItsLastRecordAndShowsItsNewcomer)
{
    openTable();
    seatUpdate(R"([{"userid":"bob","nick":"Bob","cmoney":1500},{},{}])");
    PlayerData* record = seat(0).getPlayerData();
    ASSERT_EQ(record, data().getPlayerDataByPos(0));
    EXPECT_EQ(seat(0).getNicknameLabel()->getString(), "Bob");
    EXPECT_EQ(seat(0).getMoneyLabel()->getString(), "1,500");
    EXPECT_FALSE(seat(0).getMoneyLabel()->isCounting()) << "the money is set, not counted";

    seatUpdate("[{},{},{}]");
    EXPECT_EQ(seat(0).getPlayerData(), record);
    EXPECT_EQ(seat(0).getNicknameLabel()->getString(), "Bob") << "an emptied box is not redrawn";

    // A different user in the same seat must replace both labels left over from bob, the money
    // going from 1,500 to 70.
    seatUpdate(R"([{"userid":"ann","nick":"Ann","cmoney":70},{},{}])");
    EXPECT_EQ(seat(0).getNicknameLabel()->getString(), "Ann");
    EXPECT_EQ(seat(0).getMoneyLabel()->getString(), "70");
}

// The account list is a string of quoted names joined by commas, in seat order, with empty seats
// leaving no gap: seats 0 and 2 give "a","b". With nobody seated it is empty.
TEST_F(PlayersLayerTest, CountsAndAccountsListTheOccupiedSeatsInSeatOrder)
{
    struct Case {
        const char* name;
        const char* seats;
        int count;
        std::string ids;
    };
    const Case cases[] = {
        {"seats 0 and 2", R"([{"userid":"a"},{},{"userid":"b"}])", 2, R"("a","b")"},
        {"every seat", R"([{"userid":"x"},{"userid":"y"},{"userid":"z"}])", 3, R"("x","y","z")"},
        {"seat 1 only", R"([{},{"userid":"only"},{}])", 1, R"("only")"},
        {"none", "[{},{},{}]", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTable();
        seatUpdate(c.seats);
        EXPECT_EQ(players().getAllPlayersCount(), c.count);
        EXPECT_EQ(players().getAllPlayersID(), c.ids);
        // The playing count is worked out separately from the seats: an occupied seat counts once
        // if either of its two hands has chips, so a split seat is not counted twice.
        int playing = 0;
        for (int seat = 0; seat < 3; ++seat) {
            const PlayerData* record = seat_test::SeatFixture::seat(seat).getPlayerData();
            // The record may be null or may have an empty account, so both are ruled out before
            // the chips are asked about.
            if (record && record->getAccount()[0] != '\0' &&
                (chips().checkChipSet(seat, 0) || chips().checkChipSet(seat, 1)))
                ++playing;
        }
        EXPECT_EQ(players().getAllPlayingPlayersCount(), playing);
    }
    openTable();
    EXPECT_EQ(PlayersLayer::playersLayer(), &players());
}

// The user holds seat 2, so the redraw passes both another player's box and the user's own.
TEST_F(PlayersLayerTest, AccessoriesRedrawEverySeatAndTheUsersSeatAsksForItsProfile)
{
    openTable(2);
    seatUpdate(R"([{"userid":"bob"},{},{"userid":"me@example"}])");
    putFile("C-7.png", testing_support::makePng(14, 14));
    data().getPlayerDataByPos(0)->setItemAccessory("C-7");
    // Posts made while the table was filled are dropped, so the single profile request counted at
    // the end comes from the redraw alone. Two seats are occupied, yet only one asks.
    posts().clear();
    players().updatePlayersItem();
    const auto* normal = dynamic_cast<const engine::Sprite*>(seat(0).getGiftButton()->getNormalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getTexture()->getName(), "C-7.png");
    EXPECT_EQ(posts().count("NotifyUpdatePlayerProfile"), 1u);
}

// One seating situation for seat 1's record, which starts with money 100 and level 3. An echo
// turns these into the profile's 9000 and 12; without one they must stay as they were.
struct EchoCase {
    const char* name;
    /// The user sits here at first; the seat's record is the user's.
    int mySeat;
    /// The user stands up and "bob" takes the seat before the echo.
    bool stoodUpAndReplaced;
    bool echoed;
};

class PlayersLayerEcho : public PlayersLayerTest, public testing::WithParamInterface<EchoCase> {};

// The account in the record is not enough to earn the echo: in the last row seat 1 carries the
// user's account while the user holds seat 2, and nothing changes.
TEST_P(PlayersLayerEcho, MoneyAndLevelReachOnlyTheSeatTheUserHoldsNow)
{
    const EchoCase& c = GetParam();
    openTable(c.mySeat);
    const std::string mine = R"([{},{"userid":"me@example","cmoney":100,"level":3},{}])";
    seatUpdate(mine.c_str());
    if (c.stoodUpAndReplaced) {
        table().myPosProcess(-1);
        seatUpdate(R"([{},{"userid":"bob","cmoney":100,"level":3},{}])");
    }
    // The record is fetched after any change of occupant, so in the stood-up row it is bob's, and
    // the user's 9000 must not reach it.
    PlayerData& record = *data().getPlayerDataByPos(1);
    profile().setCMoney(9000);
    profile().setLevel(12);

    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyRefreshMoney);
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyRefreshLevel);

    EXPECT_EQ(record.getCMoney(), c.echoed ? 9000 : 100);
    EXPECT_EQ(record.getLevel(), c.echoed ? 12 : 3);
    QnNumberLabel& money = *seat(1).getMoneyLabel();
    EXPECT_EQ(money.isCounting(), c.echoed) << "the money counts to the new amount";
    // Half a second is enough for the label to finish counting, so the text can be compared with
    // the final amount.
    advance(0.5);
    EXPECT_EQ(money.getString(), c.echoed ? "9,000" : "100");
}

// The row names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Seats, PlayersLayerEcho,
                         testing::Values(EchoCase{"seated_there", 1, false, true},
                                         EchoCase{"stood_up_and_someone_else_sat_down", 1, true, false},
                                         EchoCase{"seated_elsewhere", 2, false, false}),
                         [](const testing::TestParamInfo<EchoCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
