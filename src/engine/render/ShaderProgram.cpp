// A shader program: reading the sources and keeping the program's state.
#include "engine/render/ShaderProgram.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <utility>

namespace engine {
namespace {

/// The file's text, or nothing after one diagnostic line.
std::optional<std::string> readSource(const std::string& file)
{
    // A file that cannot be read has had its diagnostic line from FileUtils.
    const auto bytes = FileUtils::getInstance()->getFileData(file);
    if (!bytes) return std::nullopt;
    if (bytes->empty()) {
        logDiagnostic("ShaderProgram: cannot use '" + printableName(file) + "': the file is empty");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

ShaderProgram* ShaderProgram::createWithFilenames(const std::string& vertexFile,
                                                  const std::string& fragmentFile)
{
    auto* program = new ShaderProgram();
    if (!program->initWithFilenames(vertexFile, fragmentFile)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool ShaderProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile)
{
    std::optional<std::string> vertex = readSource(vertexFile);
    if (!vertex) return false;
    std::optional<std::string> fragment = readSource(fragmentFile);
    if (!fragment) return false;
    vertexFile_ = vertexFile;
    fragmentFile_ = fragmentFile;
    vertexSource_ = std::move(*vertex);
    fragmentSource_ = std::move(*fragment);
    return true;
}

std::optional<int> ShaderProgram::attributeIndex(const std::string& name) const
{
    const auto found = attributes_.find(name);
    if (found == attributes_.end()) return std::nullopt;
    return found->second;
}

bool ShaderProgram::link()
{
    ++linkCount_;
    return true;
}

} // namespace engine
