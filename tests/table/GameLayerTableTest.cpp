// The table layer around its engine: sub-layers, seat announcements and seat data, the scheduled
// buttons and music, resets and leaving, entering the scene and the games-played analytics.
#include "TableEngineTestSupport.h"

#include "bridge/GetHost.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/PlayerData.h"
#include "data/ProfileParam.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Analytics.h"
#include "table/AnimationPlayer.h"
#include "table/BackgroundLayer.h"
#include "table/ChipsLayer.h"
#include "table/GameMessageLayer.h"
#include "table/GameTipsLayer.h"
#include "table/ItemsLayer.h"
#include "table/PlayersLayer.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ScoreLayer.h"
#include "table/SitsLayer.h"
#include "table/SquardCardLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using table_engine_test::EngineTable;
using table_engine_test::framesOf;
using test_support::PrintTo;

// The cast to a reference throws std::bad_cast when another backend is installed, so a wrong setup
// stops the test instead of reading as no calls.
engine::RecordingAnalytics& analytics()
{
    return dynamic_cast<engine::RecordingAnalytics&>(engine::getAnalytics());
}

// Keeps the names of logged events in the order of the calls and drops the other kinds of
// analytics call, which the expectations here do not cover.
std::vector<std::string> events()
{
    std::vector<std::string> names;
    for (const auto& call : analytics().calls())
        if (call.kind == engine::AnalyticsCall::Kind::LogEvent) names.push_back(call.text);
    return names;
}

// With every z-order at 0, the order in which the children were added alone decides what covers
// what. Moving the creation of one sub-layer therefore changes the picture, and this list has to
// change with it.
TEST_F(EngineTable, BuildsItsElevenSubLayersInDrawingOrder)
{
    GameLayer& layer = openTable();
    const std::vector<engine::Node*> expected{
        layer.getBackgroundLayer(),  layer.getSquardCardLayer(), layer.getPlayersLayer(),
        layer.getPokersLayer(),      layer.getChipsLayer(),      layer.getScoreLayer(),
        layer.getResultLayer(),      layer.getSitsLayer(),       layer.getItemsLayer(),
        layer.getGameMessageLayer(), layer.getAnimationPlayer()};
    std::vector<engine::Node*> children;
    for (engine::Node* child : layer.getChildren())
        children.push_back(child);
    EXPECT_EQ(children, expected);
    for (engine::Node* child : children)
        EXPECT_EQ(child->getZOrder(), 0) << "later ones draw above earlier ones";
    EXPECT_EQ(&players(), layer.getPlayersLayer()) << "each sub-layer is the live one";
    EXPECT_EQ(&pokers(), layer.getPokersLayer());
    EXPECT_EQ(&chips(), layer.getChipsLayer());
    EXPECT_TRUE(layer.isCascadeOpacityEnabled());
    for (engine::Node* child : children)
        EXPECT_EQ(child->getDisplayedOpacity(), 255) << "the table's own opacity cascades to what it shows";
}

// The profile is set before each opening, and the second opening builds a new layer with the new
// total. Coaching is on at 12 hands and off at 16; where between them it ends is not fixed here.
TEST_F(EngineTable, TakesTheHandsPlayedFromTheProfile)
{
    profile().setTotalRound(12);
    EXPECT_EQ(openTable().getTotalRound(), 12);
    EXPECT_TRUE(table().isCoaching());
    profile().setTotalRound(16);
    EXPECT_FALSE(openTable().isCoaching());
}

// ---- Seat announcements (key 71) ---------------------------------------------------

TEST_F(EngineTable, LeavingTheSeatKeepsItAsTheUsersPosition)
{
    openTable();
    send(71, "-1");
    send(71, "2");
    send(71, "-1");
    // The two getters part ways once the user stands up: the current seat is -1 while the position
    // stays at 2. A seat of 0 is a real seat, as the last step shows, so neither value may be
    // tested for truth.
    EXPECT_EQ(table().getCurrentSeat(), -1);
    EXPECT_EQ(table().getMyPos(), 2);
    EXPECT_FALSE(table().isMySeat(2)) << "a standing user holds no seat";
    send(71, "0");
    EXPECT_EQ(table().getMyPos(), 0);
}

struct IgnoredSeatCase {
    const char* name;
    const char* text;
};

class GameLayerIgnoredSeat : public EngineTable, public testing::WithParamInterface<IgnoredSeatCase> {};

// Besides keeping seat 1, the message has to let the engine go on. Dropping it without a release
// would leave the marker waiting.
TEST_P(GameLayerIgnoredSeat, LeavesTheSeatAndReleasesTheEngine)
{
    openTable(1);
    send(71, GetParam().text);
    sendMarker();
    EXPECT_EQ(table().getCurrentSeat(), 1);
    EXPECT_EQ(markersPlayed(), 1);
}

