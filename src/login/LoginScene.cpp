/*
 * Carries a login from the scene's entry to the switch to the lobby. Entry fills the account boxes
 * and then raises the curtain or goes straight to entranceDone, which picks an automatic login or
 * leaves the panel idle. Starting a login records its kind in lastAction_ and calls the host or
 * the profile. A failed result returns the panel to idle, while a successful one changes nothing
 * until loadingDone, which uses lastAction_ to decide what to hand over before the lobby replaces
 * the scene.
 */
#include "login/LoginScene.h"

#include "bridge/GetHost.h"
#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "core/StandInRecorder.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "lobby/LobbyScene.h"
#include "login/LoginChangeURLLayer.h"
#include "login/LoginEntranceLayer.h"
#include "login/LoginErrorLog.h"
#include "login/LoginLayer.h"
#include "login/LoginResults.h"
#include "login/RegisterLayer.h"
#include "toolkit/CodeUtility.h"

namespace {

// Names the timer, so that switchToLobbyWhenRunning stops the very check forceSwitchToLobbyScene
// scheduled.
constexpr const char* kForcedSwitchCheck = "forcedSwitchToLobby";
/// The forced switch looks again every frame until the director runs.
constexpr double kForcedSwitchCheckInterval = 1.0 / 60;
constexpr const char* kLoginSheet = "login/login.plist";
constexpr const char* kLoginSheetTexture = "login/login.png";
constexpr int kEntranceCurtainZ = 1000;

/// The curtain rises once per run.
bool loginCurtainShown = false;

void loadLoginSheet()
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kLoginSheet, kLoginSheetTexture);
}

// Null while there is no data modal, so callers test the result before using it.
ProfileData* loginProfileData()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->profileData() : nullptr;
}

// Registration shares the Account flag; both break out to the final return, which also covers a
// value outside the enum.
LoginFlag loginFlagOf(LoginLeaveAction action)
{
    switch (action) {
    case LoginLeaveAction::Facebook:
        return LoginFlag::Facebook;
    case LoginLeaveAction::Yahoo:
        return LoginFlag::Yahoo;
    case LoginLeaveAction::Guest:
        return LoginFlag::Guest;
    case LoginLeaveAction::Twitter:
        return LoginFlag::Twitter;
    case LoginLeaveAction::Account:
    case LoginLeaveAction::Registration:
        break;
    }
    return LoginFlag::Account;
}

// The box's texts arrive already localised, so only the button label is looked up here.
void showLoginFailureBox(const LoginFailureBox& box)
{
    engine::showMessageBox(box.text, box.title, LocalizedStringFromTable("確認", "commonString"));
}
/// The server-zone panel lies over the login panel (z 0).
constexpr int kChangeURLLayerZOrder = 1;

} // namespace

bool LoginScene::bFirstAutoLogin = true;

void LoginScene::resetRunState()
{
    bFirstAutoLogin = true;
    loginCurtainShown = false;
}

LoginScene* LoginScene::scene()
{
    auto* scene = engine::makeAutoreleased<LoginScene>();
    return scene->init() ? scene : nullptr;
}

bool LoginScene::init()
{
    if (!NavigationScene::init()) return false;
    setTag(scene_tag::kLogin);
    errorLog_ = LoginErrorLog::create();
    if (!errorLog_) return false;
    errorLog_->setVisible(false);
    // errorLog_ is a raw pointer; its place among the scene's children is what keeps the log
    // alive.
    addChild(errorLog_);
    // Both handlers ignore their notification unless this scene is running, so a scene that is
    // built but not yet entered, or already left, neither starts a login nor replaces the current
    // scene.
    entranceDone_ = engine::ObserverRegistration(this, notification_names::NotifyLoginEntranceDone,
                                                 [this](engine::RefCounted*) {
                                                     if (isRunning()) entranceDone();
                                                 });
    loadingDone_ = engine::ObserverRegistration(this, notification_names::NotifyLoadingDone,
                                                [this](engine::RefCounted*) {
                                                    if (isRunning()) loadingDone();
                                                });
    // The panel's pictures come from the login sheet, so it is loaded before the panel is made (again on
    // entry).
    loadLoginSheet();
    loginLayer_ = LoginLayer::create();
    // The server-zone panel.
    showChangeURL_ =
        engine::ObserverRegistration(this, notification_names::NotifyShowChangeURL, [this](auto*) {
            if (changeURLLayer_) changeURLLayer_->setVisible(true);
        });
    return static_cast<bool>(loginLayer_);
}

