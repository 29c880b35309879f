// The GL context the renderer draws with: is one current, which one it is, what it allows.
#pragma once

#include <cstdint>

namespace engine::gl {

/// True when the calling thread has a current EGL context (on a device, the
/// host's surface makes its context current before every frame).
bool hasCurrentContext();

/// Counts the contexts the library has drawn with. A GL object made under an
/// earlier generation died with its context: it is made again, never deleted.
std::uint64_t contextGeneration();
/// The context was recreated: every GL object the library holds is gone.
void contextLost();

/// GL_MAX_TEXTURE_SIZE of the current context.
int maxTextureSize();

/// Reads and clears the GL error flags after a frame; in debug builds each
/// distinct error is one diagnostic line naming `where`, the first time it
/// comes up in a context. Returns the number of errors read.
int checkErrors(const char* where);

} // namespace engine::gl