// The accepted texts are -1 and the seats 0 to 2, so 3 and -2 are the nearest values outside.
// 4294967297 is 2 to the power of 32 plus 1, which would read as seat 1 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(Seats, GameLayerIgnoredSeat,
                         testing::Values(IgnoredSeatCase{"dealer", "3"}, IgnoredSeatCase{"below", "-2"},
                                         IgnoredSeatCase{"far", "7"},
                                         IgnoredSeatCase{"past_32_bits", "4294967297"},
                                         IgnoredSeatCase{"far_negative", "-99999999999"}),
                         [](const testing::TestParamInfo<IgnoredSeatCase>& test) {
                             return std::string(test.param.name);
                         });

// The announcement of -1 is not a seating and leaves the flag up; the first real seat takes it
// down.
TEST_F(EngineTable, TheFirstSeatingMarksTheUserSeatedAtThisLayer)
{
    openTable();
    send(71, "-1");
    EXPECT_TRUE(table().getIsFirstInTable());
    send(71, "1");
    EXPECT_FALSE(table().getIsFirstInTable());
    EXPECT_EQ(posts().count("NotifySetDefaultMoney"), 0u) << "no bet panel on a first seating";
}

// The same two messages open no panel on a first seating. After replaceProcess they do, and the
// default bet must be posted before the panel is opened.
TEST_F(EngineTable, SittingDownAfterATableChangeOpensTheBetPanelWithTheDefaultBet)
{
    openTable(1);
    table().replaceProcess();
    // Cleared after the table change, so the list checked below holds just what the two seat
    // messages post.
    posts().clear();
    send(71, "-1");
    send(71, "0");
    EXPECT_EQ(posts().names(), (std::vector<std::string>{"NotifySetDefaultMoney", "NotifyOpenUIBetLayer"}));
    EXPECT_EQ(postedFlags("NotifyOpenUIBetLayer"), std::vector<bool>{true});
    EXPECT_FALSE(table().getIsReplaceRoomFlag());
}

struct LeaveButtonsCase {
    const char* name;
    bool replaced; ///< a table change before the seating
};

class GameLayerLeaveButtons : public EngineTable, public testing::WithParamInterface<LeaveButtonsCase> {};

