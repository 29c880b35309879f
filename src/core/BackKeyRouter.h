// Who hears the back key in a scene: the newest dialog that claims it, or the scene.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/InputRegistration.h"
#include "engine/node/Layer.h"

#include <vector>

/// The back-key state every scene keeps, and the scene's own keypad
/// registration.
///
/// Dialogs claim the back key when they appear and release it when they go
/// away; the list keeps them oldest first, duplicates allowed, and retains
/// them while they are listed. Of the listed layers only the last is
/// keypad-enabled, so only the newest dialog hears the key; while any layer is
/// listed the scene itself ignores it (`isSceneBack()` is false).
///
/// The scene registers itself with the keypad dispatcher when it enters and
/// unregisters when it exits (`enter` / `exit`). When its teardown starts the
/// scene calls `stopAccepting()`: dialogs removed from then on leave the list
/// alone.
class BackKeyRouter {
public:
    /// `scene` is the delegate registered for the scene's own keys (not retained).
    explicit BackKeyRouter(engine::KeypadDelegate* scene) : keypad_(scene) {}
    BackKeyRouter(const BackKeyRouter&) = delete;
    BackKeyRouter& operator=(const BackKeyRouter&) = delete;

    /// Appends (`add`) or removes the first occurrence of `layer`, then hands
    /// the key to the last listed layer, or back to the scene when none is
    /// left. Removing a layer that is not listed changes nothing; while not
    /// accepting nothing changes at all. A null layer is ignored.
    void addBackKeyEnableLayer(engine::Layer* layer, bool add);

    /// True exactly when no layer claims the back key.
    bool isSceneBack() const { return sceneBack_; }
    bool isAccepting() const { return accepting_; }
    /// From now on `addBackKeyEnableLayer` does nothing.
    void stopAccepting() { accepting_ = false; }
    /// Forgets every listed layer (without touching their keypad state).
    void clear();
    /// The listed layers, oldest first.
    std::vector<engine::Layer*> getLayers() const;

    /// The scene's keypad flag: registered with the dispatcher while set and
    /// the scene runs. A value equal to the current one changes nothing.
    void setKeypadEnabled(bool enabled) { keypad_.setEnabled(enabled); }
    bool isKeypadEnabled() const { return keypad_.isEnabled(); }
    /// The scene entered: enables its keypad.
    void enter();
    /// The scene exits: unregisters it.
    void exit();

private:
    std::vector<engine::RefPtr<engine::Layer>> layers_;
    bool accepting_ = true;
    bool sceneBack_ = true;
    engine::KeypadRegistration keypad_;
};
