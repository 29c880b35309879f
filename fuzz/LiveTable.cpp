/*
 * Runs a real table scene for one input. Opening it fills in the user's profile, shows the scene
 * and plays a frame, after which the table layer must be the table data's target or the process
 * aborts. Messages then go in through the table data, and time passes only by playing frames.
 */
#include "LiveTable.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "table/GameLayer.h"
#include "table/GameScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace fuzz {
namespace {

constexpr double kFrame = 1.0 / 60;

engine::Director& director()
{
    return *engine::Director::getInstance();
}

void showScene(engine::Scene* scene)
{
    // The empty scene a closed table leaves is still running, so later tables replace it.
    if (director().getRunningScene()) {
        director().replaceScene(scene);
    } else {
        director().runWithScene(scene);
    }
}

} // namespace

LiveTable::LiveTable(const char* account, std::function<void()> frameEnded)
    : frameEnded_(std::move(frameEnded))
{
    ProfileParam* profile = GameGlobal::dataModal->profileData()->getProfileParam();
    profile->setAccount(account);
    profile->setCMoney(250000);

    scene_ = GameScene::scene();
    if (!scene_) {
        std::fputs("the table scene cannot be created\n", stderr);
        std::abort();
    }
    showScene(scene_.get());
    playFrame();
    layer_ = GameLayer::gameLayer();
    if (!layer_ || data().getTarget() != layer_) {
        std::fputs("the table scene did not open its table layer\n", stderr);
        std::abort();
    }
}

LiveTable::~LiveTable()
{
    showScene(engine::Scene::create());
    playFrame();
}

GameLayer* LiveTable::layer() const
{
    // The plain pointer does not keep the layer alive, so it is compared here without being
    // dereferenced.
    const bool live =
        layer_ && GameLayer::gameLayer() == layer_ && director().getRunningScene() == scene_.get();
    return live ? layer_ : nullptr;
}

GameData& LiveTable::data() const
{
    return *GameGlobal::dataModal->gameData();
}

void LiveTable::deliver(int key, const std::string& text) const
{
    data().processKeyValue(static_cast<SocketKey>(key), text.c_str());
}

void LiveTable::playFrames(double seconds) const
{
    // Rounds up, so 0.04 s (2.4 frames) plays 3; the small slack keeps rounding noise from adding
    // a frame to a whole count. Zero or less plays none.
    const auto frames = static_cast<long>(std::ceil(seconds / kFrame - 1e-6));
    for (long i = 0; i < frames; ++i)
        playFrame();
}

void LiveTable::playFrame() const
{
    director().mainLoop(kFrame);
    if (frameEnded_) frameEnded_();
}

} // namespace fuzz
