// The renderer: draws a scene's node tree with OpenGL ES 2, batching quads that share their state.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/font/LabelGlyphs.h"
#include "engine/render/gl/GlyphPageTextures.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Node;
class View;

/// One corner as the GL receives it: frame pixels from the lower-left
/// corner, a colour and texture coordinates (0..1, from the texture's top).
struct RenderVertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

/// What one frame cost.
struct FrameStats {
    int drawCalls = 0;
    int vertices = 0;
};

/// Draws node trees. Geometry arrives in frame pixels (each node maps its own
/// space through the transform it is handed), so pieces that share texture,
/// program and blending go out in one draw call, whichever nodes they come
/// from. A piece joins the latest batch of its state when nothing drawn
/// after that batch overlaps it (drawing it earlier then changes no pixel):
/// a label between two sprites of one sheet, apart from them, does not split
/// the sheet's batch. A clip ends every batch first.
///
/// Needs a current context for everything but its counters.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the frame and draws the tree in draw order into framebuffer
    /// the host has bound, through the view's design-resolution mapping;
    /// then `overlay`, if any, over it the same way (a host's message box).
    void drawFrame(const Node& scene, const View& view, const Node* overlay = nullptr);
    /// The counts of the last frame drawn.
    const FrameStats& getLastFrameStats() const { return lastFrame_; }

    /// Off: every piece is its own draw call (to measure what batching saves).
    void setBatching(bool on) { batching_ = on; }
    bool isBatching() const { return batching_; }

    /// The program a piece uses when its node names none: the textured one
    /// for a textured piece, the colour one otherwise; also the fallback of a
    /// program that does not build.
    ShaderProgram* defaultProgram(bool textured) const { return textured ? textured_.get() : colour_.get(); }
    /// Builds the built-in programs and every program of the shader cache in
    /// the current context, and uploads every texture of the texture cache
    /// and every glyph page (a recreated context gets everything back before
    /// its first frame).
    void restoreAll();

    // What nodes call while they draw.

    /// A quad, corners in the order lower-left, lower-right, upper-left,
    /// upper-right. A null texture draws colour only; a null program is the default.
    void drawQuad(Texture2D* texture, ShaderProgram* program, BlendFunc blend,
                  const std::array<RenderVertex, 4>& corners);
    /// Triangles by index into `vertices` (a fan, a strip cut into triangles).
    void drawTriangles(Texture2D* texture, ShaderProgram* program, BlendFunc blend,
                       std::span<const RenderVertex> vertices, std::span<const std::uint16_t> indices);
    /// A label's glyphs: each quad's rectangle in the label's space
    /// (`toPixels` maps it), its piece of its page of `atlas`, in its colour
    /// (opacity included) over the page's coverage. One batch per page, in
    /// page order; quads on one page keep their order (a stroke below its fill).
    void drawLabelGlyphs(const AffineTransform& toPixels, std::span<const GlyphQuad> quads,
                         const GlyphAtlas& atlas);
    /// Glyph quads that all sample `atlas`, whose alpha is their coverage
    /// (their page numbers are not read).
    void drawGlyphQuads(const AffineTransform& toPixels, std::span<const GlyphQuad> quads, Texture2D* atlas);
    /// The program glyphs are drawn with: the vertex colour with the atlas's alpha.
    ShaderProgram* glyphProgram() const { return glyph_.get(); }

    /// Clips what follows to `rect` of a node's space until the matching
    /// `popClip`: a scissor box where the rectangle stays an upright
    /// rectangle in the frame and is not inverted, the stencil otherwise.
    /// Clips nest: each one cuts within the ones around it (up to 8 cut by
    /// the stencil at once, one stencil bit each; a deeper one clips nothing).
    void pushClip(const AffineTransform& toPixels, const Rect& rect, bool inverted);
    void popClip();

    /// A vertex at a node-space point.
    static RenderVertex vertexAt(const AffineTransform& toPixels, Point local, Point uv, Color4B colour);

private:
    struct Batch {
        /// Held, so a texture let go in the middle of a frame (a glyph page
        /// made anew) lives until its quads are drawn.
        RefPtr<Texture2D> texture;
        ShaderProgram* program = nullptr;
        BlendFunc blend;
        std::vector<RenderVertex> vertices;
        std::vector<std::uint16_t> indices;
        /// Each piece's bounding box in pixels (x0, y0, x1, y1).
        std::vector<std::array<float, 4>> pieces;
    };
    struct Clip {
        bool stencil = false;
        bool inverted = false;
        /// Scissor: the box in pixels (x, y, w, h); stencil: the mask corners.
        std::array<int, 4> box{};
        std::array<RenderVertex, 4> mask{};
        /// Stencil: the bit this level owns; 0 when the stencil has none left (it clips nothing).
        int stencilBit = 0;
    };

    /// The batch a piece of this state and box goes into: the latest one of
    /// its state with room, unless a later batch overlaps the box; else a new one.
    Batch& batchFor(Texture2D* texture, ShaderProgram* program, BlendFunc blend, std::size_t vertexCount,
                    const std::array<float, 4>& box);
    /// Draws every pending batch in order.
    void flush();
    void drawBatch(Batch& batch);
    void applyScissor() const;
    /// Writes `value` into `bit` of the stencil inside the mask, colours untouched.
    void drawMask(const std::array<RenderVertex, 4>& mask, int bit, int value);
    void applyStencilTest() const;

    RefPtr<ShaderProgram> textured_;
    RefPtr<ShaderProgram> colour_;
    RefPtr<ShaderProgram> glyph_;
    GlyphPageTextures glyphPages_;
    /// In drawing order; all drawn at the next flush.
    std::vector<Batch> pending_;
    std::vector<Clip> clips_;
    /// The stencil's bits in this frame's framebuffer, and how many the open clips own.
    int stencilBits_ = 0;
    int stencilBitsUsed_ = 0;
    bool reportedStencilFull_ = false;
    std::array<float, 16> projection_{};
    bool batching_ = true;
    FrameStats frame_;
    FrameStats lastFrame_;
};

} // namespace engine
