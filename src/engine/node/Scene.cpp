/*
 * Builds a scene whose content size is the director's window size, read once in init and not
 * followed afterwards.
 */
#include "engine/node/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = makeAutoreleased<Scene>();
    return scene->init() ? scene : nullptr;
}

bool Scene::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point{0.5, 0.5});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
