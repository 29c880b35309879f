#include "core/ModalDialogLayer.h"

#include "core/LayerPushScene.h"
#include "engine/actions/Actions.h"

void ModalDialogLayer::onEnter()
{
    engine::LayerColor::onEnter();
    if (closing_) return;
    if (!scaledIn_ && body_) {
        scaledIn_ = true;
        body_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kScaleInSeconds, 1)));
    }
    if (backKeyClaimed_) return;
    // A scene that routes the back key hands it to its newest dialog; elsewhere the dialog listens itself.
    if (LayerPushScene* scene = LayerPushScene::getRunning()) {
        backKeyClaimed_ = true;
        scene->addBackKeyEnableLayer(this, true);
    } else {
        setKeypadEnabled(true);
    }
}

void ModalDialogLayer::onExit()
{
    releaseBackKey();
    engine::LayerColor::onExit();
}

bool ModalDialogLayer::ccTouchBegan(engine::Touch* /*touch*/)
{
    // Every touch the dialog's parts leave stays with it, also while it closes.
    return isVisibleInHierarchy();
}

bool ModalDialogLayer::beginClose()
{
    if (closing_) return false;
    closing_ = true;
    releaseBackKey();
    if (body_) {
        body_->stopAllActions();
        body_->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kCloseSeconds, 0)));
    }
    stopAllActions();
    runAction(
        engine::Sequence::create(engine::FadeTo::create(kCloseSeconds, 0), engine::RemoveSelf::create()));
    return true;
}

void ModalDialogLayer::releaseBackKey()
{
    setKeypadEnabled(false);
    if (!backKeyClaimed_) return;
    backKeyClaimed_ = false;
    if (LayerPushScene* scene = LayerPushScene::getRunning()) scene->addBackKeyEnableLayer(this, false);
}
