// GLSL ES compile and link, with the logs of a failure.
#include "engine/render/gl/ProgramBuild.h"

#include "engine/render/gl/GlHeaders.h"

#include <vector>

namespace engine::gl {
namespace {

/// A compiler log on one diagnostic line.
std::string oneLine(std::string log)
{
    // Trailing line ends are removed before the inner ones become spaces, so a log of nothing but
    // line ends counts as empty.
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r' || log.back() == '\0'))
        log.pop_back();
    for (char& c : log) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return log.empty() ? "(no log)" : log;
}

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length includes the terminating null, so 1 is an empty log and 0 is none.
    if (length <= 1) return "(no log)";
    std::vector<char> log(static_cast<std::size_t>(length));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // Built from a C string, so the text ends at the first null, not at the buffer's size.
    return oneLine(std::string(log.data()));
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no log)";
    std::vector<char> log(static_cast<std::size_t>(length));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return oneLine(std::string(log.data()));
}

/// The compiled shader, or 0 with `error` set.
GLuint compile(GLenum stage, const std::string& source, std::string& error)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    const GLint length = static_cast<GLint>(source.size());
    // GL copies the source during this call, so the pointer need not outlive it.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    // Starts as a failure, so a status query that writes nothing is not taken for success.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the delete, which would discard it with the shader.
        error =
            std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

BuiltProgram buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                          const std::map<std::string, int>& attributes)
{
    BuiltProgram built;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, built.error);
    if (!vertex) return built;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, built.error);
    if (!fragment) {
        // Not attached to a program yet, so nothing else would free the vertex shader.
        glDeleteShader(vertex);
        return built;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    for (const auto& [name, index] : attributes) {
        // Bindings take effect at the next link, so they must come before glLinkProgram. An
        // attribute with a negative index is left for the linker to place.
        if (index >= 0) glBindAttribLocation(program, static_cast<GLuint>(index), name.c_str());
    }
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go at once.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        built.error = "link: " + programLog(program);
        glDeleteProgram(program);
        // The name is still 0 here, which is how the caller sees the failure.
        return built;
    }
    built.name = program;
    // A uniform the program does not use gives -1, as u_texture does in the flat colour program;
    // GL ignores values set at that location.
    built.projectionLocation = glGetUniformLocation(program, kProjectionUniform);
    built.textureLocation = glGetUniformLocation(program, kTextureUniform);
    return built;
}

void deleteProgram(unsigned name)
{
    glDeleteProgram(name);
}

} // namespace engine::gl
