// The texture cache: one texture per resolved file path or key.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Image;

/// Shares textures. A file's texture is keyed by the file's resolved full
/// path, so every spelling that resolves to the same file (a sheet's texture
/// named relative to its plist, a batch node's texture named from the asset
/// root) gets the same texture object.
///
/// The cache holds one reference to each texture. Removing a texture from the
/// cache only drops that reference: a sprite that holds the texture keeps it.
/// A failed load is not remembered, so a file that appears later (a download)
/// loads on the next request.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    /// The texture of the file `path` resolves to, decoded on first request;
    /// null (with one diagnostic line) when the file is missing or does not
    /// decode. The cache owns the texture; retain it to keep it.
    Texture2D* addImage(const std::string& path);
    /// A texture for a decoded image under `key` (used exactly as given); the
    /// texture already under the key when there is one. Null for a null or
    /// empty image.
    Texture2D* addImage(const Image* image, const std::string& key);
    /// The cached texture under the key: an exact key first, then the key read
    /// as a file name and resolved like addImage. Null when none; never loads.
    Texture2D* textureForKey(const std::string& key) const;

    /// Drops the cache's reference to the texture under the key.
    void removeTextureForKey(const std::string& key);
    void removeTexture(const Texture2D* texture);
    /// Drops the textures that nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    /// Every texture held, in key order (the renderer uploads them all in a new context).
    std::vector<Texture2D*> getAllTextures() const;

private:
    TextureCache() = default;
    /// The map key for a file name: its resolved full path, made normal.
    static std::string keyForPath(const std::string& path);
    std::map<std::string, RefPtr<Texture2D>>::const_iterator find(const std::string& key) const;

    std::map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine
