// The login scene as a player meets it: automatic login once per run, the Facebook sign-in that came first,
// the hidden zone code, the gesture, the converted guest, and the lobby once the loading bar is full.
#include "login/LoginTestSupport.h"

#include "bridge/GetHost.h"
#include "core/DataModal.h"
#include "core/NotificationNames.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyScene.h"
#include "login/LoginEntranceLayer.h"
#include "login/RegisterLayer.h"

#include <gtest/gtest.h>

namespace {

using login_test::kCurtainSeconds;

// Adds short ways to the profile and to the count of account logins. Each test sets up the host's
// answers and global flags before it enters the login, because the scene acts on them as it
// enters.
class LoginScenePlay : public login_test::LoginFixture {
protected:
    ProfileData* profile() { return GameGlobal::dataModal->profileData(); }
    /// The lines the login started with, in host terms.
    std::size_t accountLogins() { return hostCallCount("loginByAccountAndPassword_"); }
};

TEST_F(LoginScenePlay, RememberedCredentialsLogInByThemselvesOnlyOnTheFirstEntranceOfARun)
{
    rememberCredentials("alice01@an", "abc12345");
    // The curtain is left up, to show that the account is filled in at once while the login itself
    // waits.
    LoginScene* login = enterLogin(false);
    EXPECT_EQ(login->getLoginLayer()->getAccountText(), "alice01@an");
    EXPECT_EQ(accountLogins(), 0u) << "the curtain still rises";
    advance(kCurtainSeconds);
    ASSERT_EQ(accountLogins(), 1u);
    // The host gets the account first and the password second; std::get throws if either argument
    // is not text.
    const auto args = host().callsOf("loginByAccountAndPassword_").front().args;
    EXPECT_EQ(std::get<host::HostText>(args.at(0)), "alice01@an");
    EXPECT_EQ(std::get<host::HostText>(args.at(1)), "abc12345");
    EXPECT_NE(loadingView(), nullptr);
    EXPECT_EQ(login->getLastAction(), LoginLeaveAction::Account);
    EXPECT_EQ(recorder->count(notification_names::NotifyUpdataLoading), 1u) << "progress 21";
    EXPECT_EQ(analytics().back(),
              (engine::AnalyticsCall{
                  engine::AnalyticsCall::Kind::LogEventWithParams, "login", {{"login_status", "Morvanta"}}}));

    // Failed, and back: the same run does not log in by itself again.
    login->notifyLoginResult(const_cast<char*>("fail"));
    // The curtain rises only once per run, so this second scene has none and a few frames are
    // enough to show that no login follows.
    enterLogin(false);
    frames(5);
    EXPECT_EQ(accountLogins(), 1u);
    EXPECT_EQ(GameGlobal::IsEnableAutoLogin, 0) << "remembered credentials are no longer usable: cleared";
}

TEST_F(LoginScenePlay, TheHostMayForbidTheAutomaticLogin)
{
    rememberCredentials("alice01@an", "abc12345");
    // Set before entering. The credentials are still there, so the flag alone holds the login
    // back.
    GameGlobal::IsEnableAutoLogin = 0;
    enterLogin();
    EXPECT_EQ(accountLogins(), 0u);
    EXPECT_EQ(loadingView(), nullptr);
}

TEST_F(LoginScenePlay, NothingToLogInWithClearsTheAutomaticLoginAndLeavesThePanelIdle)
{
    LoginScene* login = enterLogin();
    EXPECT_EQ(GameGlobal::IsEnableAutoLogin, 0);
    EXPECT_EQ(loadingView(), nullptr);
    // Exactly one: the entrance itself brings the panel to idle when there is nothing to log in
    // with.
    EXPECT_EQ(standIns().count(login->getLoginLayer(), "loginNodeComeBack"), 1);
    EXPECT_EQ(recorder->count(notification_names::NotifyLoginEntranceDone), 1u);
}

TEST_F(LoginScenePlay, AFacebookSignInThatCameFirstWinsOverRememberedCredentials)
{
    rememberCredentials("alice01@an", "abc12345");
    // This stands for a sign-in that arrived before the login scene existed. Both ways to log in
    // are now open, and only one may be taken.
    profile()->setFacebookLoginWaiting(true);
    LoginScene* login = enterLogin();
    EXPECT_EQ(hostCallCount("loginByFacebook_"), 1u);
    EXPECT_EQ(accountLogins(), 0u);
    EXPECT_EQ(login->getLastAction(), LoginLeaveAction::Facebook);
    EXPECT_FALSE(profile()->getFacebookLoginWaiting()) << "the app is open now";
    EXPECT_EQ(profile()->getProfileParam()->getLoginFlag(), LoginFlag::Facebook);
}

TEST_F(LoginScenePlay, AFacebookTokenLogsInWhenNoCredentialsAreRemembered)
{
    // The token alone is enough; neither a waiting sign-in nor an account is set.
    hostText(host_method::kFacebookToken, "token");
    enterLogin();
    EXPECT_EQ(hostCallCount("loginByFacebook_"), 1u);
}

TEST_F(LoginScenePlay, TheHiddenZoneCodeOpensTheZonesAndStartsNoLogin)
{
    LoginScene* login = enterLogin();
    LoginLayer* panel = login->getLoginLayer();
    // The code is recognised by what follows the @, not by the @ itself: "alice01@an" reaches the
    // host whole in the other tests. The password is filled in so that the missing password box
    // cannot be what stops the login.
    panel->setAccountText("tester@40590213");
    panel->setPasswordText("secret");
    panel->menuLoginButtonSelector();
    frames(3);
    // The code is cut from the box and the plain account is left.
    EXPECT_EQ(panel->getAccountText(), "tester");
    EXPECT_EQ(recorder->count(notification_names::NotifyShowChangeURL), 1u);
    EXPECT_EQ(accountLogins(), 0u);
    EXPECT_EQ(loadingView(), nullptr);
}

struct MissingField {
    const char* account;
    const char* password;
    const char* message;
};

TEST_F(LoginScenePlay, AMissingAccountOrPasswordShowsABoxAndAsksNothing)
{
    LoginScene* login = enterLogin();
    LoginLayer* panel = login->getLoginLayer();
    // With both fields empty the account is asked for first, which the second row pins down.
    for (const MissingField& c : {MissingField{"", "secret", "Please enter your account"},
                                  MissingField{"", "", "Please enter your account"},
                                  MissingField{"alice", "", "Please enter your password"}}) {
        // The same panel serves all three rounds, so both texts are set anew each time.
        panel->setAccountText(c.account);
        panel->setPasswordText(c.password);
        panel->menuLoginButtonSelector();
        frames(2);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back(), (engine::MessageBoxCall{c.message, "", "OK"}));
    }
    // The loop looks only at the newest box; the total shows that each press made just one.
    EXPECT_EQ(boxes().size(), 3u);
    EXPECT_EQ(accountLogins(), 0u);
}