void LoginScene::onEnter()
{
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // The frames loaded in init may be gone by now, since the onExit of another login scene
    // removes the same sheet. Loading after the purge above also keeps the fresh texture out of
    // it.
    loadLoginSheet();
    NavigationScene::onEnter();
    // The server-zone panel: over the login panel in the stack's root container, hidden until asked for.
    if (!changeURLLayer_ && (changeURLLayer_ = LoginChangeURLLayer::create())) {
        changeURLLayer_->setVisible(false);
        // Without a root container the panel is added to the scene itself.
        engine::Node* root = getNavigationStack().getContainer(0);
        (root ? root : this)->addChild(changeURLLayer_.get(), kChangeURLLayerZOrder);
    }

    std::string account;
    std::string password;
    NativeInterface::getAccount(account);
    NativeInterface::getPassword(password);
    // An empty remembered value leaves its box as it is. The boxes must be filled before
    // entranceDone runs, because it reads them to judge whether there are credentials to log in
    // with.
    if (!account.empty()) loginLayer_->setAccountText(account);
    if (!password.empty()) loginLayer_->setPasswordText(password);

    if (GameGlobal::dataModal) GameGlobal::dataModal->lobbyInfo()->setToLobbyOpenPage(0);

    // The flag belongs to the run, not to one scene, so a second LoginScene also skips the
    // curtain. No curtain will then announce its end, so entranceDone is called directly.
    if (loginCurtainShown) {
        entranceDone();
        return;
    }
    loginCurtainShown = true;
    if (LoginEntranceLayer* curtain = LoginEntranceLayer::create()) addChild(curtain, kEntranceCurtainZ);
}

void LoginScene::onExit()
{
    NavigationScene::onExit();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kLoginSheet);
}

engine::Layer* LoginScene::getRootScreen() const
{
    return loginLayer_.get();
}

void LoginScene::rootBackKey()
{
    NativeInterface::showIsExitGameDialog();
}

engine::Layer* LoginScene::createScreen(PushLayer code)
{
    switch (code) {
    case PushLayer::Register:
        return RegisterLayer::create();
    case PushLayer::RegisterLicence:
        return RegisterLicenceLayer::create();
    default:
        return NavigationScene::createScreen(code);
    }
}

// ---- Starting a login -------------------------------------------------------

void LoginScene::entranceDone()
{
    std::string token;
    NativeInterface::getFBToken(token);
    const bool credentials =
        !loginLayer_->getAccountText().empty() && !loginLayer_->getPasswordText().empty();
    ProfileData* profile = loginProfileData();

    std::optional<LoginLeaveAction> action;
    // A waiting social sign-in comes first and does not depend on bFirstAutoLogin. Filled boxes
    // come next, then a Facebook token, and both count only on the first entrance of a run. For
    // example, a second entrance with both boxes filled and nothing waiting finds no action and
    // sets IsEnableAutoLogin to 0, so later entrances stay idle until something sets it again.
    if (GameGlobal::IsEnableAutoLogin != 0) {
        if (profile && profile->getFacebookLoginWaiting())
            action = LoginLeaveAction::Facebook;
        else if (profile && profile->getTwitterLoginWaiting())
            action = LoginLeaveAction::Twitter;
        else if (credentials && bFirstAutoLogin)
            action = LoginLeaveAction::Account;
        else if (!token.empty() && bFirstAutoLogin)
            action = LoginLeaveAction::Facebook;
        else
            GameGlobal::IsEnableAutoLogin = 0;
    }
    if (action) callFuncStartLogin(nullptr, *action);
    // Cleared even when no login started, so a later return to the panel does not log in with
    // remembered credentials.
    bFirstAutoLogin = false;
    if (profile) profile->setOpenApp();

    if (!action) {
        loginLayer_->loginNodeComeBack();
        return;
    }
    // The login above went directly to callFuncStartLogin, bypassing the panel's delayed start
    // that otherwise puts up the loading view, so it is put up here.
    CodeUtility::addBigLoadingView(true, true);
    if (profile) profile->processKeyValue(21, "");
}

void LoginScene::startLoginAction(LoginLeaveAction action)
{
    callFuncStartLogin(nullptr, action);
}

