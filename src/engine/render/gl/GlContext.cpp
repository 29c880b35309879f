// The current context, its generation and its limits.
#include "engine/render/gl/GlContext.h"

#include "engine/base/Log.h"
#include "engine/render/gl/GlHeaders.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine::gl {
namespace {

std::uint64_t generation = 1;

/// The errors reported in this context, so a fault repeated every frame says
/// so once rather than sixty times a second.
std::vector<GLenum>& reportedErrors()
{
    static std::vector<GLenum> reported;
    return reported;
}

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
    reportedErrors().clear();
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
        std::vector<GLenum>& reported = reportedErrors();
        if (std::find(reported.begin(), reported.end(), error) != reported.end()) continue;
        reported.push_back(error);
        char line[128];
        std::snprintf(line, sizeof line, "GL error 0x%04X after %s (reported once per context)", error,
                      where);
        logDiagnostic(line);
#else
        (void)where;
#endif
    }
    return errors;
}

} // namespace engine::gl
