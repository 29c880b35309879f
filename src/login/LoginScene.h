// The login scene: the login panel, its navigation stack and the results of login attempts.
#pragma once

#include "core/BackKeyRouter.h"
#include "core/LayerPushScene.h"
#include "core/NavigationStack.h"
#include "core/ScreenFactory.h"
#include "core/TargetScene.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

#include <string>
#include <vector>

class LoginLayer;

/// Grows with the login flow. It already carries its tag, its login panel at
/// the root of its navigation stack, the back key and the host's results,
/// which it keeps in arrival order.
///
/// The panel is the scene's child from creation; when the scene enters it
/// moves into the stack's root container. The back key on the root asks the
/// host for its exit-game dialog; above the root it closes the top screen.
class LoginScene : public TargetScene, public LayerPushScene, public engine::KeypadDelegate {
public:
    /// A new login scene, tagged as the login scene.
    static LoginScene* scene();
    LoginScene();
    ~LoginScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    LoginLayer* getLoginLayer() const { return loginLayer_.get(); }

    // Navigation
    void addBackKeyEnableLayer(engine::Layer* layer, bool add) override;
    void pushToLayerByFlag(PushLayer code, bool force, bool animated) override;
    void pushToLayerByLayer(engine::Layer* layer, bool force, bool animated) override;
    /// `addBackKeyEnableLayer` of the current login scene; nothing when there is none.
    static void addLobbyBackKeyEnableLayer(engine::Layer* layer, bool add);
    /// The login scene constructed last and not yet destroyed, or null.
    static LoginScene* getCurrent() { return current_; }
    /// The screens this scene opens per code (registration, terms).
    ScreenFactory& getScreenFactory() { return screens_; }
    const NavigationStack& getNavigationStack() const { return stack_; }
    const BackKeyRouter& getBackKeyRouter() const { return backKeys_; }

    // Keys
    /// Registers or unregisters the scene with the keypad dispatcher (while running).
    void setKeypadEnabled(bool enabled) { backKeys_.setKeypadEnabled(enabled); }
    bool isKeypadEnabled() const { return backKeys_.isKeypadEnabled(); }
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    // Host results
    void notifyLoginResult(void* text) override;
    void notifySocketResult(void* text) override;
    const std::vector<std::string>& getLoginResults() const { return loginResults_; }
    const std::vector<std::string>& getSocketResults() const { return socketResults_; }

    /// The host's forced switch to the lobby. The login flow makes it wait
    /// until the director runs and then finish as a successful login; for now
    /// the calls are counted.
    void forceSwitchToLobbyScene();
    int getForceSwitchToLobbyCount() const { return forceSwitchToLobbyCount_; }

private:
    static LoginScene* current_;

    engine::RefPtr<LoginLayer> loginLayer_;
    NavigationStack stack_{this};
    BackKeyRouter backKeys_{this};
    ScreenFactory screens_;
    std::vector<std::string> loginResults_;
    std::vector<std::string> socketResults_;
    int forceSwitchToLobbyCount_ = 0;
};
