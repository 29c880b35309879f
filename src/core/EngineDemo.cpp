/*
 * Builds a scene with a background and a sliding card, drives the director's main loop by hand for
 * a fixed number of frames, and returns the resulting node tree as text. Time is simulated, so the
 * run does not depend on the clock.
 */
#include "core/EngineDemo.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"

#include <cmath>

namespace core {

std::string runEngineDemo(double seconds)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(0x1000000);
    const engine::Size visible = director->getVisibleSize();
    const engine::Point origin = director->getVisibleOrigin();

    engine::LayerColor* background = engine::LayerColor::create({241, 241, 241, 255}, visible.width, visible.height);
    background->setPosition(origin);
    scene->addChild(background, 0, 1);

    engine::LayerColor* card = engine::LayerColor::create({200, 30, 30, 255}, 40, 56);
    card->setPosition(origin.x + 20, origin.y + visible.height / 2);
    scene->addChild(card, 1, 2);
    double travelled = 0;
    // Scaling by dt keeps the speed at 60 units a second whatever the step: a dt of 0.1 moves the
    // card 6 units.
    card->schedule("slide", [card, &travelled](double dt) {
        travelled += 60 * dt;
        card->setPositionX(card->getPositionX() + 60 * dt);
    }, 0.1);

    director->runWithScene(scene);
    // Rounded to the nearest frame: 0.99 s gives 59.4 and so 59 frames. Zero or a negative time
    // runs none, and the dump is still taken.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) director->mainLoop(1.0 / 60);
    std::string dump = engine::dumpNodeTree(director->getRunningScene());
    // The callback holds a reference to a local of this function and the scene is still the
    // director's, so the timer must go before the return.
    card->unschedule("slide");
    return dump;
}

} // namespace core
