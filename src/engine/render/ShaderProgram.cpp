// A shader program: reading the sources and keeping the program's state.
#include "engine/render/ShaderProgram.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/ProgramBuild.h"
#include "engine/render/gl/ReleasedNames.h"

#include <utility>

namespace engine {
namespace {

/// The file's text, or nothing after one diagnostic line.
std::optional<std::string> readSource(const std::string& file)
{
    // A file that cannot be read has had its diagnostic line from FileUtils.
    const auto bytes = FileUtils::getInstance()->getFileData(file);
    if (!bytes) return std::nullopt;
    // An empty file reads successfully, so FileUtils has logged nothing and the line has to come
    // from here.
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

ShaderProgram* ShaderProgram::createWithSources(const std::string& vertexSource,
                                                const std::string& fragmentSource, const std::string& name)
{
    auto* program = new ShaderProgram();
    program->vertexSource_ = vertexSource;
    program->fragmentSource_ = fragmentSource;
    // A non-empty name makes describe report the program by it; with an empty one describe falls
    // back to the file names, which stay empty here.
    program->builtInName_ = name;
    namespace attribute = shader_attribute;
    // Only this factory binds the standard attributes. A program made from files starts with no
    // bindings, so its caller has to add them before link.
    program->addAttribute(attribute::kPosition, attribute::kPositionIndex);
    program->addAttribute(attribute::kColor, attribute::kColorIndex);
    program->addAttribute(attribute::kTexCoord, attribute::kTexCoordIndex);
    program->autorelease();
    return program;
}

ShaderProgram::~ShaderProgram()
{
    // The generation goes along with the name because a GL name has meaning only in the context
    // that made it, and that context may be gone by now.
    gl::releaseName(gl::GlObject::Program, glName_, glGeneration_);
}

std::string ShaderProgram::describe() const
{
    if (!builtInName_.empty()) return "the built-in program '" + builtInName_ + "'";
    return "the program '" + printableName(vertexFile_) + "' + '" + printableName(fragmentFile_) + "'";
}

bool ShaderProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile)
{
    // Both files are read into locals before a member is written, so a failure leaves the program
    // as it was. A bad vertex file also returns before the fragment file is read, which keeps the
    // failure to one diagnostic line.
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
    // Counted before the build, so isLinked turns true even when the compile fails or is still
    // waiting for a context.
    ++linkCount_;
    if (!gl::hasCurrentContext()) return true;
    // Bindings may have changed since an earlier link: build afresh.
    builtGeneration_ = 0;
    return glName() != 0;
}

unsigned ShaderProgram::glName()
{
    const std::uint64_t generation = gl::contextGeneration();
    // Failed builds are remembered too: a broken program returns 0 here on later calls in the same
    // context, without compiling or logging again.
    if (builtGeneration_ == generation) return glName_;
    // The old name is deleted only in the context that made it. If it was built in generation 1
    // and generation 2 is now current, the same number could belong to another program there, so
    // it is simply overwritten.
    if (glName_ != 0 && glGeneration_ == generation) gl::deleteProgram(glName_);
    builtGeneration_ = generation;
    gl::BuiltProgram built = gl::buildProgram(vertexSource_, fragmentSource_, attributes_);
    glName_ = built.name;
    glGeneration_ = generation;
    projectionLocation_ = built.projectionLocation;
    textureLocation_ = built.textureLocation;
    if (!glName_) logDiagnostic("ShaderProgram: " + describe() + " does not build: " + built.error);
    return glName_;
}

} // namespace engine
