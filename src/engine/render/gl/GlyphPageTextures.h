// The glyph atlas's pages as textures the renderer draws text from.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/render/font/GlyphAtlas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// One coverage texture per atlas page, the same object for the page frame
/// after frame. The atlas only adds glyphs to a page, so its newest pixels
/// serve every glyph laid out on it earlier in the frame: the texture takes
/// them just before it is drawn (refresh), and all the labels of a frame can
/// share one batch however many new glyphs each brings. Each keeps its bytes
/// as a texture made from bytes does, so it comes back after a context loss.
class GlyphPageTextures {
public:
    /// The texture of page `index` of `atlas`; null for a page the atlas lacks.
    /// `atlas` must live until endFrame().
    Texture2D* page(const GlyphAtlas& atlas, std::size_t index);
    /// Gives `texture`, when it is one of the pages, its page's pixels as they
    /// are now (an upload follows only when they changed).
    void refresh(Texture2D* texture);
    /// The atlas may go now (fonts installed anew between frames).
    void endFrame() { atlas_ = nullptr; }
    /// Uploads every page texture held into the current context.
    void uploadAll();

private:
    struct Held {
        RefPtr<Texture2D> texture;
        std::uint64_t serial = 0;
    };
    std::vector<Held> pages_;
    const GlyphAtlas* atlas_ = nullptr;
};

} // namespace engine
