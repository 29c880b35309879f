// The login scene: the login panel, its navigation stack and the results of login attempts.
#pragma once

#include "core/NavigationScene.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/ObserverRegistration.h"
#include "login/LoginLeaveAction.h"

#include <optional>
#include <string>

class LoginChangeURLLayer;
class LoginErrorLog;
class LoginLayer;
namespace engine {
class RefCounted;
}

/// The first interactive scene. When it enters it shows the login panel at
/// the root of its navigation stack, fills the account boxes with what the
/// host remembers and, the first time in a run, lets the curtain rise; once
/// the curtain is gone (at once on a later entry) it may log in by itself.
///
/// A login start puts up the big loading view; the host's connection phases
/// and the server's answers move its bar, and when the bar is full
/// ("NotifyLoadingDone") the lobby replaces the scene. Failures come back as
/// login or socket results: a message box, the socket dropped, the panel idle.
///
/// The back key on the root asks the host for its exit-game dialog; above it
/// the top screen closes.
class LoginScene : public NavigationSceneOf<LoginScene> {
public:
    /// Whether the next entrance may log in with remembered credentials (once per run).
    static bool bFirstAutoLogin;

    /// A new login scene, tagged as the login scene.
    static LoginScene* scene();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Forgets what this run has done (the curtain shown, the automatic
    /// login used), as at the library's start.
    static void resetRunState();

    LoginLayer* getLoginLayer() const { return loginLayer_.get(); }
    LoginErrorLog* getErrorLog() const { return errorLog_; }
    /// The kind of the latest login started; none before the first.
    std::optional<LoginLeaveAction> getLastAction() const { return lastAction_; }

    /// Starts a login of that kind (`callFuncStartLogin` without an argument).
    void startLoginAction(LoginLeaveAction action);
    /// Clears the error log, remembers the kind, asks the host (a
    /// registration hands over `registration`, a boxed text), logs the
    /// "login" event and stores the kind's login flag in the profile.
    void callFuncStartLogin(engine::RefCounted* registration, LoginLeaveAction action);

    /// The server-zone panel: made hidden when the scene first enters, shown on "NotifyShowChangeURL".
    LoginChangeURLLayer* getChangeURLLayer() const { return changeURLLayer_.get(); }

    // Host results
    void notifyLoginResult(void* text) override;
    void notifySocketResult(void* text) override;

    /// The curtain is gone: an automatic login when one is allowed and
    /// possible, else the idle panel.
    void entranceDone();
    /// "NotifyLoadingDone": hands remembered credentials to the host and
    /// replaces the scene with the lobby.
    void loadingDone();

    /// The host's forced switch to the lobby: reported as a successful login
    /// result, then every 1/60 s the scene checks whether the director runs,
    /// and on the first check that finds it running it leaves for the lobby
    /// as a finished loading does. Calls while a check waits change nothing;
    /// a scene that is not running checks once it enters.
    void forceSwitchToLobbyScene();

protected:
    engine::Layer* getRootScreen() const override;
    /// Asks the host for its exit-game dialog.
    void rootBackKey() override;
    /// Registration (50) and its terms (52).
    engine::Layer* createScreen(PushLayer code) override;

private:
    void switchToLobbyWhenRunning();
    void loginFailed();

    engine::RefPtr<LoginLayer> loginLayer_;
    LoginErrorLog* errorLog_ = nullptr;
    std::optional<LoginLeaveAction> lastAction_;
    bool leaving_ = false;
    engine::ObserverRegistration entranceDone_;
    engine::ObserverRegistration loadingDone_;
    // The server-zone panel and its opening notification.
    engine::RefPtr<LoginChangeURLLayer> changeURLLayer_;
    engine::ObserverRegistration showChangeURL_;
};
