// Compiling and linking GLSL ES programs.
#pragma once

#include <map>
#include <string>

namespace engine::gl {

/// The uniforms every program may use: the pixel-to-clip matrix and the texture unit.
inline constexpr const char* kProjectionUniform = "u_mvpMatrix";
inline constexpr const char* kTextureUniform = "u_texture";

struct BuiltProgram {
    /// 0 when compiling or linking failed.
    unsigned name = 0;
    /// The compiler's or linker's log for a failure.
    std::string error;
    int projectionLocation = -1;
    int textureLocation = -1;
};

/// Compiles both stages, binds the attributes to their indices and links.
/// Needs a current context; never throws.
BuiltProgram buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                          const std::map<std::string, int>& attributes);
void deleteProgram(unsigned name);

} // namespace engine::gl
