/*
 * Finds the running scene's navigation interface with a cross-cast, as LayerPushScene is a mixin
 * and not itself a Scene.
 */
#include "core/LayerPushScene.h"

#include "engine/director/Director.h"
#include "engine/node/Scene.h"

LayerPushScene* LayerPushScene::getRunning()
{
    // Asking must not create a director as a side effect.
    engine::Director* director = engine::Director::getInstanceIfExists();
    if (!director) return nullptr;
    return dynamic_cast<LayerPushScene*>(director->getRunningScene());
}
