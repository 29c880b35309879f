// The sprite batch: the texture check on every child.
#include "engine/render/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DumpText.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Accepts as children only sprites that show the very texture object the batch holds. Both
// factories end in initWithTexture, create after fetching the texture from the cache, so a batch
// they return has a texture; addChild relies on it both to compare against and to name in its
// diagnostic. Colour and opacity cascading are switched on here, before a child can arrive.
SpriteBatchNode::SpriteBatchNode()
{
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity)
{
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        // A null texture makes the init fail; the new node is then released at once and does not
        // reach the autorelease below.
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity)
{
    if (!texture) return false;
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    if (!child) return;
    const auto* sprite = dynamic_cast<const Sprite*>(child);
    // Compares texture objects, not names, so two separate textures of one name do not match.
    if (!sprite || sprite->getTexture() != texture_.get()) {
        const std::string what = !sprite ? "a " + nodeClassName(*child) + " is not a sprite"
                                 : sprite->getTexture()
                                     ? "a sprite of '" + printableName(sprite->getTexture()->getName()) + "'"
                                     : std::string("a sprite without a texture");
        logDiagnostic("SpriteBatchNode: '" + printableName(texture_->getName()) + "' refuses " + what);
        return;
    }
    Node::addChild(child, zOrder, tag);
}

std::string SpriteBatchNode::dumpAttributes() const
{
    return "file=" + dumpQuoted(texture_ ? texture_->getName() : std::string()) +
           " capacity=" + std::to_string(capacity_);
}

} // namespace engine
