// The table scene: the table layer with the action bar above it, its tag and its back key.
#pragma once

#include "core/NavigationScene.h"

/// Builds its table layer when it enters, so the table data's queued table
/// entry is played by a layer that is already in a running scene. It has no
/// navigation stack; the back key goes to the newest dialog that claims it,
/// and otherwise the scene posts
/// "NotifyGameSceneBackKey" for the action bar. When the scene is destroyed it
/// stops taking claims first and then forgets the claiming dialogs, so dialogs
/// that go away during its teardown leave the list alone.
class GameScene : public NavigationSceneOf<GameScene> {
public:
    /// A new table scene, tagged as the table scene.
    static GameScene* scene();
    bool init() override;
    /// Loads the table's sprite sheets, then builds the table layer and the
    /// action bar above it on the first entry.
    void onEnter() override;
    /// Drops the sheets only the table uses (the result words stay loaded).
    void onExit() override;

protected:
    /// None: the table has no navigation stack.
    engine::Layer* getRootScreen() const override { return nullptr; }
    /// Posts "NotifyGameSceneBackKey".
    void rootBackKey() override;

private:
    bool builtTable_ = false;
};
