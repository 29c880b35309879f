// Moving RGBA pixels into a GL texture and freeing it.
#pragma once

#include <cstdint>

namespace engine::gl {

/// How a texture's bytes are laid out: four channels, or coverage only (a glyph page).
enum class TexelFormat { Rgba8, Alpha8 };

/// A new texture of the pixels (rows from the top, tightly packed), filtered
/// linearly and clamped at the edges, so any size works on ES 2 without
/// mipmaps. Needs a current context.
unsigned uploadTexture(const std::uint8_t* pixels, int width, int height,
                       TexelFormat format = TexelFormat::Rgba8);
void deleteTexture(unsigned name);

} // namespace engine::gl
