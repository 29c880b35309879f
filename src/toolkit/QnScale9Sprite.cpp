// The overlay picture on a nine-slice sprite: creation and the tint rule.
#include "toolkit/QnScale9Sprite.h"

#include "toolkit/OverlayPicture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Sprite;

namespace {

// Builds a nine-slice picture with an optional overlay and passes later tints on to its children.
// The public creators all go through make(), which sizes the picture, attaches the overlay and
// remembers it only if it was attached. After that, setColor() and setOpacity() change the picture
// first and then, depending on the custom-colour flag, its children.
Sprite* nineSliceOverlaySprite(const char* frame)
{
    if (!frame || !*frame) return nullptr;
    return Sprite::createWithSpriteFrameName(frame);
}

} // namespace

QnScale9Sprite::QnScale9Sprite()
{
    // With the engine's cascade left on, a child would get the tint twice: once from the cascade
    // and once from the setters below.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
}

QnScale9Sprite* QnScale9Sprite::make(const std::string& frame, Node* overlay, float dx, float dy, Size size)
{
    engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    auto* sprite = new QnScale9Sprite();
    if (!sprite->initWithSpriteFrame(picture, engine::Rect{})) {
        // Nothing has been attached yet, so on this path the overlay passed in is left unchanged.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    // The size must be set before attaching, since the overlay is centred on the content size.
    // With 100 x 40 and an offset of (10, 0) it lands at (60, 20).
    sprite->setPreferredSize(size);
    // A refused overlay leaves `overlay_` null, which createWithSpriteFrameNameNode() relies on.
    if (overlay_picture::attach(sprite, overlay, dx, dy)) sprite->overlay_ = overlay;
    return sprite;
}

QnScale9Sprite* QnScale9Sprite::createWithSpriteFrameName(const std::string& frame, const char* overlayFrame,
                                                          float dx, float dy, Size size)
{
    return createWithSpriteFrameName(frame, overlayFrame, dx, dy, engine::colors::white, 255, size);
}

QnScale9Sprite* QnScale9Sprite::createWithSpriteFrameName(const std::string& frame, const char* overlayFrame,
                                                          float dx, float dy, Color3B color,
                                                          std::uint8_t opacity, Size size)
{
    Sprite* overlay = nineSliceOverlaySprite(overlayFrame);
    if (overlay) {
        // The colour given here does not set the custom-colour flag. Unless the caller sets it,
        // the next setColor() on the picture replaces the overlay's colour.
        overlay->setColor(color);
        overlay->setOpacity(opacity);
    }
    return make(frame, overlay, dx, dy, size);
}

QnScale9Sprite* QnScale9Sprite::createWithSpriteFrameNameNode(const std::string& frame, Node* node, float dx,
                                                              float dy, Size size)
{
    return make(frame, node, dx, dy, size);
}

QnScale9Sprite* QnScale9Sprite::createWithSpriteFrameNameNode(const std::string& frame, Node* node, float dx,
                                                              float dy, Color3B color, std::uint8_t opacity,
                                                              Size size)
{
    QnScale9Sprite* sprite = make(frame, node, dx, dy, size);
    // Testing `overlay_` and not `node` covers a null node and also leaves a node that belongs to
    // another parent with its own colour and opacity.
    if (sprite && sprite->overlay_) {
        node->setColor(color);
        node->setOpacity(opacity);
    }
    return sprite;
}

void QnScale9Sprite::setColor(Color3B color)
{
    Scale9Sprite::setColor(color);
    // The tint is handed over only at this moment: children added later, or a flag cleared later,
    // have no effect until the next call.
    if (!haveCustomColor_) overlay_picture::tintChildren(this, color);
}

void QnScale9Sprite::setOpacity(std::uint8_t opacity)
{
    Scale9Sprite::setOpacity(opacity);
    // The same flag guards opacity, so an overlay with a custom colour also keeps its own opacity
    // when the picture fades.
    if (!haveCustomColor_) overlay_picture::fadeChildren(this, opacity);
}
