// What the login, lobby and table scenes share: host results, the back key
// and its claiming dialogs, the navigation stack and the current instance.
#pragma once

#include "core/BackKeyRouter.h"
#include "core/LayerPushScene.h"
#include "core/NavigationStack.h"
#include "core/ScreenFactory.h"
#include "core/TargetScene.h"
#include "engine/input/Touch.h"

/// A scene that is the host's results target while it runs (`TargetScene`),
/// hears the back key unless a dialog claims it (`BackKeyRouter`) and, when
/// it has a root screen, shows its screens on a navigation stack whose root
/// is made when the scene enters.
///
/// The back key, when no dialog claims it: with a stack, on the root alone
/// `rootBackKey()`, above it the top screen closes (ignored while a slide
/// runs); without a stack `rootBackKey()` always. A scene without a root
/// screen takes no pushes.
///
/// When the scene is destroyed it first stops taking back-key claims and
/// forgets the claiming dialogs, so dialogs that go away during its teardown
/// leave the list alone.
class NavigationScene : public TargetScene, public LayerPushScene, public engine::KeypadDelegate {
public:
    ~NavigationScene() override;
    void onEnter() override;
    void onExit() override;

    // Navigation
    void addBackKeyEnableLayer(engine::Layer* layer, bool add) override;
    void pushToLayerByFlag(PushLayer code, bool force, bool animated) override;
    void pushToLayerByLayer(engine::Layer* layer, bool force, bool animated) override;
    /// The screens this scene opens per code.
    ScreenFactory& getScreenFactory() { return screens_; }
    const NavigationStack& getNavigationStack() const { return stack_; }
    const BackKeyRouter& getBackKeyRouter() const { return backKeys_; }

    // Keys
    /// Registers or unregisters the scene with the keypad dispatcher (while running).
    void setKeypadEnabled(bool enabled) { backKeys_.setKeypadEnabled(enabled); }
    bool isKeypadEnabled() const { return backKeys_.isKeypadEnabled(); }
    void keyBackClicked() final;
    void keyMenuClicked() override {}

protected:
    /// `currentSlot` is the class's slot of the scene constructed last and not
    /// yet destroyed: this scene takes it now and gives it up when destroyed,
    /// unless a newer scene of the class took it meanwhile.
    explicit NavigationScene(NavigationScene*& currentSlot);

    /// The bottom screen of the navigation stack, or null for a scene without one.
    virtual engine::Layer* getRootScreen() const = 0;
    /// The back key, unclaimed, on the root screen (or in a scene without a stack).
    virtual void rootBackKey() = 0;
    /// The screen for a code that is not a pop: the screen factory's by default.
    virtual engine::Layer* createScreen(PushLayer code) { return screens_.createScreen(code); }

private:
    NavigationScene*& currentSlot_;
    NavigationStack stack_{this};
    BackKeyRouter backKeys_{this};
    ScreenFactory screens_;
};

/// A `NavigationScene` of the class `Derived`, with that class's current instance.
template <class Derived> class NavigationSceneOf : public NavigationScene {
public:
    /// The scene of this class constructed last and not yet destroyed, or null.
    static Derived* getCurrent() { return static_cast<Derived*>(current_); }
    /// `addBackKeyEnableLayer` of the current scene of this class; nothing when there is none.
    static void addLobbyBackKeyEnableLayer(engine::Layer* layer, bool add)
    {
        if (current_) current_->addBackKeyEnableLayer(layer, add);
    }

protected:
    NavigationSceneOf() : NavigationScene(current_) {}

private:
    static inline NavigationScene* current_ = nullptr;
};
