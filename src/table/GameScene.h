// The table scene: the table, the action bar and the profile card, the overlays any table part asks for, the
// host's connection events and the back key.
#pragma once

#include "core/NavigationScene.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/ObserverRegistration.h"

#include <climits>
#include <vector>

class GameLayer;
class PlayerProfileLayer;
class RewardLayerParam;
class UILayer;
namespace engine {
class Node;
class RefCounted;
} // namespace engine

/// Builds its layers when it enters, so the table data's queued table entry
/// is played by a layer that is already in a running scene. It has no
/// navigation stack; the back key goes to the newest dialog that claims it,
/// and otherwise the scene posts "NotifyGameSceneBackKey" for the action bar.
/// When the scene is destroyed it stops taking claims first and then forgets
/// the claiming dialogs, so dialogs that go away during its teardown leave the
/// list alone.
///
/// From its construction to its destruction it opens the overlays the table
/// parts ask for by notification; a request whose object is missing or of
/// another type opens nothing.
class GameScene : public NavigationSceneOf<GameScene> {
public:
    /// The z-orders of the scene's children, lowest first.
    static constexpr int kTableZ = INT_MIN;
    static constexpr int kActionBarZ = INT_MIN + 1;
    static constexpr int kProfileCardZ = INT_MIN + 2;
    static constexpr int kSimpleAlertZ = INT_MIN + 4;
    static constexpr int kShopZ = INT_MIN + 10;
    static constexpr int kLobbyDialogZ = 9;
    static constexpr int kRewardZ = 11;
    static constexpr int kTopmostZ = INT_MAX;

    /// Where the grey look of disabled pictures is kept in the shader cache.
    static constexpr char kGrayShaderKey[] = "kBWShaderGrayProgram";
    /// How long a message box shows when nothing asked for longer.
    static constexpr float kSimpleAlertSeconds = 0.8f;
    /// The backpack is asked for again this long after a purchase.
    static constexpr double kBackpackRefreshDelay = 0.5;

    /// A new table scene, tagged as the table scene.
    static GameScene* scene();
    bool init() override;
    /// Becomes the host's target and the table data's "in the table" flag,
    /// loads the table's sheets and the grey shader, builds the layers on the
    /// first entry and reports the reward action.
    void onEnter() override;
    /// Clears both, and drops the sheets only the table uses (the result words stay loaded).
    void onExit() override;

    /// The host's connection events: "disconnect", "disconnect_logout" and
    /// "reconnect_disconnect" (null counts as the empty text; others do nothing).
    void notifySocketResult(void* text) override;

    GameLayer* getGameLayer() const { return table_.get(); }
    UILayer* getUILayer() const { return actionBar_.get(); }
    PlayerProfileLayer* getProfileLayer() const { return profileCard_.get(); }

protected:
    /// None: the table has no navigation stack.
    engine::Layer* getRootScreen() const override { return nullptr; }
    /// Posts "NotifyGameSceneBackKey".
    void rootBackKey() override;

private:
    void observeOverlays();
    void buildLayers();
    void addOverlay(engine::Node* overlay, int z);

    void showSimpleAlert(engine::RefCounted* object);
    void showLobbyDialog(engine::RefCounted* object);
    void showShop(engine::RefCounted* object);
    void showShopByFilter(engine::RefCounted* object);
    void showBuyShopDone(engine::RefCounted* object);
    void showWinEffect(engine::RefCounted* object);
    void showReward(engine::RefCounted* object);
    void showRewardLater(engine::RefCounted* object);
    void backToLogin();

    engine::RefPtr<GameLayer> table_;
    engine::RefPtr<UILayer> actionBar_;
    engine::RefPtr<PlayerProfileLayer> profileCard_;
    std::vector<engine::ObserverRegistration> overlays_;
};
