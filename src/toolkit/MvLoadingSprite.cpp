// The spinner: a stepped rotation run forever.
#include "toolkit/MvLoadingSprite.h"

#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"

// Makes a tinted sprite from a cached frame and turns it in steps; start and stop switch the
// rotation and the visibility together.
MvLoadingSprite* MvLoadingSprite::create()
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(kFrame);
    auto* sprite = new MvLoadingSprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    sprite->setColor(kTint);
    return sprite;
}

void MvLoadingSprite::start()
{
    // Without this, a second start would stack another rotation and turn the sprite 60 degrees per
    // step.
    stopAllActions();
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateBy::create(0, kStepDegrees), engine::DelayTime::create(kStepSeconds))));
    setVisible(true);
}

void MvLoadingSprite::stop()
{
    stopAllActions();
    setVisible(false);
}
