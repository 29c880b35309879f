// A shader program: vertex and fragment sources, attribute bindings, link and uniform state.
#pragma once

#include "engine/base/RefCounted.h"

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

/// What a renderer needs to build a GPU program. Headless, nothing is
/// compiled: the sources are read through the resource locator and kept, the
/// attribute bindings are kept, and `link` and `updateUniforms` record that
/// they were called (a renderer does the real work at those points).
class ShaderProgram : public RefCounted {
public:
    /// Both files read through FileUtils; null with one diagnostic line when
    /// either cannot be read or is empty.
    static ShaderProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    ShaderProgram() = default;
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

    /// Links the program with its bindings; always succeeds headless.
    bool link();
    bool isLinked() const { return linkCount_ > 0; }
    int getLinkCount() const { return linkCount_; }
    /// Fetches the standard uniform locations after a link.
    void updateUniforms() { ++uniformUpdateCount_; }
    int getUniformUpdateCount() const { return uniformUpdateCount_; }

private:
    std::string vertexFile_;
    std::string fragmentFile_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::map<std::string, int> attributes_;
    int linkCount_ = 0;
    int uniformUpdateCount_ = 0;
};

} // namespace engine
