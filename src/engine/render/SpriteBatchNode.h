// The sprite batch: a parent for many sprites of one texture, drawn together.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <string>

namespace engine {

/// Holds sprites that all show one texture, so a renderer can draw them in
/// one pass.
///
/// Its texture comes from the texture cache, which keys textures by resolved
/// path: a batch on "game/cards.png" and a sprite of a frame of
/// "game/cards.plist" (whose texture is "game/cards.png") share the texture
/// object, and the batch takes the sprite. A child must be a `Sprite` (or a
/// subclass) of exactly that texture; anything else is refused with one
/// diagnostic line and nothing is added. Children keep the usual (z-order,
/// arrival) order.
///
/// Colour and opacity cascade to the children (a batch of cards fades as
/// one). The capacity is a hint for a renderer's buffers: a batch takes more
/// children than its capacity.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    /// The file's texture through the texture cache; null (with the cache's
    /// one diagnostic line) when it cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = kDefaultCapacity);
    /// Null for a null texture.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);

    SpriteBatchNode();
    bool initWithTexture(Texture2D* texture, std::size_t capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    std::size_t getCapacity() const { return capacity_; }

    using Node::addChild;
    /// Adds `child` only when it is a sprite of the batch's texture.
    void addChild(Node* child, int zOrder, int tag) override;

    /// `file="name"` (the texture's name) and `capacity=N`.
    std::string dumpAttributes() const override;

private:
    RefPtr<Texture2D> texture_;
    std::size_t capacity_ = kDefaultCapacity;
};

} // namespace engine
