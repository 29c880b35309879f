// The lobby scene while it runs: quick play and its money rule, the way to the table, dialogs (also over a
// waiting loading view), the way back to login, and the connection's events.
#include "lobby/LobbyTestSupport.h"

#include "support/CaseNames.h"

#include "core/NotificationNames.h"
#include "data/LobbyDialogParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "lobby/LobbyDialogLayer.h"
#include "lobby/RoomLayer.h"
#include "login/LoginScene.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lobby_test::LobbyFixture;
using test_support::PrintTo;

// Drives a running lobby scene by posting notifications or handing it a socket result, then checks
// what left it: lines sent to the host, dialogs on the top screen, message boxes, analytics calls
// and the scene the director runs. The fixture's enterLobby() comes first in the tests, because a
// lobby that is not running ignores the notifications. Money, host answers and loading views are
// set up before the event, and time is moved on by hand with frame(), frames() and advance(). The
// two tables cover the money limit and the socket results, and single tests cover order and paused
// cases.
constexpr int kLobbyEventsSlideFrames = 18;

// Without an object the notification carries null, which the dialog test also uses as a request
// that must be ignored. The quick play tests read the result straight after this call, with no
// frame in between.
void post(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

/// The dialogs `screen` holds, in order.
std::vector<LobbyDialogLayer*> dialogsOn(engine::Node* screen)
{
    std::vector<LobbyDialogLayer*> dialogs;
    for (engine::Node* child : screen->getChildren()) {
        // Other children, such as the screen's own nodes, fail the cast and are skipped, so the
        // sizes checked in the tests count dialogs alone.
        if (auto* dialog = dynamic_cast<LobbyDialogLayer*>(child)) dialogs.push_back(dialog);
    }
    return dialogs;
}

struct QuickPlayCase {
    const char* name;
    const char* notification;
    std::int64_t money;
    /// The line sent, or empty when the money dialog opens instead.
    const char* sent;
};

class LobbySceneQuickPlay : public LobbyFixture, public testing::WithParamInterface<QuickPlayCase> {};

// The two outcomes exclude each other: a row with a line must send exactly that line and open no
// dialog, and a row with an empty one must send nothing and ask for the money dialog. With 51 the
// plain notification sends "quickJoinP"; with 50 it sends nothing.
TEST_P(LobbySceneQuickPlay, AsksForASeatOnlyWithMoreThanFifty)
{
    const QuickPlayCase& c = GetParam();
    enterLobby();
    profile()->setCMoney(c.money);
    // Whatever entering the lobby sent or posted is dropped here, so the exact comparison below
    // sees the effects of this one post only.
    host().clearCalls();
    recorder->clear();
    post(c.notification);
    const std::string line = c.sent;
    if (!line.empty()) {
        EXPECT_EQ(sent(), (std::vector<std::string>{line}));
        EXPECT_EQ(recorder->count(notification_names::NotifyShowLobbyDialog), 0u);
        return;
    }
    EXPECT_TRUE(sent().empty());
    // The cast also gives null when no dialog was posted, so the assertion below covers both a
    // missing request and one with the wrong kind of object.
    auto* dialog =
        dynamic_cast<LobbyDialogParam*>(recorder->lastObject(notification_names::NotifyShowLobbyDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogType(), 3);
    EXPECT_EQ(std::string(dialog->getDialogString()), MoneyUtility::getCurrencyString(50));
}

// 50 and 51 sit on either side of the limit for both notifications, which shows that 50 itself is
// not enough. The quick variant follows the same rule but sends its line with an added 1.
INSTANTIATE_TEST_SUITE_P(
    Money, LobbySceneQuickPlay,
    testing::Values(QuickPlayCase{"exactly_50", notification_names::GoQuickPlay, 50, ""},
                    QuickPlayCase{"51", notification_names::GoQuickPlay, 51, "quickJoinP"},
                    QuickPlayCase{"none", notification_names::GoQuickPlay, 0, ""},
                    QuickPlayCase{"negative", notification_names::GoQuickPlay, -100, ""},
                    QuickPlayCase{"quick_exactly_50", notification_names::GoQuickPlay_quick, 50, ""},
                    QuickPlayCase{"quick_51", notification_names::GoQuickPlay_quick, 51, "quickJoinP 1"},
                    QuickPlayCase{"quick_plenty", notification_names::GoQuickPlay_quick, 250000,
                                  "quickJoinP 1"}),
    [](const auto& test) { return std::string(test.param.name); });

class LobbySceneEvents : public LobbyFixture {};

TEST_F(LobbySceneEvents, ToTheTableLogsThePlayEndsAFirstTrialAndDropsTheLoadingView)
{
    enterLobby();
    // The first trial flag is what brings the second analytics call; the next test clears it and
    // finds "lobbyplay" as the last event.
    profile()->setIsFirstTrial(true);
    LoadingViewUtility::addLoadingView(true);
    ASSERT_NE(loadingView(), nullptr);
    post(notification_names::NotifyToGame);
    frame();
    EXPECT_NE(dynamic_cast<GameScene*>(running()), nullptr);
    EXPECT_FALSE(profile()->getIsFirstTrial());
    const std::vector<engine::AnalyticsCall> calls = analytics();
    // Guards the index below: with fewer than two calls, size() - 2 would wrap around, as the size
    // is unsigned.
    ASSERT_GE(calls.size(), 2u);
    // Only the last two calls are looked at, because entering the lobby may have logged others.
    // Their order matters: the play comes first, then the end of the trial.
    EXPECT_EQ(calls[calls.size() - 2].text, "lobbyplay");
    EXPECT_EQ(calls.back().text, "lobbyquickplay");
    EXPECT_EQ(calls.back().params, (engine::AnalyticsParams{{"playable", "NO"}}));
}

TEST_F(LobbySceneEvents, ToTheTableWithoutAFirstTrialLogsOnlyThePlay)
{
    enterLobby();
    profile()->setIsFirstTrial(false);
    post(notification_names::NotifyToGame);
    EXPECT_EQ(analyticsEvents().back(), "lobbyplay");
}

TEST_F(LobbySceneEvents, ADialogOpensOnTheTopScreen)
{
    LobbyScene* lobby = enterLobby();
    post(notification_names::NotifyShowLobbyDialog, LobbyDialogParam::create(5, "Full"));
    ASSERT_EQ(dialogsOn(lobby->getLobbyLayer()).size(), 1u);
    EXPECT_EQ(dialogsOn(lobby->getLobbyLayer()).front()->getZOrder(), LobbyScene::kDialogZ);

    lobby->pushToLayerByLayer(RoomLayer::create(false), false, true);
    // The pushed room list must have finished its slide before it counts as the settled top
    // screen.
    frames(kLobbyEventsSlideFrames);
    post(notification_names::NotifyShowLobbyDialog, LobbyDialogParam::create(4, "Locked"));
    // The stack holds containers, so the screen itself is the first child of the top one.
    engine::Node* rooms = lobby->getNavigationStack().getTop()->getChildren().front();
    EXPECT_EQ(dialogsOn(rooms).size(), 1u);
    EXPECT_EQ(dialogsOn(lobby->getLobbyLayer()).size(), 1u) << "the main screen keeps only the first";

    // First an object of the wrong type, then no object at all. Neither may add to the one dialog
    // already on the room list.
    post(notification_names::NotifyShowLobbyDialog, engine::BoxedString::create("not a dialog"));
    post(notification_names::NotifyShowLobbyDialog);
    EXPECT_EQ(dialogsOn(rooms).size(), 1u) << "anything but a dialog request opens nothing";
}

TEST_F(LobbySceneEvents, ARefusedJoinFromTheRoomListIsSeenAndTheLoadingViewNoLongerTimesOut)
{
    LobbyScene* lobby = enterLobby();
    lobby->pushToLayerByLayer(RoomLayer::create(false), false, true);
    frames(kLobbyEventsSlideFrames);
    // The room list asked to join and waits, as it does after a touched row.
    LoadingViewUtility::addLoadingView(true);
    // Some waiting time passes before the refusal. With the steps below it comes to 5 + 1 + 15 =
    // 21 since the loading view was added, so a time-out still counting would have had that long
    // to fire.
    advance(5);
    // The server refuses the seat.
    post(notification_names::NotifyShowLobbyDialog, LobbyDialogParam::create(24, ""));
    engine::Node* rooms = lobby->getNavigationStack().getTop()->getChildren().front();
    EXPECT_EQ(dialogsOn(rooms).size(), 1u);
    advance(1);
    EXPECT_EQ(loadingView(), nullptr) << "the overlay that swallowed every touch is gone";
    advance(15);
    EXPECT_EQ(running(), lobby) << "no time-out sends the player to the login screen";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(LobbySceneEvents, BackToLoginReplacesTheLobbyWithANewLoginScene)
{
    enterLobby();
    post(notification_names::NotifyBackToLogin);
    frame();
    EXPECT_NE(dynamic_cast<LoginScene*>(running()), nullptr);
}

TEST_F(LobbySceneEvents, TheHostsWebViewActionChangesNothing)
{
    LobbyScene* lobby = enterLobby();
    host().clearCalls();
    post(notification_names::NotifyWebViewAction, engine::BoxedString::create("close"));
    frame();
    EXPECT_EQ(running(), lobby);
    EXPECT_TRUE(sent().empty());
}

TEST_F(LobbySceneEvents, AMadeButNotRunningLobbyIgnoresItsNotifications)
{
    enterLobby();
    // The reference keeps this second lobby alive although the director never runs it. If it
    // reacted to the post too, sent() would hold two lines instead of one.
    engine::RefPtr<LobbyScene> waiting(LobbyScene::scene());
    // Well above the limit of 50, so the running lobby sends its request instead of opening the
    // money dialog.
    profile()->setCMoney(1000);
    host().clearCalls();
    post(notification_names::GoQuickPlay);
    EXPECT_EQ(sent(), (std::vector<std::string>{"quickJoinP"})) << "only the running lobby asked";
}

// ---- The connection ------------------------------------------------------------------

struct SocketCase {
    const char* name;
    const char* result;
    bool internet;
    bool reconnects;
    /// "login with box", "login", "reconnecting" or "stay".
    const char* outcome;
};

class LobbySceneSocket : public LobbyFixture, public testing::WithParamInterface<SocketCase> {};

TEST_P(LobbySceneSocket, EachEventLeadsWhereItShould)
{
    const SocketCase& c = GetParam();
    // The host's answers must be in place before the result arrives, as they decide what a
    // "disconnect" leads to.
    hostBool(host_method::kNetworkStatus, c.internet);
    hostBool(host_method::kStartReconnect, c.reconnects);
    LobbyScene* lobby = enterLobby();
    // Gives the "stay" rows something to lose and makes sure that a removal can be seen.
    LoadingViewUtility::addLoadingView(false);
    // The method takes a non-const char*, hence the cast; the text is still a constant and must
    // not be written to.
    lobby->notifySocketResult(const_cast<char*>(c.result));
    advance(0.5);
    const std::string outcome = c.outcome;
    if (outcome == "reconnecting") {
        EXPECT_EQ(running(), lobby);
        ASSERT_NE(loadingView(), nullptr);
        EXPECT_TRUE(boxes().empty());
        return;
    }
    if (outcome == "stay") {
        EXPECT_EQ(running(), lobby);
        EXPECT_EQ(loadingView(), nullptr) << "the loading view is removed first";
        EXPECT_TRUE(boxes().empty());
        return;
    }
    // Both login outcomes reach this check; the number of message boxes then tells them apart.
    EXPECT_NE(dynamic_cast<LoginScene*>(running()), nullptr);
    if (outcome == "login") {
        EXPECT_TRUE(boxes().empty());
        return;
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().text,
              LocalizedStringFromTable("連線中斷，請檢查網路是否連線再重新連線。", "commonString"));
    EXPECT_EQ(boxes().front().title, LocalizedStringFromTable("連線錯誤", "commonString"));
}

// A plain "disconnect" keeps the player in the lobby only when there is a network and the host
// starts to reconnect. Offline, the second answer makes no difference: false with true still ends
// at the login with a box. Unknown and empty results behave like "reconnect".
INSTANTIATE_TEST_SUITE_P(
    Results, LobbySceneSocket,
    testing::Values(SocketCase{"disconnect_reconnecting", "disconnect", true, true, "reconnecting"},
                    SocketCase{"disconnect_no_reconnect", "disconnect", true, false, "login with box"},
                    SocketCase{"disconnect_offline", "disconnect", false, true, "login with box"},
                    SocketCase{"disconnect_logout", "disconnect_logout", true, true, "login"},
                    SocketCase{"reconnect_disconnect", "reconnect_disconnect", true, true, "login with box"},
                    SocketCase{"reconnect", "reconnect", true, true, "stay"},
                    SocketCase{"unknown", "Socket_Done", true, true, "stay"},
                    SocketCase{"empty", "", true, true, "stay"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LobbySceneEvents, ADisconnectWhileTheDirectorIsPausedReachesLoginOnlyOnceItRuns)
{
    hostBool(host_method::kNetworkStatus, false);
    LobbyScene* lobby = enterLobby();
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    lobby->notifySocketResult(const_cast<char*>("disconnect"));
    // A web view holds the director; the background replay advances the scheduler by hand.
    director->getScheduler()->update(1.0);
    advance(1.0);
    EXPECT_EQ(running(), lobby);
    EXPECT_TRUE(boxes().empty());
    director->resume();
    advance(0.2);
    EXPECT_NE(dynamic_cast<LoginScene*>(running()), nullptr);
    EXPECT_EQ(boxes().size(), 1u);
}

// Unlike the plain disconnect above, these two results are dropped when they arrive during a
// pause. Resuming and waiting 0.5 brings neither the login scene nor a box.
TEST_F(LobbySceneEvents, ALogoutOrAFailedReconnectWhileTheDirectorIsPausedStaysInTheLobby)
{
    LobbyScene* lobby = enterLobby();
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    lobby->notifySocketResult(const_cast<char*>("disconnect_logout"));
    lobby->notifySocketResult(const_cast<char*>("reconnect_disconnect"));
    director->resume();
    advance(0.5);
    EXPECT_EQ(running(), lobby);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