TEST_F(LoginScenePlay, TheMakerPanelLogsInAfterAZeroLengthDelay)
{
    LoginScene* login = enterLogin();
    LoginLayer* panel = login->getLoginLayer();
    panel->setAccountText("alice01@an");
    panel->setPasswordText("abc12345");
    panel->menuLoginButtonSelector();
    EXPECT_EQ(accountLogins(), 0u) << "the delay passes first";
    // A delay of zero seconds still waits for the scheduler, so the login reaches the host on the
    // next frame and not inside the button's call.
    frame();
    EXPECT_EQ(accountLogins(), 1u);
    EXPECT_NE(loadingView(), nullptr);
}

TEST_F(LoginScenePlay, TheGuestButtonStartsTheGuestLogin)
{
    LoginScene* login = enterLogin();
    login->getLoginLayer()->menuGuestButtonSelector();
    frame();
    EXPECT_EQ(hostCallCount("loginByTrial_"), 1u);
    EXPECT_EQ(login->getLastAction(), LoginLeaveAction::Guest);
    // The flag in the profile records which kind of login was started, here the guest's.
    EXPECT_EQ(profile()->getProfileParam()->getLoginFlag(), LoginFlag::Guest);
}

TEST_F(LoginScenePlay, TheHiddenGestureNeedsItsFourTapsWithinASecondOfEachOther)
{
    using Corner = LoginHiddenGesture::Corner;
    LoginLayer* panel = enterLogin()->getLoginLayer();
    // The maker button starts hidden, so seeing it later proves that the gesture uncovered it.
    ASSERT_FALSE(panel->getMakerAccountButton()->isVisible());

    // Too slow: the list is cleared a second after a tap.
    panel->cornerTapped(Corner::TopLeft);
    panel->cornerTapped(Corner::TopLeft);
    advance(1.05);
    panel->cornerTapped(Corner::BottomLeft);
    panel->cornerTapped(Corner::BottomLeft);
    // The first two taps were forgotten after 1.05 seconds, so the two at the bottom stand alone
    // and complete nothing.
    EXPECT_EQ(recorder->count(notification_names::NotifyShowChangeURL), 0u);
    // This also clears those two taps, so the next try starts from an empty list.
    advance(1.05);

    // Each tap restarts the wait; a fifth, wrong tap does not undo a correct start.
    panel->cornerTapped(Corner::TopLeft);
    advance(0.9);
    panel->cornerTapped(Corner::TopLeft);
    advance(0.9);
    panel->cornerTapped(Corner::BottomLeft);
    advance(0.9);
    panel->cornerTapped(Corner::BottomLeft);
    // The four taps span 2.7 seconds in all, so the one second limit runs from the latest tap, not
    // from the first.
    EXPECT_EQ(recorder->count(notification_names::NotifyShowChangeURL), 1u);
    EXPECT_TRUE(panel->getMakerAccountButton()->isVisible());
    panel->cornerTapped(Corner::TopLeft);
    // The fifth tap is not stored; the list stays at the four that matched.
    EXPECT_EQ(panel->getHiddenGesture().getTaps().size(), 4u);
}

