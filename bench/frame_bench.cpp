// The cost of one frame with a thousand nodes, each running an endless sequence of three actions.
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_FrameWithAnimatedNodes(benchmark::State& state)
{
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(std::make_unique<engine::View>(engine::Size{1024, 768}));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kFrame); // the scene takes over at the end of this frame

    const auto nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(i % 32 * 30.0, i / 32 * 20.0);
        scene->addChild(node);
        // Lengths that do not divide the frame, so cycles end mid-frame.
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.35, {10, 0}),
                                     engine::ScaleTo::create(0.25, 1.5), engine::FadeTo::create(0.4, 80))));
    }
    director->mainLoop(kFrame);

    for (auto _ : state)
        director->mainLoop(kFrame);
    state.SetItemsProcessed(state.iterations() * nodes);

    engine::Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
}

BENCHMARK(BM_FrameWithAnimatedNodes)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
