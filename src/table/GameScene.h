// The table scene: for now its tag and its back key.
#pragma once

#include "core/BackKeyRouter.h"
#include "core/LayerPushScene.h"
#include "core/TargetScene.h"
#include "engine/input/Touch.h"

/// Grows with the table. It has no navigation stack; the back key goes to the
/// newest dialog that claims it, and otherwise the scene posts
/// "NotifyGameSceneBackKey" for the action bar. When the scene is destroyed it
/// stops taking claims first and then forgets the claiming dialogs, so dialogs
/// that go away during its teardown leave the list alone.
class GameScene : public TargetScene, public LayerPushScene, public engine::KeypadDelegate {
public:
    /// A new table scene, tagged as the table scene.
    static GameScene* scene();
    GameScene();
    ~GameScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addBackKeyEnableLayer(engine::Layer* layer, bool add) override;
    /// `addBackKeyEnableLayer` of the current table scene; nothing when there is none.
    static void addLobbyBackKeyEnableLayer(engine::Layer* layer, bool add);
    /// The table scene constructed last and not yet destroyed, or null.
    static GameScene* getCurrent() { return current_; }
    const BackKeyRouter& getBackKeyRouter() const { return backKeys_; }

    void setKeypadEnabled(bool enabled) { backKeys_.setKeypadEnabled(enabled); }
    bool isKeypadEnabled() const { return backKeys_.isKeypadEnabled(); }
    void keyBackClicked() override;
    void keyMenuClicked() override {}

private:
    static GameScene* current_;

    BackKeyRouter backKeys_{this};
};