// Six seconds are 360 frames: nothing may be posted after 359, and both buttons must be enabled on
// the next one.
TEST_P(GameLayerLeaveButtons, AreEnabledSixSecondsAfterTheSeating)
{
    openTable();
    addActionBar();
    // Runs through a whole seating and a table change first, so the seating timed below is not the
    // first on this layer.
    if (GetParam().replaced) {
        send(71, "-1");
        send(71, "1");
        table().replaceProcess();
    }
    send(71, "-1");
    // Cleared right before the seating that starts the six seconds, which keeps posts of earlier
    // steps out of the counts.
    posts().clear();
    send(71, "2");
    frames(framesOf(6.0) - 1);
    EXPECT_EQ(posts().count("NotifyEnableStand"), 0u);
    EXPECT_EQ(posts().count("NotifyEnableReplace"), 0u);
    frame();
    EXPECT_EQ(postedFlags("NotifyEnableStand"), std::vector<bool>{true});
    EXPECT_EQ(postedFlags("NotifyEnableReplace"), std::vector<bool>{true});
    // Time for two more rounds of six seconds, in which a timer that kept repeating would post
    // again.
    advance(12);
    EXPECT_EQ(posts().count("NotifyEnableStand"), 1u) << "each unschedules itself";
    EXPECT_EQ(posts().count("NotifyEnableReplace"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seatings, GameLayerLeaveButtons,
                         testing::Values(LeaveButtonsCase{"first", false},
                                         LeaveButtonsCase{"after_a_table_change", true}),
                         [](const testing::TestParamInfo<LeaveButtonsCase>& test) {
                             return std::string(test.param.name);
                         });

// A timer that comes due without an action bar posts nothing but must stay scheduled. Here the
// first six seconds are lost, and the next six enable both buttons.
TEST_F(EngineTable, TheLeaveButtonsWaitForTheActionBar)
{
    openTable(1);
    advance(6);
    EXPECT_EQ(posts().count("NotifyEnableStand"), 0u) << "no bar yet";
    addActionBar();
    advance(6);
    EXPECT_EQ(posts().count("NotifyEnableStand"), 1u);
    EXPECT_EQ(posts().count("NotifyEnableReplace"), 1u);
}

// ---- Seat data (key 72) -------------------------------------------------------------

constexpr const char* kSeats =
    R"([{"userid":"bob","nick":"Bob","cmoney":100},{"userid":"me","nick":"Me","cmoney":500},null])";

// The table is opened without a seat, and that sends the same text down the shorter path: the sit
// buttons are unlocked while the loading view stays.
TEST_F(EngineTable, SeatDataBeforeTheFirstSeatingOnlyUnlocksTheSitButtons)
{
    openTable();
    send(72, kSeats);
    send(72, kSeats);
    sendMarker();
    EXPECT_EQ(posts().count("NotifyOpenSitLock"), 2u) << "each time";
    EXPECT_EQ(markersPlayed(), 1) << "continues";
    EXPECT_FALSE(table().getRemovedLoadingView()) << "the seat boxes are not refreshed";
}

TEST_F(EngineTable, SeatDataWhileSeatedMakesTheTableLiveAndStartsItsMusic)
{
    // Matches the second entry of the seat text, index 1, which is also the seat the table is
    // opened at.
    profile().setAccount("me");
    openTable(1);
    send(72, kSeats);
    if (table().getIsBusy()) table().busydone(); // the seats layer releases the engine
    sendMarker();
    EXPECT_EQ(markersPlayed(), 1);
    EXPECT_TRUE(table().getRemovedLoadingView());
    EXPECT_EQ(posts().count("NotifyOpenSitLock"), 0u);
    // The music starts 0.1 s later, which is 6 frames: silence after five, the track after the
    // sixth.
    frames(5);
    EXPECT_EQ(sound().backgroundMusicPath(), "");
    frame();
    EXPECT_EQ(sound().backgroundMusicPath(), "Music/Background/GameMixTwo.ogg") << "0.1 s later";
    EXPECT_TRUE(sound().backgroundMusicLoops());
}

TEST_F(EngineTable, ATableEntryResetsTheTurn)
{
    openTable(1);
    send(70, R"({"NO":2})");
    EXPECT_EQ(table().getnowPlayerPos(), -1);
    EXPECT_EQ(table().getnowPlayerIdx(), -1);
}

// Which path the seat data takes hangs on the last seat held and not on the current one. The user
// has stood up from seat 1, yet even an empty list refreshes the boxes.
TEST_F(EngineTable, SeatDataAfterStandingUpStillRefreshesTheSeats)
{
    openTable(1);
    send(71, "-1");
    EXPECT_EQ(table().getMyPos(), 1);
    send(72, "[]");
    EXPECT_TRUE(table().getRemovedLoadingView()) << "the last seat still counts here";
    if (table().getIsBusy()) table().busydone();
    sendMarker();
    EXPECT_EQ(markersPlayed(), 1);
}

// ---- Resets and leaving --------------------------------------------------------------

TEST_F(EngineTable, InitGameClearsTheIdleWarningAndTheItemEffectsThenReleases)
{
    openTable(1);
    table().setIdleDialogShown(true);
    // Made busy first so that the marker has to wait; its play after initGame then proves the
    // release.
    table().setBusy();
    sendMarker();
    table().initGame();
    EXPECT_FALSE(table().getIdleDialogShown());
    EXPECT_EQ(standIns().count(table().getItemsLayer(), "initItemLayer"), 1);
    EXPECT_EQ(markersPlayed(), 1);
}

TEST_F(EngineTable, LeavingStopsTheTableFromReceivingAndItsTimers)
{
    openTable(1);
    addActionBar();
    // The host's target and the first-update flag are set to the opposite of what is expected, so
    // the checks below show that leaveProcess itself changed them.
    GameGlobal::dataModal->getHost()->setTarget(&table());
    data().setFirstUpdateSeat(false);
    table().leaveProcess();
    EXPECT_TRUE(table().getIsReplaceRoomFlag());
    EXPECT_EQ(data().getTarget(), nullptr);
    EXPECT_EQ(GameGlobal::dataModal->getHost()->getTarget(), nullptr);
    EXPECT_TRUE(data().getFirstUpdateSeat());
    // One second past the six that the seating started, with an action bar present, so only a
    // stopped timer explains the missing post.
    advance(7);
    EXPECT_EQ(posts().count("NotifyEnableStand"), 0u) << "the seating's timers are stopped";
    // The data still accepts and stores the message, but without a target no layer is there to
    // take it.
    send(107, "");
    EXPECT_EQ(data().getQueuedMessageCount(), 1u) << "nobody plays it";
}

TEST_F(EngineTable, EnteringMakesTheLayerTheTargetAndLeavingStopsTheMusic)
{
    openTable(1);
    EXPECT_EQ(data().getTarget(), &table());
    table().inGameProcess(0);
    EXPECT_EQ(sound().backgroundMusicPath(), "Music/Background/GameMixTwo.ogg");
    // This extra reference keeps the layer alive after it leaves its parent. The release at the
    // end of the test pairs with it.
    table().retain();
    GameLayer* layer = &table();
    layer->removeFromParent();
    EXPECT_EQ(data().getTarget(), nullptr);
    EXPECT_EQ(sound().backgroundMusicPath(), "");
    layer->release();
}

// One and the same layer leaves the scene and comes back. Its loading state must start afresh on
// each entry, or the table would count as live from the stay before.
TEST_F(EngineTable, EnteringAgainStartsWithTheTableNotLive)
{
    openTable(1);
    send(72, "[]");
    if (table().getIsBusy()) table().busydone();
    ASSERT_TRUE(table().getRemovedLoadingView());
    // Holds the layer while it has no parent, since removal could otherwise destroy it before it
    // is added again.
    engine::RefPtr<GameLayer> layer(&table());
    engine::Node* scene = layer->getParent();
    layer->removeFromParent();
    scene->addChild(layer.get());
    EXPECT_FALSE(layer->getRemovedLoadingView());
    EXPECT_EQ(data().getTarget(), layer.get());
}

// The inner block creates a layer and drops it at once. Were its observer still registered
// afterwards, the post would log an event or call into a destroyed layer.
TEST_F(EngineTable, ALayerGoneNoLongerCountsGames)
{
    {
        engine::RefPtr<GameLayer> layer(GameLayer::create());
    }
    frame();
    analytics().clear();
    engine::NotificationCenter::getInstance()->postNotification("NotifyGameSuccess");
    EXPECT_TRUE(events().empty());
}

// The room data is sent before the table is opened, so the vip value has to reach the new layer
// through the data and not through a call on it.
TEST_F(EngineTable, AVipRoomPlaysItsOwnMusic)
{
    send(70, R"({"NO":1,"roomparam":{"name":"v","vip":1}})");
    openTable(1);
    table().inGameProcess(0);
    EXPECT_EQ(sound().backgroundMusicPath(), "Music/Background/game_vip.ogg");
}

// The spare layer is never added to a scene, so leaving one cannot be what clears the target. Its
// destruction has to do it, or the data would keep a dangling pointer.
TEST_F(EngineTable, ALayerGoneClearsItselfAsTarget)
{
    openTable(1);
    engine::RefPtr<GameLayer> spare(GameLayer::create());
    data().setTarget(spare.get());
    spare.reset();
    frame();
    EXPECT_EQ(data().getTarget(), nullptr);
}

// ---- Coaching tips ---------------------------------------------------------------------

TEST_F(EngineTable, ATipReplacesTheOneShown)
{
    openTable(1);
    table().replaceTip(GameTipsLayer::createWithType(GameTipsBtnType::IntroductionOver, 0));
    table().replaceTip(GameTipsLayer::createWithType(GameTipsBtnType::Insurance, 0));
    // Counts the children that carry the tip tag, because looking up a single tip would not reveal
    // a second one left underneath.
    int tips = 0;
    for (engine::Node* child : table().getChildren())
        tips += child->getTag() == GameTipsLayer::kTipTag ? 1 : 0;
    EXPECT_EQ(tips, 1);
    ASSERT_NE(shownTip(), nullptr);
    EXPECT_EQ(shownTip()->getType(), GameTipsBtnType::Insurance);
}

// ---- Games-played analytics -------------------------------------------------------------

TEST_F(EngineTable, GamesPlayedAreCountedPerAccountUpToFive)
{
    // Two at signs in the account show that each of them becomes _at_ in the stored key.
    profile().setAccount("ann@mail@x");
    openTable(1);
    analytics().clear();
    // Seven games against a counter that stops at 5. Games two, three and four log a round event
    // of their own beside gamesuccess; the first, the fifth and the later ones log gamesuccess
    // alone.
    for (int game = 0; game < 7; ++game)
        engine::NotificationCenter::getInstance()->postNotification("NotifyGameSuccess");
    EXPECT_EQ(events(), (std::vector<std::string>{"gamesuccess", "gamesuccess", "played2Round", "gamesuccess",
                                                  "played3Round", "gamesuccess", "played4Round",
                                                  "gamesuccess", "gamesuccess", "gamesuccess"}));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("playedCounter_ann_at_mail_at_x"), 5);
}

TEST_F(EngineTable, TheGamesPlayedCountSurvivesTheTable)
{
    profile().setAccount("bo");
    // Stored before the table opens. With 3 on record the next game is the fourth, so played4Round
    // comes at once.
    engine::UserDefault::getInstance()->setIntegerForKey("playedCounter_bo", 3);
    openTable(1);
    analytics().clear();
    engine::NotificationCenter::getInstance()->postNotification("NotifyGameSuccess");
    EXPECT_EQ(events(), (std::vector<std::string>{"gamesuccess", "played4Round"}));
}

} // namespace
