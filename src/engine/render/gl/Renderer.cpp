// Draw order, batching, clipping and the GL state of a frame.
#include "engine/render/gl/Renderer.h"

#include "engine/base/Log.h"
#include "engine/director/View.h"
#include "engine/node/Node.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/BuiltinPrograms.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/ReleasedNames.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {
namespace {

/// Indices are 16-bit (ES 2 without extensions), so a batch holds at most this many vertices.
constexpr std::size_t kMaxBatchVertices = 65532;

// For corners ordered lower-left, lower-right, upper-left, upper-right these are two triangles,
// 0-1-2 and 2-1-3, which share the diagonal from corner 1 to corner 2.
constexpr std::array<std::uint16_t, 6> kQuadIndices = {0, 1, 2, 2, 1, 3};

// Only the position counts here: drawMask turns colour writes off, so the white and the empty
// texture coordinates never reach the picture.
RenderVertex maskVertex(const AffineTransform& toPixels, Point local)
{
    return Renderer::vertexAt(toPixels, local, {}, Color4B{255, 255, 255, 255});
}

} // namespace

Renderer::Renderer()
    : textured_(ShaderProgram::createWithSources(gl::kTexturedVertexSource, gl::kTexturedFragmentSource,
                                                 "textured")),
      colour_(ShaderProgram::createWithSources(gl::kColourVertexSource, gl::kColourFragmentSource, "colour")),
      glyph_(ShaderProgram::createWithSources(gl::kTexturedVertexSource, gl::kGlyphFragmentSource, "glyph"))
{
}

Renderer::~Renderer() = default;

RenderVertex Renderer::vertexAt(const AffineTransform& toPixels, Point local, Point uv, Color4B colour)
{
    const Point p = toPixels.apply(local);
    return RenderVertex{
        static_cast<float>(p.x),  static_cast<float>(p.y), colour.r, colour.g, colour.b, colour.a,
        static_cast<float>(uv.x), static_cast<float>(uv.y)};
}

void Renderer::restoreAll()
{
    // The returned names are dropped, since drawBatch asks each program and texture for its name
    // again whenever it draws.
    textured_->glName();
    colour_->glName();
    glyph_->glName();
    if (ShaderCache* shaders = ShaderCache::getInstanceIfExists()) {
        for (ShaderProgram* program : shaders->getAllPrograms())
            program->glName();
    }
    for (Texture2D* texture : TextureCache::getInstance()->getAllTextures())
        texture->glName();
    glyphPages_.uploadAll();
}

void Renderer::drawFrame(const Node& scene, const View& view, const Node* overlay)
{
    // Counts gather in frame_ and are copied to lastFrame_ only at the end, so getLastFrameStats
    // called while nodes draw still gives the previous frame's full counts.
    frame_ = {};
    gl::deleteReleasedNames();
    // Every program the game has loaded is built in this context, used or not,
    // so a broken one is reported at once rather than when it is first shown.
    if (ShaderCache* shaders = ShaderCache::getInstanceIfExists()) {
        for (ShaderProgram* program : shaders->getAllPrograms())
            program->glName();
    }

    const Size frame = view.getFrameSize();
    // Viewport and projection share these rounded integers, so one unit of vertex position is
    // exactly one pixel of the viewport.
    const int width = static_cast<int>(std::lround(frame.width));
    const int height = static_cast<int>(std::lround(frame.height));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear is cut by the scissor box and obeys the colour and stencil write masks, so all three
    // are reset before it. The stencil has to start at 0 because each clip later sets and clears
    // only its own bit.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);

    // Frame pixels to clip space, column-major.
    projection_ = {};
    // Pixel 0 maps to -1 and pixel `width` to 1: at a width of 960 the scale is 2/960, and pixel
    // 480 lands on 0. An empty frame gets a scale of 0 instead of a division by zero.
    projection_[0] = width > 0 ? 2.0f / static_cast<float>(width) : 0.0f;
    projection_[5] = height > 0 ? 2.0f / static_cast<float>(height) : 0.0f;
    projection_[10] = -1;
    projection_[12] = -1;
    projection_[13] = -1;
    projection_[15] = 1;

    // Design points to frame pixels: the view's no-border (or other) scale
    // around the visible origin.
    const Point origin = view.getVisibleOrigin();
    // A point maps to (point - origin) * scale. With scale 2 and an origin at x = 100, design x =
    // 150 becomes 150 * 2 - 200 = pixel 100.
    const AffineTransform designToPixels{
        view.getScaleX(), 0, 0, view.getScaleY(), -origin.x * view.getScaleX(), -origin.y * view.getScaleY()};
    clips_.clear();
    stencilBitsUsed_ = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    // At most 8 bits are used, which matches the 0xFF write mask set above. With 0 bits every
    // stencil clip goes without a bit and cuts nothing.
    stencilBits_ = std::clamp(stencilBits, 0, 8);
    scene.visit(*this, designToPixels);
    if (overlay) overlay->visit(*this, designToPixels);
    flush();
    // Clips still open after the visit are closed here. The flush above is still needed, as with
    // no clip open nothing else would draw the last batches.
    while (!clips_.empty())
        popClip();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glyphPages_.endFrame();
    gl::checkErrors("a frame");
    lastFrame_ = frame_;
}

