// A shader program: vertex and fragment sources, attribute bindings, link and uniform state.
#pragma once

#include "engine/base/RefCounted.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// Conventional attribute names and the indices they are bound to.
namespace shader_attribute {
inline constexpr const char* kPosition = "a_position";
inline constexpr const char* kColor = "a_color";
inline constexpr const char* kTexCoord = "a_texCoord";
inline constexpr int kPositionIndex = 0;
inline constexpr int kColorIndex = 1;
inline constexpr int kTexCoordIndex = 2;
} // namespace shader_attribute

/// A GLSL ES ("#version 100") program: its sources (read through the
/// resource locator, or built in), its attribute bindings, and its GL program.
///
/// The GL program is compiled and linked in the context current when it is
/// first needed: at `link` when a context is current, otherwise at its first
/// use in a frame; and again in a new context after a context loss. Without a
/// context (tests, a headless host) `link` and `updateUniforms` only record
/// that they were called. A program that does not compile or link gives one
/// diagnostic line (per context) with the compiler's log, and the renderer
/// draws with its default program instead.
class ShaderProgram : public RefCounted {
public:
    /// Both files read through FileUtils; null with one diagnostic line when
    /// either cannot be read or is empty.
    static ShaderProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    /// Sources given as text (the engine's built-in programs); `name` is what
    /// diagnostics call it. The standard attributes are bound.
    static ShaderProgram* createWithSources(const std::string& vertexSource,
                                            const std::string& fragmentSource, const std::string& name);
    ShaderProgram() = default;
    ~ShaderProgram() override;
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    const std::string& getVertexFileName() const { return vertexFile_; }
    const std::string& getFragmentFileName() const { return fragmentFile_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

    /// Binds the attribute name to an index (a later binding of the name wins).
    /// Bindings take effect at the next link.
    void addAttribute(const std::string& name, int index) { attributes_[name] = index; }
    std::optional<int> attributeIndex(const std::string& name) const;
    const std::map<std::string, int>& getAttributes() const { return attributes_; }

    /// Links the program with its bindings: compiles it at once when a
    /// context is current (false when that fails), otherwise true and the
    /// compile waits for the first use.
    bool link();
    bool isLinked() const { return linkCount_ > 0; }
    int getLinkCount() const { return linkCount_; }
    /// Fetches the standard uniform locations after a link.
    void updateUniforms() { ++uniformUpdateCount_; }
    int getUniformUpdateCount() const { return uniformUpdateCount_; }

    /// The GL program in the current context, compiled on the first call in
    /// each context; 0 when it does not compile or link. Needs a current context.
    unsigned glName();
    /// The uniform locations of the GL program (-1 where it has none).
    int projectionLocation() const { return projectionLocation_; }
    int textureLocation() const { return textureLocation_; }
    /// What diagnostics call the program: its file names or its built-in name.
    std::string describe() const;

private:
    std::string vertexFile_;
    std::string fragmentFile_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::map<std::string, int> attributes_;
    std::string builtInName_;
    int linkCount_ = 0;
    int uniformUpdateCount_ = 0;
    unsigned glName_ = 0;
    std::uint64_t glGeneration_ = 0;
    /// The context generation the last compile ran in, failed or not.
    std::uint64_t builtGeneration_ = 0;
    int projectionLocation_ = -1;
    int textureLocation_ = -1;
};

} // namespace engine
