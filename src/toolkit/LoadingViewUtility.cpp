// The loading overlay's entry points: at most one overlay, a child of the running scene.
#include "toolkit/LoadingViewUtility.h"

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "login/LoginLayer.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <functional>

namespace {

constexpr const char* kLobbyBackground = "background/lobby_bg.jpg";

engine::Scene* runningScene()
{
    engine::Director* director = engine::Director::getInstanceIfExists();
    return director ? director->getRunningScene() : nullptr;
}

/// The overlay on the running scene, or null.
MvAdLoadingLayer* currentOverlay()
{
    engine::Scene* scene = runningScene();
    return scene ? dynamic_cast<MvAdLoadingLayer*>(scene->getChildByTag(MvAdLoadingLayer::kTag)) : nullptr;
}

/// The overlay that is up, whatever its look; otherwise a new one from
/// `make`, added to the running scene and shown. Null when there is no
/// running scene, the tag is taken by another node or the overlay cannot be
/// made.
MvAdLoadingLayer* putUp(const std::function<MvAdLoadingLayer*()>& make)
{
    engine::Scene* scene = runningScene();
    if (!scene) return nullptr;
    if (engine::Node* existing = scene->getChildByTag(MvAdLoadingLayer::kTag)) {
        return dynamic_cast<MvAdLoadingLayer*>(existing);
    }
    MvAdLoadingLayer* overlay = make();
    if (!overlay) return nullptr;
    scene->addChild(overlay, MvAdLoadingLayer::kZOrder, MvAdLoadingLayer::kTag);
    overlay->show();
    return overlay;
}

} // namespace

void LoadingViewUtility::addLoadingView(bool needTimeOut)
{
    addLoadingViewByString(LocalizedStringFromTable("讀取中...", "gameString"), needTimeOut);
}

void LoadingViewUtility::addLoadingViewByString(const char* text, bool needTimeOut)
{
    if (MvAdLoadingLayer* overlay = putUp([] { return MvAdLoadingLayer::create(); })) {
        overlay->setString(text);
        overlay->setNeedTimeOut(needTimeOut);
    }
}

void LoadingViewUtility::addBigLoadingView(bool needTimeOut, bool fadeIn)
{
    MvAdLoadingLayer* overlay = putUp([fadeIn] {
        return MvAdLoadingLayer::createWithBigLoadingAndAvatorPosition(
            fadeIn, LoginLayer::getAvatarPosition(), engine::colors::white, kLobbyBackground);
    });
    if (overlay) overlay->setNeedTimeOut(needTimeOut);
}

void LoadingViewUtility::addEmptyLoadingView(bool needTimeOut)
{
    if (MvAdLoadingLayer* overlay = putUp([] { return MvAdLoadingLayer::createEmptyLoading(); })) {
        overlay->setNeedTimeOut(needTimeOut);
    }
}

void LoadingViewUtility::removeLoadingView()
{
    if (MvAdLoadingLayer* overlay = currentOverlay()) overlay->dismiss();
}
