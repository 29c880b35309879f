// Glyph page textures: one per page, given the page's pixels when they changed.
#include "engine/render/gl/GlyphPageTextures.h"

#include <string>

namespace engine {

// Keeps one texture per atlas page, each with the serial of the pixels it last took. page()
// creates the texture or returns the held one, possibly with older pixels, and remembers the
// atlas; refresh() brings the pixels up to date before drawing. A frame therefore calls page()
// before refresh(), which does nothing once endFrame() has dropped the atlas.
Texture2D* GlyphPageTextures::page(const GlyphAtlas& atlas, std::size_t index)
{
    atlas_ = &atlas;
    // A cleared atlas has fewer pages: the textures of the ones gone are let go.
    if (pages_.size() > atlas.pageCount()) pages_.resize(atlas.pageCount());
    if (index >= atlas.pageCount()) return nullptr;
    if (pages_.size() <= index) pages_.resize(index + 1);
    const AtlasPage& source = atlas.page(index);
    Held& held = pages_[index];
    const bool sameSize = held.texture && held.texture->getPixelsWide() == source.width &&
                          held.texture->getPixelsHigh() == source.height;
    if (!sameSize) {
        RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
        if (!texture->initWithAlpha(source.alpha, source.width, source.height,
                                    "glyph page " + std::to_string(index))) {
            held = {};
            return nullptr;
        }
        held = {texture, source.serial};
    }
    return held.texture.get();
}

void GlyphPageTextures::refresh(Texture2D* texture)
{
    if (!atlas_ || !texture) return;
    for (std::size_t index = 0; index < pages_.size() && index < atlas_->pageCount(); ++index) {
        Held& held = pages_[index];
        if (held.texture.get() != texture) continue;
        const AtlasPage& source = atlas_->page(index);
        // The serial is recorded only when the replacement succeeds, so a failed one is tried
        // again at the next refresh.
        if (held.serial != source.serial && texture->replaceAlpha(source.alpha)) held.serial = source.serial;
        return;
    }
}

void GlyphPageTextures::uploadAll()
{
    for (Held& held : pages_) {
        if (held.texture) held.texture->glName();
    }
}

} // namespace engine