void LoginScene::callFuncStartLogin(engine::RefCounted* registration, LoginLeaveAction action)
{
    errorLog_->clearAll();
    // Set before any request goes out, so the kind is already right if an answer arrives during
    // the call; loadingDone relies on it.
    lastAction_ = action;
    ProfileData* profile = loginProfileData();
    switch (action) {
    case LoginLeaveAction::Account: {
        const std::string account = loginLayer_->getAccountText();
        const std::string password = loginLayer_->getPasswordText();
        GetHost::loginByAccountAndPassword(account.c_str(), password.c_str());
        break;
    }
    case LoginLeaveAction::Facebook:
        GetHost::loginByFacebook();
        break;
    case LoginLeaveAction::Yahoo:
        GetHost::loginByYahoo();
        break;
    case LoginLeaveAction::Guest:
        if (profile) profile->loginTrial();
        break;
    case LoginLeaveAction::Twitter:
        GetHost::loginByTwitter();
        break;
    case LoginLeaveAction::Registration: {
        // The cast gives null for a null argument or another type, and an empty text is then sent.
        auto* text = dynamic_cast<engine::BoxedString*>(registration);
        GetHost::registerByString(text ? text->getText().c_str() : "");
        break;
    }
    }
    engine::getAnalytics().logEvent("login", {{"login_status", loginAnalyticsLabel(action)}});
    if (profile) profile->getProfileParam()->setLoginFlag(loginFlagOf(action));
}

// ---- Results ----------------------------------------------------------------

void LoginScene::notifyLoginResult(void* text)
{
    // Reported too: the host's tests follow which results reached which scene.
    recordStandInCall(this, "notifyLoginResult", text ? static_cast<const char*>(text) : "");
    const LoginResultOutcome outcome = loginResultOutcome(static_cast<const char*>(text));
    // Success leaves the loading view up, since the full bar later leads to loadingDone. Every
    // other result runs the whole cleanup below, even an empty one that shows no box.
    if (outcome.succeeded) return;
    CodeUtility::removeLoadingView();
    if (outcome.sendsErrorLog) errorLog_->sendLog();
    if (outcome.box) showLoginFailureBox(*outcome.box);
    NativeInterface::DataProcess_disconnect();
    loginLayer_->loginNodeComeBack();
}

void LoginScene::notifySocketResult(void* text)
{
    recordStandInCall(this, "notifySocketResult", text ? static_cast<const char*>(text) : "");
    CodeUtility::removeLoadingView();
    const SocketResultOutcome outcome = socketResultOutcome(static_cast<const char*>(text));
    if (outcome.sendsErrorLog) errorLog_->sendLog();
    if (outcome.box) showLoginFailureBox(*outcome.box);
    if (outcome.returnsToIdle) loginLayer_->loginNodeComeBack();
    // A finished social sign-in goes back through the panel, which puts the loading view removed
    // above up again. "FBLogin", for example, arrives here as LoginLeaveAction::Facebook.
    if (outcome.startsLogin) loginLayer_->loginNodeGoOutWithLoginAction(*outcome.startsLogin);
}

// ---- Leaving for the lobby ----------------------------------------------------

void LoginScene::loadingDone()
{
    // Both the loading notification and the forced switch end here. The flag lets only the first
    // through and is never cleared; a second pass would hand the credentials over again and build
    // another lobby.
    if (leaving_) return;
    leaving_ = true;
    CodeUtility::removeLoadingView();
    // Before any login has started lastAction_ is empty and equals neither kind, so a forced
    // switch at that point hands over no credentials and posts nothing.
    if (lastAction_ == LoginLeaveAction::Account) {
        // The host keeps the password in its protected storage; the library keeps no copy.
        const std::string account = loginLayer_->getAccountText();
        const std::string password = loginLayer_->getPasswordText();
        NativeInterface::updateIDPW(account.c_str(), password.c_str());
    } else if (lastAction_ == LoginLeaveAction::Registration) {
        engine::NotificationCenter::getInstance()->postNotification(
            notification_names::NotifyRegisterLoginDone);
    }
    // Cleared before the lobby is built; done afterwards, this would wipe any target set while
    // building it.
    if (GameGlobal::dataModal) {
        GameGlobal::dataModal->getHost()->setTarget(nullptr);
        GameGlobal::dataModal->profileData()->setTarget(nullptr);
    }
    if (LobbyScene* lobby = LobbyScene::scene()) engine::Director::getInstance()->replaceScene(lobby);
}

void LoginScene::forceSwitchToLobbyScene()
{
    recordStandInCall(this, "forceSwitchToLobbyScene");
    // This only records the result and returns early, with no box and no disconnect. The
    // const_cast is needed for the void* parameter; the text is only read.
    notifyLoginResult(const_cast<char*>("Socket_Done"));
    schedule(
        kForcedSwitchCheck, [this](double) { switchToLobbyWhenRunning(); }, kForcedSwitchCheckInterval);
}

void LoginScene::switchToLobbyWhenRunning()
{
    // A hand advance (the background replay) runs timers while the director is paused.
    engine::Director* director = engine::Director::getInstance();
    // The timer stays scheduled while the director is paused, so the next tick looks again.
    if (director->isPaused()) return;
    // Stopped before leaving, so no further tick follows once the switch has begun.
    unschedule(kForcedSwitchCheck);
    loadingDone();
}
