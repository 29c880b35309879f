/*
 * Ties a scene's lifetime and input to its navigation stack and back-key router. Entering builds
 * the root container before the base class and the router enter; exiting runs the router first,
 * then the base class.
 */
#include "core/NavigationScene.h"

NavigationScene::NavigationScene(NavigationScene*& currentSlot) : currentSlot_(currentSlot)
{
    currentSlot_ = this;
}

NavigationScene::~NavigationScene()
{
    backKeys_.stopAccepting();
    backKeys_.clear();
    if (currentSlot_ == this) currentSlot_ = nullptr;
}

void NavigationScene::onEnter()
{
    // Entering again is harmless, because `createRoot` ignores a stack that already has its root.
    if (engine::Layer* root = getRootScreen()) stack_.createRoot(root);
    TargetScene::onEnter();
    backKeys_.enter();
}

void NavigationScene::onExit()
{
    backKeys_.exit();
    TargetScene::onExit();
}

void NavigationScene::addBackKeyEnableLayer(engine::Layer* layer, bool add)
{
    backKeys_.addBackKeyEnableLayer(layer, add);
}

void NavigationScene::pushToLayerByFlag(PushLayer code, bool force, bool animated)
{
    if (!getRootScreen()) return;
    stack_.pushByCode(code, force, animated, [this](PushLayer screen) { return createScreen(screen); });
}

void NavigationScene::pushToLayerByLayer(engine::Layer* layer, bool force, bool animated)
{
    if (!getRootScreen()) return;
    stack_.pushLayer(layer, force, animated);
}

void NavigationScene::keyBackClicked()
{
    if (!getRootScreen()) {
        // Without a stack there is no `routeBackKey` to check for a claiming dialog, so the check
        // is made here.
        if (backKeys_.isSceneBack()) rootBackKey();
        return;
    }
    stack_.routeBackKey(backKeys_.isSceneBack(), *this, [this] { rootBackKey(); });
}
