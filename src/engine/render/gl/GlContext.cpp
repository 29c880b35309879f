// The current context, its generation and its limits.
#include "engine/render/gl/GlContext.h"

#include "engine/base/Log.h"
#include "engine/render/gl/GlHeaders.h"

#include <EGL/egl.h>

#include <cstdio>

namespace engine::gl {
namespace {

std::uint64_t generation = 1;

} // namespace

bool hasCurrentContext()
{
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
}

std::uint64_t contextGeneration()
{
    return generation;
}

void contextLost()
{
    ++generation;
}

int maxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

int checkErrors(const char* where)
{
    int errors = 0;
    // A lost context can report errors for ever; a bound keeps this a check.
    for (GLenum error = glGetError(); error != GL_NO_ERROR && errors < 16; error = glGetError()) {
        ++errors;
#ifndef NDEBUG
        char line[96];
        std::snprintf(line, sizeof line, "GL error 0x%04X after %s", error, where);
        logDiagnostic(line);
#else
        (void)where;
#endif
    }
    return errors;
}

} // namespace engine::gl
