// The colour-taking sprite batch: what differs from the engine's node is the non-cascading case.
#include "toolkit/QnSpriteBatchNode.h"

#include "engine/render/TextureCache.h"

QnSpriteBatchNode* QnSpriteBatchNode::create(const std::string& file, std::size_t capacity)
{
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    auto* batch = new QnSpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

QnSpriteBatchNode::QnSpriteBatchNode()
{
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(false);
}

void QnSpriteBatchNode::setOpacity(std::uint8_t opacity)
{
    // The engine's node takes the parent's value in both cases; without the
    // cascade the batch shows its own opacity, whatever the parent shows.
    SpriteBatchNode::setOpacity(opacity);
    if (!isCascadeOpacityEnabled()) SpriteBatchNode::updateDisplayedOpacity(255);
}

void QnSpriteBatchNode::setColor(engine::Color3B color)
{
    SpriteBatchNode::setColor(color);
    if (!isCascadeColorEnabled()) SpriteBatchNode::updateDisplayedColor(engine::colors::white);
}
