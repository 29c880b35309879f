// Shader programs and the shader cache: sources read through the locator, bindings, link state, keys.
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

#include "WidgetFixture.h"

#include <map>
#include <string>

namespace {

/// Table rows print as their names.
using widget_test::PrintTo;

using engine::RefPtr;
using engine::ShaderCache;
using engine::ShaderProgram;
namespace attribute = engine::shader_attribute;

// Builds shader programs from fixture files and checks what they report, then how the cache holds
// them by key. WidgetFixture sets the resource root before each test, so the two names below
// resolve to checked-in files, and its log counts the diagnostics written during the test. Failed
// creation is covered by a table of file pairs that all run through one parameterized test.
constexpr const char* kVertex = "engine/shaders/Gray.vsh";
constexpr const char* kFragment = "engine/shaders/Gray.fsh";
constexpr const char* kGrayKey = "GrayProgram";

class Shaders : public widget_test::WidgetFixture {};

TEST_F(Shaders, AProgramKeepsItsSourcesAndBindings)
{
    ShaderProgram* program = ShaderProgram::createWithFilenames(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getVertexFileName(), kVertex);
    EXPECT_EQ(program->getFragmentFileName(), kFragment);
    // Looking for text from inside each file proves that the contents were read, not only that the
    // names were kept.
    EXPECT_NE(program->getVertexSource().find("attribute vec2 a_texCoord;"), std::string::npos);
    EXPECT_NE(program->getFragmentSource().find("gl_FragColor"), std::string::npos);

    program->addAttribute(attribute::kPosition, attribute::kPositionIndex);
    program->addAttribute(attribute::kColor, attribute::kColorIndex);
    program->addAttribute(attribute::kTexCoord, attribute::kTexCoordIndex);
    EXPECT_EQ(program->getAttributes(),
              (std::map<std::string, int>{{"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}}));
    // Adding a name that is already bound replaces its index, so a_color goes from 1 to 5. An
    // unbound name gives nullopt, because 0 is a real index, that of a_position.
    program->addAttribute("a_color", 5);
    EXPECT_EQ(program->attributeIndex("a_color"), 5);
    EXPECT_EQ(program->attributeIndex("a_normal"), std::nullopt);
}

TEST_F(Shaders, LinkAndUniformUpdatesAreRecorded)
{
    ShaderProgram* program = ShaderProgram::createWithFilenames(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->isLinked());
    EXPECT_EQ(program->getUniformUpdateCount(), 0);
    EXPECT_TRUE(program->link());
    program->updateUniforms();
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(program->getLinkCount(), 1);
    EXPECT_EQ(program->getUniformUpdateCount(), 1);
}

TEST_F(Shaders, TheCacheStoresProgramsUnderKeysAndKeepsThemAlive)
{
    ShaderCache* cache = ShaderCache::getInstance();
    EXPECT_EQ(cache->programForKey(kGrayKey), nullptr);
    EXPECT_EQ(log.count(), 0u) << "asking for a missing key is an ordinary question";

    RefPtr<ShaderProgram> program(ShaderProgram::createWithFilenames(kVertex, kFragment));
    cache->addProgram(program.get(), kGrayKey);
    EXPECT_EQ(cache->programForKey(kGrayKey), program.get());
    // A frame passes before the count is read, so that a reference let go at the end of a frame is
    // not counted.
    frame();
    EXPECT_EQ(program->refCount(), 2u) << "the cache and this test";

    RefPtr<ShaderProgram> other(ShaderProgram::createWithFilenames(kVertex, kFragment));
    cache->addProgram(other.get(), kGrayKey);
    EXPECT_EQ(cache->programForKey(kGrayKey), other.get());
    frame();
    EXPECT_EQ(program->refCount(), 1u) << "a replaced program is let go";
    // A null program is ignored and does not clear the key: the entry stays until removeProgram.
    cache->addProgram(nullptr, kGrayKey);
    EXPECT_EQ(cache->programForKey(kGrayKey), other.get());

    cache->removeProgram(kGrayKey);
    EXPECT_EQ(cache->getProgramCount(), 0u);
}

struct MissingCase {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Shaders is already a GoogleTest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class ShaderFailures : public Shaders, public ::testing::WithParamInterface<MissingCase> {};

const MissingCase missingCases[] = {
    {"MissingVertexFile", "engine/shaders/None.vsh", kFragment},
    {"MissingFragmentFile", kVertex, "engine/shaders/None.fsh"},
    {"BothMissing", "engine/shaders/None.vsh", "engine/shaders/None.fsh"},
    {"EmptyFragmentFile", kVertex, "engine/shaders/Empty.fsh"},
};

TEST_P(ShaderFailures, GiveNullAndOneDiagnostic)
{
    // The row with both files missing expects a single diagnostic too, not one for each file.
    EXPECT_EQ(ShaderProgram::createWithFilenames(GetParam().vertex, GetParam().fragment), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

// The last argument names each test after its row. GoogleTest needs these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShaderFailures, ::testing::ValuesIn(missingCases),
                         [](const ::testing::TestParamInfo<MissingCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
