/*
 * Points three services at this scene on entry and detaches them on exit, through one helper that
 * does nothing without a registry.
 */
#include "core/TargetScene.h"

#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"

void TargetScene::onEnter()
{
    engine::Scene::onEnter();
    setAsTarget(this);
}

void TargetScene::onExit()
{
    setAsTarget(nullptr);
    engine::Scene::onExit();
}

TargetScene::~TargetScene()
{
    // A scene destroyed without exiting (never ran) must not stay a target.
    if (!GameGlobal::dataModal) return;
    // Asks who the target is first: if another scene has entered since, its registration must
    // survive this one's destruction.
    if (GameGlobal::dataModal->getHost()->getTarget() == this) setAsTarget(nullptr);
}

void TargetScene::setAsTarget(TargetNotifier* target)
{
    DataModal* registry = GameGlobal::dataModal;
    if (!registry) return;
    registry->getHost()->setTarget(target);
    registry->dataProcess()->setTarget(target);
    registry->profileData()->setTarget(target);
}
