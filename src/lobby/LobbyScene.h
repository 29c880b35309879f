// The lobby scene: the lobby's screens on a navigation stack, and its back key.
#pragma once

#include "core/BackKeyRouter.h"
#include "core/LayerPushScene.h"
#include "core/NavigationStack.h"
#include "core/ScreenFactory.h"
#include "core/TargetScene.h"
#include "engine/input/Touch.h"

#include <cstdint>

class LobbyLayer;

/// Grows with the lobby. It already carries its tag, its main screen at the
/// root of its navigation stack (made when the scene enters), the navigation
/// codes and the back key: on the root the key opens the main screen's leave
/// dialog, above it the key closes the top screen.
///
/// Codes: `Pop` and `PopTwo` close screens; `ProfileShop` posts
/// "NotifyOpenProfileShop"; `SlotGame` reminds a player with less than 10000
/// of the slot game's minimum ("NotifyShowLobbyDialog"); every other code
/// opens the screen registered for it in the scene's screen factory, if any.
class LobbyScene : public TargetScene, public LayerPushScene, public engine::KeypadDelegate {
public:
    /// The least money the slot game lets a player in with.
    static constexpr std::int64_t kSlotGameMinimum = 10000;
    /// The dialog kind of the slot game's money reminder.
    static constexpr int kSlotGameDialogType = 7;

    /// A new lobby scene, tagged as the lobby scene.
    static LobbyScene* scene();
    LobbyScene();
    ~LobbyScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// The main screen; made with the scene, stacked when the scene enters.
    LobbyLayer* getLobbyLayer() const { return lobbyLayer_.get(); }

    // Navigation
    void addBackKeyEnableLayer(engine::Layer* layer, bool add) override;
    void pushToLayerByFlag(PushLayer code, bool force, bool animated) override;
    void pushToLayerByLayer(engine::Layer* layer, bool force, bool animated) override;
    /// `addBackKeyEnableLayer` of the current lobby scene; nothing when there is none.
    static void addLobbyBackKeyEnableLayer(engine::Layer* layer, bool add);
    /// The lobby scene constructed last and not yet destroyed, or null.
    static LobbyScene* getCurrent() { return current_; }
    ScreenFactory& getScreenFactory() { return screens_; }
    const NavigationStack& getNavigationStack() const { return stack_; }
    const BackKeyRouter& getBackKeyRouter() const { return backKeys_; }

    // Keys
    void setKeypadEnabled(bool enabled) { backKeys_.setKeypadEnabled(enabled); }
    bool isKeypadEnabled() const { return backKeys_.isKeypadEnabled(); }
    void keyBackClicked() override;
    void keyMenuClicked() override {}

private:
    static LobbyScene* current_;

    /// The screen for a code that is not a pop, after the codes that open none.
    engine::Layer* createScreen(PushLayer code);
    void showSlotGameReminder();

    engine::RefPtr<LobbyLayer> lobbyLayer_;
    NavigationStack stack_{this};
    BackKeyRouter backKeys_{this};
    ScreenFactory screens_;
};