namespace {

bool overlaps(const std::array<float, 4>& a, const std::array<float, 4>& b)
{
    // The comparisons are strict, so boxes that only touch do not overlap: 0..10 and 10..20 fail
    // on 10 < 10. Tiles laid edge to edge can therefore pass each other.
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

/// How many batches back a piece may move: bounds the search in a crowded frame.
constexpr std::size_t kMaxBatchesBack = 32;

} // namespace

// Walks from the newest batch to older ones. Say a sheet batch covers x 0..10 and a later font
// batch 50..60: a new sheet piece at 20..30 clears the font box and joins the sheet batch, while
// one at 55..65 stops there and opens a new batch.
Renderer::Batch& Renderer::batchFor(Texture2D* texture, ShaderProgram* program, BlendFunc blend,
                                    std::size_t vertexCount, const std::array<float, 4>& box)
{
    // Resolved before the search, so a piece with a null program and one that names the default
    // explicitly can share a batch.
    if (!program) program = defaultProgram(texture != nullptr);
    if (batching_) {
        std::size_t looked = 0;
        // Running out of steps costs only an extra draw call: the piece then opens a new batch at
        // the end, which keeps the drawing order.
        for (auto it = pending_.rbegin(); it != pending_.rend() && looked < kMaxBatchesBack; ++it, ++looked) {
            Batch& batch = *it;
            if (batch.texture == texture && batch.program == program && batch.blend == blend) {
                if (batch.vertices.size() + vertexCount <= kMaxBatchVertices) return batch;
                break;
            }
            // Moved before this batch the piece would cover what it covers.
            if (std::any_of(batch.pieces.begin(), batch.pieces.end(),
                            [&](const std::array<float, 4>& piece) { return overlaps(piece, box); }))
                break;
        }
    }
    // The reference holds only until pending_ next grows or is cleared, so a caller must finish
    // with it before asking for another batch.
    Batch& batch = pending_.emplace_back();
    batch.texture = texture;
    batch.program = program;
    batch.blend = blend;
    return batch;
}

void Renderer::drawQuad(Texture2D* texture, ShaderProgram* program, BlendFunc blend,
                        const std::array<RenderVertex, 4>& corners)
{
    drawTriangles(texture, program, blend, corners, kQuadIndices);
}

void Renderer::drawTriangles(Texture2D* texture, ShaderProgram* program, BlendFunc blend,
                             std::span<const RenderVertex> vertices, std::span<const std::uint16_t> indices)
{
    // The size limit guarantees that one piece fits an empty batch, because batchFor does not
    // check the count again when it opens a new one.
    if (vertices.empty() || indices.empty() || vertices.size() > kMaxBatchVertices) return;
    // An index past the vertices would read out of bounds in the GL.
    if (std::any_of(indices.begin(), indices.end(), [&](std::uint16_t i) { return i >= vertices.size(); }))
        return;
    std::array<float, 4> box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (const RenderVertex& v : vertices) {
        box = {std::min(box[0], v.x), std::min(box[1], v.y), std::max(box[2], v.x), std::max(box[3], v.y)};
    }
    Batch& batch = batchFor(texture, program, blend, vertices.size(), box);
    // Taken before the vertices are appended, because it is where this piece starts. In a batch
    // that already holds 8 vertices, a quad's 0,1,2,2,1,3 become 8,9,10,10,9,11. The batch limit
    // keeps every sum within 16 bits.
    const auto base = static_cast<std::uint16_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (std::uint16_t index : indices)
        batch.indices.push_back(static_cast<std::uint16_t>(base + index));
    // Kept for batchFor, which tests later pieces against it before letting them move ahead of
    // this batch.
    batch.pieces.push_back(box);
    if (!batching_) flush();
}

void Renderer::drawLabelGlyphs(const AffineTransform& toPixels, std::span<const GlyphQuad> quads,
                               const GlyphAtlas& atlas)
{
    // Nearly always one page; a run across pages walks the quads once per page.
    int lastPage = -1;
    // Starting from -1, an empty run gives no pages and the loop below does not execute.
    for (const GlyphQuad& glyph : quads)
        lastPage = std::max(lastPage, glyph.page);
    std::vector<GlyphQuad> onPage;
    for (int page = 0; page <= lastPage; ++page) {
        onPage.clear();
        for (const GlyphQuad& glyph : quads) {
            if (glyph.page == page) onPage.push_back(glyph);
        }
        if (onPage.empty()) continue;
        drawGlyphQuads(toPixels, onPage, glyphPages_.page(atlas, static_cast<std::size_t>(page)));
    }
}

void Renderer::drawGlyphQuads(const AffineTransform& toPixels, std::span<const GlyphQuad> quads,
                              Texture2D* atlas)
{
    if (!atlas) return;
    for (const GlyphQuad& glyph : quads) {
        const Rect& r = glyph.rect;
        const Rect& uv = glyph.uv;
        // Frame y grows upwards while texture v counts from the top, so the lower corners take
        // uv.maxY() and the upper ones uv.minY().
        drawQuad(atlas, glyph_.get(), blend::kAlpha,
                 {vertexAt(toPixels, {r.minX(), r.minY()}, {uv.minX(), uv.maxY()}, glyph.color),
                  vertexAt(toPixels, {r.maxX(), r.minY()}, {uv.maxX(), uv.maxY()}, glyph.color),
                  vertexAt(toPixels, {r.minX(), r.maxY()}, {uv.minX(), uv.minY()}, glyph.color),
                  vertexAt(toPixels, {r.maxX(), r.maxY()}, {uv.maxX(), uv.minY()}, glyph.color)});
    }
}

void Renderer::flush()
{
    // Batches are drawn under whatever scissor and stencil state is set now, so this has to run
    // before that state changes; pushClip and popClip both begin with it.
    for (Batch& batch : pending_)
        drawBatch(batch);
    pending_.clear();
}

void Renderer::drawBatch(Batch& batch)
{
    if (batch.vertices.empty()) return;
    ShaderProgram* program = batch.program;
    GLuint name = program->glName();
    if (name == 0) {
        // Reported once when it failed to build; the default keeps the picture.
        program = defaultProgram(static_cast<bool>(batch.texture));
        name = program->glName();
    }
    glyphPages_.refresh(batch.texture.get());
    GLuint texture = batch.texture ? batch.texture->glName() : 0;
    // A textured batch whose texture has no GL name is skipped, as texture 0 would sample as
    // black. A batch without a texture passes, and needs only a program.
    if (name != 0 && (texture != 0 || !batch.texture)) {
        glUseProgram(name);
        // A location below 0 means the program has no such uniform in use, so there is nothing to
        // set.
        if (program->projectionLocation() >= 0)
            glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection_.data());
        if (program->textureLocation() >= 0) glUniform1i(program->textureLocation(), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Colour by the node's factors; alpha accumulates coverage ("over"),
        // so the frame stays opaque where something opaque lies below.
        glBlendFuncSeparate(batch.blend.src, batch.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        const auto stride = static_cast<GLsizei>(sizeof(RenderVertex));
        const RenderVertex* first = batch.vertices.data();
        namespace attribute = shader_attribute;
        // With no buffer bound, GL takes the pointers below as addresses in client memory; with
        // one bound it would read them as offsets into it. The batch's vectors must stay unchanged
        // until glDrawElements returns.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(attribute::kPositionIndex);
        glVertexAttribPointer(attribute::kPositionIndex, 2, GL_FLOAT, GL_FALSE, stride, &first->x);
        glEnableVertexAttribArray(attribute::kColorIndex);
        // Normalised, so a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(attribute::kColorIndex, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &first->r);
        glEnableVertexAttribArray(attribute::kTexCoordIndex);
        glVertexAttribPointer(attribute::kTexCoordIndex, 2, GL_FLOAT, GL_FALSE, stride, &first->u);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_SHORT,
                       batch.indices.data());
        // Masks come through here too, so a stencil clip adds its own draws and vertices to the
        // counts, once when pushed and once when popped.
        ++frame_.drawCalls;
        frame_.vertices += static_cast<int>(batch.vertices.size());
    }
}

void Renderer::pushClip(const AffineTransform& toPixels, const Rect& rect, bool inverted)
{
    // Pieces already pending belong outside the new clip and have to be drawn before it takes
    // effect.
    flush();
    Clip clip;
    clip.inverted = inverted;
    clip.mask = {
        maskVertex(toPixels, {rect.minX(), rect.minY()}), maskVertex(toPixels, {rect.maxX(), rect.minY()}),
        maskVertex(toPixels, {rect.minX(), rect.maxY()}), maskVertex(toPixels, {rect.maxX(), rect.maxY()})};
    // The tolerance absorbs rounding left in the matrix, so a node that is not really turned still
    // gets the cheaper scissor. An inverted clip cannot use it, since a scissor box only keeps
    // what is inside.
    const bool upright = std::abs(toPixels.b) < 1e-9 && std::abs(toPixels.c) < 1e-9;
    clip.stencil = inverted || !upright;
    if (!clip.stencil) {
        const Rect box = toPixels.apply(rect);
        // Edges are rounded rather than the size, so neighbouring clips meet without gap or
        // overlap: 10.4..20.6 becomes 10..21, and one starting at 20.6 begins at 21.
        int x0 = static_cast<int>(std::lround(box.minX())), y0 = static_cast<int>(std::lround(box.minY()));
        int x1 = static_cast<int>(std::lround(box.maxX())), y1 = static_cast<int>(std::lround(box.maxY()));
        // Within the scissor box around it, if any.
        for (auto it = clips_.rbegin(); it != clips_.rend(); ++it) {
            // The nearest scissor clip is enough, because its box was already cut by those around
            // it when it was pushed.
            if (it->stencil) continue;
            x0 = std::max(x0, it->box[0]);
            y0 = std::max(y0, it->box[1]);
            x1 = std::min(x1, it->box[0] + it->box[2]);
            y1 = std::min(y1, it->box[1] + it->box[3]);
            break;
        }
        // Boxes that do not meet give a negative size, which glScissor rejects, keeping its old
        // box. Clamped to 0, x0 = 80 and x1 = 60 give width 0 and everything is cut.
        clip.box = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        clips_.push_back(clip);
        applyScissor();
        return;
    }
    // Each stencil clip owns one bit, set inside its mask, so every level's
    // test is exact whichever of the clips around it are inverted.
    clip.stencilBit = stencilBitsUsed_ < stencilBits_ ? 1 << stencilBitsUsed_ : 0;
    // Pushed even when no bit is left, so that the matching popClip removes this entry and not the
    // one around it.
    clips_.push_back(clip);
    if (clip.stencilBit == 0) {
        if (!reportedStencilFull_) {
            logDiagnostic("Renderer: more clips cut by the stencil nest than its " +
                          std::to_string(stencilBits_) + " bits hold; the deeper ones clip nothing");
            reportedStencilFull_ = true;
        }
        return;
    }
    // Clips close in reverse order, so this count is also the position of the next free bit: with
    // two in use, the next clip gets 1 << 2 = 4.
    ++stencilBitsUsed_;
    drawMask(clip.mask, clip.stencilBit, clip.stencilBit);
    applyStencilTest();
}

void Renderer::popClip()
{
    if (clips_.empty()) return;
    flush();
    // Copied, as the mask is needed after the entry is gone; the entry goes first because
    // applyScissor and applyStencilTest read the clips that remain.
    const Clip clip = clips_.back();
    clips_.pop_back();
    if (!clip.stencil) {
        applyScissor();
        return;
    }
    // A clip without a bit drew no mask and was not counted, so there is nothing to undo.
    if (clip.stencilBit == 0) return;
    // The scissor is the one the mask was drawn under, so this clears every bit it set.
    drawMask(clip.mask, clip.stencilBit, 0);
    --stencilBitsUsed_;
    applyStencilTest();
}

void Renderer::drawMask(const std::array<RenderVertex, 4>& mask, int bit, int value)
{
    glEnable(GL_STENCIL_TEST);
    // Limits writing to this level's bit, so the masks of the clips around it survive.
    glStencilMask(static_cast<GLuint>(bit));
    // The mask is drawn whole, even where outer stencil clips hide content, because
    // applyStencilTest later checks all levels together. The caller must run that next, as this
    // leaves a test that passes everywhere.
    glStencilFunc(GL_ALWAYS, value, static_cast<GLuint>(bit));
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const bool batching = batching_;
    // With batching off drawQuad draws at once, while the state above is in force; a mask left
    // pending would be drawn later as ordinary content. The earlier setting is put back
    // afterwards.
    batching_ = false;
    drawQuad(nullptr, colour_.get(), blend::kAlpha, mask);
    batching_ = batching;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
}

void Renderer::applyStencilTest() const
{
    // Undoes the GL_REPLACE of drawMask, so that content is tested against the stencil without
    // changing it.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Content passes where every level's bit says "shown": set inside a
    // plain clip's mask, clear inside an inverted one's.
    GLuint levels = 0;
    GLint shown = 0;
    for (const Clip& clip : clips_) {
        if (!clip.stencil || clip.stencilBit == 0) continue;
        levels |= static_cast<GLuint>(clip.stencilBit);
        if (!clip.inverted) shown |= clip.stencilBit;
    }
    if (levels == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // With a plain clip on bit 1 and an inverted one on bit 2, levels is 3 and shown is 1: a pixel
    // holding 1 passes, while 3 lies inside the inverted mask and is cut.
    glStencilFunc(GL_EQUAL, shown, levels);
}

void Renderer::applyScissor() const
{
    // The innermost scissor box already lies within the outer ones, so the first one found from
    // the top is the whole scissor state.
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it) {
        if (it->stencil) continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(it->box[0], it->box[1], it->box[2], it->box[3]);
        return;
    }
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine
