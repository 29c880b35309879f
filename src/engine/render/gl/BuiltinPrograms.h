// The engine's own programs, whose sources it carries so it draws before any pack is read.
#pragma once

namespace engine::gl {

/// Textured quads tinted by the vertex colour (sprites, nine-slices, glyphs).
extern const char* const kTexturedVertexSource;
extern const char* const kTexturedFragmentSource;
/// Text from an atlas of coverage only: the vertex colour with the atlas's
/// alpha (vertex source: the textured one).
extern const char* const kGlyphFragmentSource;
/// Flat or per-vertex colour without a texture (colour and gradient layers, stencil masks).
extern const char* const kColourVertexSource;
extern const char* const kColourFragmentSource;

} // namespace engine::gl
