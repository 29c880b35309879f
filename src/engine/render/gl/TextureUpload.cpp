// Texture uploads.
#include "engine/render/gl/TextureUpload.h"

#include "engine/render/gl/GlHeaders.h"

namespace engine::gl {

unsigned uploadTexture(const std::uint8_t* pixels, int width, int height, TexelFormat format)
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
    // ES 2 samples GL_ALPHA as (0, 0, 0, a): the glyph program takes only the alpha.
    const GLenum layout = format == TexelFormat::Alpha8 ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout), width, height, 0, layout, GL_UNSIGNED_BYTE,
                 pixels);
    return name;
}

void deleteTexture(unsigned name)
{
    const GLuint names[] = {name};
    glDeleteTextures(1, names);
}

} // namespace engine::gl
