// Moving RGBA pixels into a GL texture and freeing it.
#pragma once

#include <cstdint>

namespace engine::gl {

/// A new texture of the pixels (RGBA, rows from the top, tightly packed),
/// filtered linearly and clamped at the edges, so any size works on ES 2
/// without mipmaps. Needs a current context.
unsigned uploadTexture(const std::uint8_t* rgba, int width, int height);
void deleteTexture(unsigned name);

} // namespace engine::gl
