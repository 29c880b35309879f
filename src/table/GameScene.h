// The table scene: for now its tag and its back key.
#pragma once

#include "core/NavigationScene.h"

/// Grows with the table. It has no navigation stack; the back key goes to the
/// newest dialog that claims it, and otherwise the scene posts
/// "NotifyGameSceneBackKey" for the action bar. When the scene is destroyed it
/// stops taking claims first and then forgets the claiming dialogs, so dialogs
/// that go away during its teardown leave the list alone.
class GameScene : public NavigationSceneOf<GameScene> {
public:
    /// A new table scene, tagged as the table scene.
    static GameScene* scene();
    bool init() override;

protected:
    /// None: the table has no navigation stack.
    engine::Layer* getRootScreen() const override { return nullptr; }
    /// Posts "NotifyGameSceneBackKey".
    void rootBackKey() override;
};