TEST_F(LoginScenePlay, AWrongOrderNeverCompletesTheGesture)
{
    using Corner = LoginHiddenGesture::Corner;
    LoginLayer* panel = enterLogin()->getLoginLayer();
    // The last four of these five taps are the right gesture. It still must not complete, because
    // the list is matched from its first tap and not from any later one. No time passes between
    // the taps, so nothing clears the wrong start.
    for (Corner c :
         {Corner::BottomLeft, Corner::TopLeft, Corner::TopLeft, Corner::BottomLeft, Corner::BottomLeft})
        panel->cornerTapped(c);
    EXPECT_EQ(recorder->count(notification_names::NotifyShowChangeURL), 0u);
}

TEST_F(LoginScenePlay, AfterAGuestConversionAFailedLoginLeavesTheMakerPanelShowing)
{
    // Stored before the scene is made, this marks the guest account as converted, and the idle
    // panel becomes the maker panel instead of the guest menu.
    engine::UserDefault::getInstance()->setIntegerForKey(ProfileData::kTrialRetiredKey, 1);
    LoginScene* login = enterLogin();
    LoginLayer* panel = login->getLoginLayer();
    EXPECT_TRUE(panel->getMakerPanel()->isVisible()) << "the idle state after the curtain";
    panel->setAccountText("alice01@an");
    panel->setPasswordText("abc12345");
    panel->menuLoginButtonSelector();
    frame();
    // The failure brings the panel back to idle, which must not return to the guest menu.
    login->notifyLoginResult(const_cast<char*>("fail"));
    EXPECT_TRUE(panel->getMakerPanel()->isVisible());
    EXPECT_FALSE(panel->getGuestMenu()->isVisible());
    EXPECT_EQ(panel->getBackButton(), nullptr);
}

TEST_F(LoginScenePlay, WithoutAConversionTheGuestMenuStays)
{
    LoginScene* login = enterLogin();
    // The counterpart of the test above: the same result without the stored mark brings back the
    // guest menu.
    login->notifyLoginResult(const_cast<char*>("fail"));
    EXPECT_TRUE(login->getLoginLayer()->getGuestMenu()->isVisible());
    EXPECT_FALSE(login->getLoginLayer()->getMakerPanel()->isVisible());
}

TEST_F(LoginScenePlay, AnAutoAccountFillsTheBoxAndShowsTheMakerPanel)
{
    LoginScene* login = enterLogin();
    // The account travels as the notification's object. The checks follow without a frame, so the
    // panel must react while the notification is being posted.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyLoginAutoAccount,
                                                                engine::BoxedString::create("guest123"));
    EXPECT_EQ(login->getLoginLayer()->getAccountText(), "guest123");
    EXPECT_TRUE(login->getLoginLayer()->getMakerPanel()->isVisible());
}

