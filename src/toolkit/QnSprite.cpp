// The overlay picture on a sprite: creation and the tint rule.
#include "toolkit/QnSprite.h"

#include "toolkit/OverlayPicture.h"

#include "engine/render/SpriteFrameCache.h"

using engine::Color3B;
using engine::Node;
using engine::Sprite;

// Builds a picture sprite with at most one overlay child and passes later tints on to the
// children. The public factories all end in make, which creates the picture first and then offers
// it the overlay. overlay_ is set only when attach accepts the node, so a non-null overlay_ means
// that the overlay belongs to this sprite.
QnSprite* QnSprite::make(const std::string& frame, Node* overlay, float dx, float dy)
{
    engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    auto* sprite = new QnSprite();
    if (!sprite->initWithSpriteFrame(picture)) {
        // autorelease has not run yet, so the reference from new is dropped by hand here.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    if (overlay_picture::attach(sprite, overlay, dx, dy)) sprite->overlay_ = overlay;
    return sprite;
}

QnSprite* QnSprite::createWithSpriteFrameName(const std::string& frame, const char* overlayFrame, float dx,
                                              float dy)
{
    return createWithSpriteFrameName(frame, overlayFrame, dx, dy, engine::colors::white, 255);
}

QnSprite* QnSprite::createWithSpriteFrameName(const std::string& frame, const char* overlayFrame, float dx,
                                              float dy, Color3B color, std::uint8_t opacity)
{
    Sprite* overlay = overlay_picture::spriteOfFrame(overlayFrame);
    // An overlay that could not be made stays null, and make still returns the plain picture.
    if (overlay) {
        overlay->setColor(color);
        overlay->setOpacity(opacity);
    }
    return make(frame, overlay, dx, dy);
}

QnSprite* QnSprite::createWithSpriteFrameNameNode(const std::string& frame, Node* node, float dx, float dy)
{
    return make(frame, node, dx, dy);
}

QnSprite* QnSprite::createWithSpriteFrameNameNode(const std::string& frame, Node* node, float dx, float dy,
                                                  Color3B color, std::uint8_t opacity)
{
    QnSprite* sprite = make(frame, node, dx, dy);
    // The node is tinted only once attached, so a refused one, for example the child of another
    // parent, keeps its look.
    if (sprite && sprite->overlay_) {
        node->setColor(color);
        node->setOpacity(opacity);
    }
    return sprite;
}

void QnSprite::setColor(Color3B color)
{
    Sprite::setColor(color);
    if (!haveCustomColor_) overlay_picture::tintChildren(this, color);
}

void QnSprite::setOpacity(std::uint8_t opacity)
{
    Sprite::setOpacity(opacity);
    if (!haveCustomColor_) overlay_picture::fadeChildren(this, opacity);
}
