// The login scene: the login panel, its navigation stack and the results of login attempts.
#pragma once

#include "core/NavigationScene.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/ObserverRegistration.h"

class LoginChangeURLLayer;
class LoginLayer;

/// Grows with the login flow. It already carries its tag, its login panel at
/// the root of its navigation stack and the back key; the host's results are
/// reported to the stand-in recorder until the login flow handles them. The
/// forced switch is reported too, and already leads to the lobby.
///
/// The panel is the scene's child from creation; when the scene enters it
/// moves into the stack's root container. The back key on the root asks the
/// host for its exit-game dialog; above the root it closes the top screen.
class LoginScene : public NavigationSceneOf<LoginScene> {
public:
    /// A new login scene, tagged as the login scene.
    static LoginScene* scene();
    bool init() override;

    LoginLayer* getLoginLayer() const { return loginLayer_.get(); }

    // The server-zone panel: made hidden when the scene first enters, shown on "NotifyShowChangeURL".
    void onEnter() override;
    LoginChangeURLLayer* getChangeURLLayer() const { return changeURLLayer_.get(); }

    // Host results
    void notifyLoginResult(void* text) override;
    void notifySocketResult(void* text) override;

    /// The host's forced switch to the lobby: every 1/60 s the scene checks
    /// whether the director runs, and on the first check that finds it running
    /// it replaces itself with a new lobby scene. Calls while a check waits
    /// change nothing; a scene that is not running checks once it enters.
    /// (The login flow will finish it as a successful login instead.)
    void forceSwitchToLobbyScene();

protected:
    engine::Layer* getRootScreen() const override;
    /// Asks the host for its exit-game dialog.
    void rootBackKey() override;

private:
    void switchToLobbyWhenRunning();

    engine::RefPtr<LoginLayer> loginLayer_;
    // The server-zone panel and its opening notification.
    engine::RefPtr<LoginChangeURLLayer> changeURLLayer_;
    engine::ObserverRegistration showChangeURL_;
};
