// Texture uploads.
#include "engine/render/gl/TextureUpload.h"

#include "engine/render/gl/GlHeaders.h"

namespace engine::gl {

unsigned uploadTexture(const std::uint8_t* rgba, int width, int height)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The first row of the image is t = 0, so texture coordinates count from the top as sheets do.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

void deleteTexture(unsigned name)
{
    const GLuint names[] = {name};
    glDeleteTextures(1, names);
}

} // namespace engine::gl
