// Shader programs built for real: the game's programs compile, a broken one falls back with one diagnostic.
#include "GlFixture.h"

#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace testing_support {
namespace {

constexpr const char* kGreyVertex = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kGreyFragment = R"(#version 100
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

class Programs : public GlFixture {
protected:
    engine::Sprite* redSprite()
    {
        engine::Sprite* sprite =
            engine::Sprite::create(writePicture("red.png", 8, 8, [](int, int) { return kRed; }));
        sprite->setScale(4);
        sprite->setPosition(32, 32);
        return sprite;
    }
    std::size_t diagnosticsMentioning(const std::string& word) const
    {
        return static_cast<std::size_t>(
            std::count_if(diagnostics().begin(), diagnostics().end(),
                          [&](const std::string& l) { return l.find(word) != l.npos; }));
    }
};

TEST_F(Programs, AGameProgramFromFilesCompilesAtLinkAndDraws)
{
    engine::Scene* scene = runScene();
    std::FILE* vertex = std::fopen((writablePath() + "Grey.vsh").c_str(), "w");
    std::FILE* fragment = std::fopen((writablePath() + "Grey.fsh").c_str(), "w");
    ASSERT_TRUE(vertex && fragment);
    std::fputs(kGreyVertex, vertex);
    std::fputs(kGreyFragment, fragment);
    std::fclose(vertex);
    std::fclose(fragment);
    engine::ShaderProgram* grey =
        engine::ShaderProgram::createWithFilenames(writablePath() + "Grey.vsh", writablePath() + "Grey.fsh");
    ASSERT_TRUE(grey);
    namespace attribute = engine::shader_attribute;
    grey->addAttribute(attribute::kPosition, attribute::kPositionIndex);
    grey->addAttribute(attribute::kColor, attribute::kColorIndex);
    grey->addAttribute(attribute::kTexCoord, attribute::kTexCoordIndex);
    EXPECT_TRUE(grey->link());
    EXPECT_NE(grey->glName(), 0u);
    engine::ShaderCache::getInstance()->addProgram(grey, "grey");

    engine::Sprite* sprite = redSprite();
    sprite->setShaderProgram(grey);
    scene->addChild(sprite);
    const offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 32, 32), {76, 76, 76, 255}));
    EXPECT_TRUE(diagnostics().empty());
}

TEST_F(Programs, ABrokenProgramFallsBackToTheDefaultWithOneDiagnostic)
{
    engine::Scene* scene = runScene();
    engine::ShaderProgram* broken = engine::ShaderProgram::createWithSources(
        "#version 100\nvoid main() { nonsense; }\n", kGreyFragment, "broken");
    engine::Sprite* sprite = redSprite();
    sprite->setShaderProgram(broken);
    scene->addChild(sprite);
    const offscreen::Pixels first = drawn();
    drawn();
    EXPECT_TRUE(near(pixel(first, 32, 32), kRed)) << "drawn with the default program";
    EXPECT_EQ(diagnosticsMentioning("'broken' does not build"), 1u);
    EXPECT_EQ(diagnostics().size(), 1u);
}

} // namespace
} // namespace testing_support
