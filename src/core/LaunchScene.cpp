/*
 * Shows the splash with its two logo animations and hands over to the login scene. Building the
 * scene loads its sprite sheet and queues the animations; entering it starts two one-shot timers,
 * the first for music and effect preloading, the second for the change of scene. Leaving it stops
 * the music. The animations end at 1.8 s, so the 2.6 s login timer leaves the logo at rest for a
 * moment.
 */
#include "core/LaunchScene.h"

#include "bridge/NativeInterface.h"
#include "core/BuildSettings.h"
#include "core/MusicUtility.h"
#include "core/SceneTags.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Analytics.h"
#include "login/LoginScene.h"

using engine::AnalyticsParams;
using engine::Color4B;
using engine::DelayTime;
using engine::Director;
using engine::LayerColor;
using engine::MoveBy;
using engine::Point;
using engine::RemoveSelf;
using engine::RepeatForever;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Show;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;

namespace {

// The two logo animations start together, 0.6 s after the splash appears,
// and each phase lasts 0.6 s.
constexpr double kAnimationStart = 0.6;
constexpr double kPhase = 0.6;

} // namespace

LaunchScene* LaunchScene::scene()
{
    auto* scene = engine::makeAutoreleased<LaunchScene>();
    return scene->init() ? scene : nullptr;
}

bool LaunchScene::init()
{
    if (!Scene::init()) return false;
    setTag(scene_tag::kLaunch);
    // Must come before addLogo and addGlow, which look their sprites up by frame name.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("entrance/entrance.plist",
                                                             "entrance/entrance.png");

    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Point origin = director->getVisibleOrigin();
    LayerColor* background = LayerColor::create(Color4B{241, 241, 241, 255}, visible.width, visible.height);
    // The visible area need not start at (0, 0), so the background is moved to its origin to cover
    // it.
    background->setPosition(origin);
    addChild(background);

    const Size win = director->getWinSize();
    const Point centre{win.width / 2, win.height / 2};
    addLogo(centre);
    addGlow(centre);
    return true;
}

// Grows the logo to 1.2 between 0.6 and 1.2 s and brings it back to 1.0 by 1.8 s. Without its
// frame the splash simply runs without a logo.
void LaunchScene::addLogo(Point centre)
{
    Sprite* logo = Sprite::createWithSpriteFrameName("entrance.png");
    if (!logo) return;
    logo->setPosition(centre);
    addChild(logo);
    logo->runAction(Sequence::create(DelayTime::create(kAnimationStart), ScaleTo::create(kPhase, 1.2),
                                     ScaleTo::create(kPhase, 1.0)));
}

// Three actions run side by side on the glow: one for its size and lifetime, one for its drift,
// one for its spin.
void LaunchScene::addGlow(Point centre)
{
    Sprite* glow = Sprite::createWithSpriteFrameName("logo_bg_effect.png");
    if (!glow) return;
    glow->setPosition(centre.x - 85, centre.y + 13);
    glow->setScale(0.2);
    glow->setVisible(false);
    addChild(glow);
    // Hidden until 0.6 s, the glow swells from 0.2 to 2.0 by 1.2 s, shrinks back by 1.8 s and then
    // removes itself.
    glow->runAction(Sequence::create(DelayTime::create(kAnimationStart), Show::create(),
                                     ScaleTo::create(kPhase, 2.0), ScaleTo::create(kPhase, 0.2),
                                     RemoveSelf::create()));
    // Starts with the same delay and phases as the scaling, so the glow is furthest out when it is
    // largest. The two moves cancel out; changing one means changing the other.
    glow->runAction(Sequence::create(DelayTime::create(kAnimationStart),
                                     MoveBy::create(kPhase, Point{-17, 9}),
                                     MoveBy::create(kPhase, Point{17, -9})));
    // Has no end of its own and relies on the RemoveSelf above. It starts at once, so the glow has
    // already turned 40 degrees (100 * 0.6 / 1.5) when it appears.
    glow->runAction(RepeatForever::create(RotateBy::create(1.5, 100)));
}

void LaunchScene::onEnter()
{
    Scene::onEnter();
    std::string version;
    NativeInterface::getDeviceVersion(version);
    engine::getAnalytics().logEvent("anversion", AnalyticsParams{{"version", version}});
    scheduleOnce(
        "delayPlayMusic", [this](double) { delayPlayMusic(); }, kMusicDelay);
    scheduleOnce(
        "switchToLoginScene", [this](double) { switchToLoginScene(); }, kLoginDelay);
}

void LaunchScene::onExit()
{
    // With play false this stops the track and also forgets its name, so a later request for the
    // same track starts it instead of being taken as already playing.
    MusicUtility::playBackgroundMusic(kMusic, false, false);
    Scene::onExit();
}

// The preload first stops all sound effects but leaves background music alone, so the track
// started just before it keeps playing.
void LaunchScene::delayPlayMusic()
{
    MusicUtility::playBackgroundMusic(kMusic, true, true);
    MusicUtility::preloadAllMusic();
}

// The shared sheets are loaded before the login scene is built, so their frames are in the cache
// by then. If that scene cannot be built, the splash stays the running scene, and as the timer
// fires once there is no second try.
void LaunchScene::switchToLoginScene()
{
    engine::getAnalytics().startSession(build_settings::kAnalyticsApiKey);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("common/common.plist", "common/common.png");
    frames->addSpriteFramesWithFile("common/common_word.plist", "common/common_word.png");
    if (LoginScene* login = LoginScene::scene()) Director::getInstance()->replaceScene(login);
}