TEST_F(LoginScenePlay, AFullLoadingBarHandsTheCredentialsToTheHostAndOpensTheLobby)
{
    rememberCredentials("alice01@an", "abc12345");
    LoginScene* login = enterLogin();
    ASSERT_EQ(accountLogins(), 1u);
    // Stands in for the bar filling up. The credentials must be handed over and the targets
    // cleared during this call, before any frame passes.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyLoadingDone);
    ASSERT_EQ(hostCallCount("updateRememberedAccountPassword_"), 1u);
    const auto args = host().callsOf("updateRememberedAccountPassword_").front().args;
    EXPECT_EQ(std::get<host::HostText>(args.at(0)), "alice01@an");
    EXPECT_EQ(std::get<host::HostText>(args.at(1)), "abc12345");
    // The host and the profile let go of the login scene before it is replaced, so a late answer
    // is not sent to it.
    EXPECT_EQ(GameGlobal::dataModal->getHost()->getTarget(), nullptr);
    EXPECT_EQ(GameGlobal::dataModal->profileData()->getTarget(), nullptr);
    // The lobby takes over only on this frame.
    frame();
    EXPECT_NE(dynamic_cast<LobbyScene*>(running()), nullptr);
    EXPECT_NE(running(), login);
}

TEST_F(LoginScenePlay, AGuestsFullLoadingBarKeepsNoCredentials)
{
    LoginScene* login = enterLogin();
    login->getLoginLayer()->menuGuestButtonSelector();
    frame();
    // The path is the same as for an account login, but a guest has no credentials for the host to
    // remember.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyLoadingDone);
    frame();
    EXPECT_EQ(hostCallCount("updateRememberedAccountPassword_"), 0u);
    EXPECT_NE(dynamic_cast<LobbyScene*>(running()), nullptr);
}

TEST_F(LoginScenePlay, TheForcedSwitchIsASuccessfulResultThatLeavesLikeAFullBar)
{
    LoginScene* login = enterLogin();
    login->forceSwitchToLobbyScene();
    // The forced switch goes through the ordinary result path with the word for success, so it
    // shares that path's way out.
    EXPECT_EQ(standIns().argumentsOf(login, "notifyLoginResult"), (std::vector<std::string>{"Socket_Done"}));
    frames(2);
    EXPECT_NE(dynamic_cast<LobbyScene*>(running()), nullptr);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(hostCallCount("updateRememberedAccountPassword_"), 0u) << "no login was started";
}

TEST_F(LoginScenePlay, EnteringSetsTheLobbysOpeningPageAndTheRegistrationCodesOpenTheirScreens)
{
    // Any value but 0 would do; it makes the reset on entry visible.
    GameGlobal::dataModal->lobbyInfo()->setToLobbyOpenPage(3);
    LoginScene* login = enterLogin();
    EXPECT_EQ(GameGlobal::dataModal->lobbyInfo()->getToLobbyOpenPage(), 0);
    login->pushToLayerByFlag(PushLayer::Register, false, false);
    // Half a second lets the change of screens finish before the next one is asked for.
    advance(0.5);
    ASSERT_EQ(login->getNavigationStack().size(), 2u);
    login->pushToLayerByFlag(PushLayer::Pop, false, false);
    advance(0.5);
    login->pushToLayerByFlag(PushLayer::RegisterLicence, false, false);
    advance(0.5);
    // Again two, the login panel and one screen on it; had the pop not worked there would be
    // three.
    EXPECT_EQ(login->getNavigationStack().size(), 2u);
    // The stack's size does not tell which screens were made, so the recorded creations are
    // counted as well.
    int made = 0;
    for (const auto& call : standIns().all())
        if (call.name == "RegisterLayer::create" || call.name == "RegisterLicenceLayer::create") ++made;
    EXPECT_EQ(made, 2);
}

TEST_F(LoginScenePlay, TheCurtainTakesEveryTouchAndRisesOncePerRun)
{
    // Stops after a single frame, while the curtain is still up.
    LoginScene* login = enterLogin(false);
    int curtains = 0;
    for (engine::Node* child : login->getChildren())
        if (dynamic_cast<LoginEntranceLayer*>(child)) ++curtains;
    EXPECT_EQ(curtains, 1);
    engine::MenuItem* guest = login->getLoginLayer()->getGuestButton();
    // The button's position is relative to its parent, so it is converted to world coordinates for
    // the tap.
    tap(guest->getParent()->convertToWorldSpace(guest->getPosition()));
    frames(2);
    EXPECT_EQ(hostCallCount("loginByTrial_"), 0u) << "the curtain took the tap";
    advance(kCurtainSeconds);
    // A second login scene in the same run has to come up without a curtain.
    LoginScene* again = enterLogin(false);
    for (engine::Node* child : again->getChildren())
        EXPECT_EQ(dynamic_cast<LoginEntranceLayer*>(child), nullptr);
}

} // namespace
