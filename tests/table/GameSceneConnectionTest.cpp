// The host's connection events at the table: reconnecting behind a loading overlay, or leaving for the login
// scene with or without the lost-connection message, and waiting while the application is in the background.
#include "support/CaseNames.h"
#include "support/TableFixture.h"

#include "bridge/HostClasses.h"
#include "engine/director/Director.h"
#include "engine/services/MessageBox.h"
#include "login/LoginScene.h"
#include "table/GameScene.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

// The string tables' keys: the tests read no language folder.
constexpr char kLostMessage[] = "連線中斷，請檢查網路是否連線再重新連線。";
constexpr char kLostTitle[] = "連線錯誤";
constexpr char kLostButton[] = "確認";

class GameSceneConnection : public testing_support::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        scene_ = GameScene::scene();
        // The frame that follows lets the director take the scene up before a test reports an
        // event to it.
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }
    void hostAnswers(const host::HostMethod& method, bool answer)
    {
        // The answer is captured by value because the handler is called long after this function
        // has returned.
        host().registerMethod(method, [answer](const auto&) { return host::HostResult{answer}; });
    }
    // Returns a copy, so a test can hold on to one state and compare it with a later one. With
    // another kind of backend the list is empty.
    static std::vector<engine::MessageBoxCall> messageBoxes()
    {
        auto* boxes = dynamic_cast<engine::RecordingMessageBox*>(&engine::getMessageBoxBackend());
        return boxes ? boxes->calls() : std::vector<engine::MessageBoxCall>{};
    }
    static bool atLogin()
    {
        return dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
    }
    // Reads scene_, so ask only while the game scene is still there; after the change to the login
    // scene the pointer may no longer be valid. Null means that no overlay carries the tag.
    MvAdLoadingLayer* overlay() const
    {
        return dynamic_cast<MvAdLoadingLayer*>(scene_->getChildByTag(MvAdLoadingLayer::kTag));
    }
    // The cast is needed because notifySocketResult takes a pointer to non-const char. The
    // literals passed in must not be written to, and one case passes null.
    void report(const char* text) { scene_->notifySocketResult(const_cast<char*>(text)); }

    GameScene* scene_ = nullptr;
};

struct EventCase {
    const char* name;
    const char* text;
    bool internet;
    bool reconnects;
    bool leaves;
    bool tells;
    // The overlay is examined only where this is true, and those cases stay at the table, so
    // scene_ can still be read.
    bool waitsBehindOverlay;
};

class GameSceneConnectionEvent : public GameSceneConnection, public testing::WithParamInterface<EventCase> {};

// The host's two answers are registered before the event is reported, since handling the event may
// ask for them straight away.
TEST_P(GameSceneConnectionEvent, ReconnectsOrLeavesForTheLoginScene)
{
    hostAnswers(host_method::kNetworkStatus, GetParam().internet);
    hostAnswers(host_method::kStartReconnect, GetParam().reconnects);
    report(GetParam().text);
    advance(0.2);
    EXPECT_EQ(atLogin(), GetParam().leaves);
    const std::vector<engine::MessageBoxCall> boxes = messageBoxes();
    // An assertion that ends the test on a mismatch, so boxes[0] is not read from an empty list.
    ASSERT_EQ(boxes.size(), GetParam().tells ? 1u : 0u);
    if (GetParam().tells) {
        EXPECT_EQ(boxes[0].text, kLostMessage);
        EXPECT_EQ(boxes[0].title, kLostTitle);
        EXPECT_EQ(boxes[0].button, kLostButton);
    }
    if (GetParam().waitsBehindOverlay) {
        ASSERT_NE(overlay(), nullptr);
        EXPECT_TRUE(overlay()->isNeedTimeOut());
        EXPECT_FALSE(overlay()->isFadingOut());
    }
    advance(1);
    EXPECT_EQ(messageBoxes().size(), boxes.size()) << "told once";
}

// A disconnect stays at the table only if both host answers are yes; one no leads to the login
// scene with the message. A logout leaves without it. The text disconnected does nothing although
// it begins with disconnect, so the whole text has to match.
INSTANTIATE_TEST_SUITE_P(
    Events, GameSceneConnectionEvent,
    testing::Values(EventCase{"disconnect_reconnecting", "disconnect", true, true, false, false, true},
                    EventCase{"disconnect_cannot_reconnect", "disconnect", true, false, true, true, false},
                    EventCase{"disconnect_offline", "disconnect", false, true, true, true, false},
                    EventCase{"logout", "disconnect_logout", true, true, true, false, false},
                    EventCase{"reconnect_failed", "reconnect_disconnect", true, true, true, true, false},
                    EventCase{"reconnected", "reconnect", true, true, false, false, false},
                    EventCase{"unknown", "disconnected", false, false, false, false, false},
                    EventCase{"empty", "", false, false, false, false, false},
                    EventCase{"null", nullptr, false, false, false, false, false}),
    [](const testing::TestParamInfo<EventCase>& test) { return std::string(test.param.name); });

// The host would agree to reconnect, so an empty call list can only come from the network answer,
// which has to be asked first.
TEST_F(GameSceneConnection, OfflineDoesNotAskTheHostToReconnect)
{
    hostAnswers(host_method::kNetworkStatus, false);
    hostAnswers(host_method::kStartReconnect, true);
    report("disconnect");
    EXPECT_TRUE(host().callsOf("startReconnect_").empty());
}

TEST_F(GameSceneConnection, EveryEventFirstTakesTheLoadingOverlayDown)
{
    // A known event, an empty text and an unknown one: the overlay goes down whatever the text
    // says. It is gone after a second, so each round starts with a new one.
    for (const char* text : {"reconnect", "", "anything"}) {
        SCOPED_TRACE(text);
        LoadingViewUtility::addLoadingView(false);
        ASSERT_NE(overlay(), nullptr);
        report(text);
        ASSERT_NE(overlay(), nullptr);
        EXPECT_TRUE(overlay()->isFadingOut());
        advance(1);
        EXPECT_EQ(overlay(), nullptr);
    }
}

TEST_F(GameSceneConnection, ALossInTheBackgroundWaitsForTheDirectorToRunAgain)
{
    // With reconnecting refused, the loss would lead to the login scene as soon as it is handled,
    // so staying at the table shows that it is still waiting.
    hostAnswers(host_method::kStartReconnect, false);
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    report("disconnect");
    advance(2);
    director->getScheduler()->update(0.5); // a hand advance while paused tries and waits
    EXPECT_FALSE(atLogin());
    EXPECT_TRUE(messageBoxes().empty());

    director->resume();
    advance(0.2);
    EXPECT_TRUE(atLogin());
    EXPECT_EQ(messageBoxes().size(), 1u);
}

// With the director running, this same event leaves for the login scene and shows the message.
// Reported during a pause it is dropped, not postponed, and resuming does not bring it back.
TEST_F(GameSceneConnection, AFailedReconnectInTheBackgroundIsNotRetried)
{
    engine::Director::getInstance()->pause();
    report("reconnect_disconnect");
    engine::Director::getInstance()->resume();
    advance(1);
    EXPECT_FALSE(atLogin()) << "only a reported loss waits for the return";
    EXPECT_TRUE(messageBoxes().empty());
}

} // namespace
