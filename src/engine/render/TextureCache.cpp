// The texture cache: loads on first request, keyed by resolved path.
#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

#include <filesystem>

namespace engine {
namespace {

// Keeps one shared texture per key, so repeated requests for the same file decode it once. File
// requests pass through keyForPath(), which makes different spellings meet in one map entry, while
// decoded images go in under the caller's key untouched. Lookups and removals by key share find(),
// which tries both readings. Failed loads return before the map is changed. The instance is made
// on first use and can be made anew after destroyInstance().
TextureCache* instance = nullptr;

} // namespace

TextureCache* TextureCache::getInstance()
{
    if (!instance) instance = new TextureCache();
    return instance;
}

void TextureCache::destroyInstance()
{
    delete instance;
    instance = nullptr;
}

std::string TextureCache::keyForPath(const std::string& path)
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (!FileUtils::isAbsolutePath(full) || full.find('\0') != std::string::npos) return full;
    // Normalising works on the text alone and does not follow links: "/a/./b/../c.png" becomes
    // "/a/c.png".
    return std::filesystem::path(full).lexically_normal().string();
}

std::map<std::string, RefPtr<Texture2D>>::const_iterator TextureCache::find(const std::string& key) const
{
    auto found = textures_.find(key);
    // The exact key goes first so that keys of decoded images are found without being resolved as
    // file names.
    if (found == textures_.end()) found = textures_.find(keyForPath(key));
    return found;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    const std::string key = keyForPath(path);
    if (auto found = textures_.find(key); found != textures_.end()) return found->second.get();

    // The image is only needed while the texture is made; it goes with the
    // next drain, or at once when it fails.
    Image* image = Image::createWithImageFile(key);
    if (!image) return nullptr;
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
    // The file is known by its key, but the texture's name stays the path as the first caller
    // spelled it.
    if (!texture->initWithImageFile(image, key, path)) return nullptr;
    Texture2D* result = texture.get();
    textures_.emplace(key, std::move(texture));
    return result;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key)
{
    if (auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
    if (!texture->initWithImage(image, key)) return nullptr;
    Texture2D* result = texture.get();
    textures_.emplace(key, std::move(texture));
    return result;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    const auto found = find(key);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    const auto found = find(key);
    if (found != textures_.end()) textures_.erase(found);
}

void TextureCache::removeTexture(const Texture2D* texture)
{
    // Compares by identity and looks through the whole map, since the texture does not tell which
    // key it is under.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures()
{
    // A count of 1 is the map's own reference, so nothing else is holding the texture.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->refCount() == 1; });
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

std::vector<Texture2D*> TextureCache::getAllTextures() const
{
    // The pointers are borrowed: they carry no reference, so removing an entry can leave one
    // dangling.
    std::vector<Texture2D*> all;
    all.reserve(textures_.size());
    for (const auto& entry : textures_)
        all.push_back(entry.second.get());
    return all;
}

} // namespace engine
