// Shader programs built for real: the game's programs compile, a broken one falls back with one diagnostic.
#include "GlFixture.h"

#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/BuiltinPrograms.h"

#include <algorithm>

namespace testing_support {
namespace {

/// The pack's grey program, as the game loads it.
const std::string kGreyVertex = std::string(BLACKJACK_ASSET_DIR) + "Shaders/GrayColor.vsh";
const std::string kGreyFragment = std::string(BLACKJACK_ASSET_DIR) + "Shaders/GrayColor.fsh";

class Programs : public GlFixture {
protected:
    // Scales an 8 by 8 red picture four times and places it at (32, 32), the pixel both tests
    // sample. The colour found there tells which program drew it.
    engine::Sprite* redSprite()
    {
        engine::Sprite* sprite =
            engine::Sprite::create(writePicture("red.png", 8, 8, [](int, int) { return kRed; }));
        sprite->setScale(4);
        sprite->setPosition(32, 32);
        return sprite;
    }
    // Counts lines that contain `word`, not occurrences: a line with the word twice counts once.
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
    engine::ShaderProgram* grey = engine::ShaderProgram::createWithFilenames(kGreyVertex, kGreyFragment);
    ASSERT_TRUE(grey);
    namespace attribute = engine::shader_attribute;
    // In GL, a name bound to an attribute index takes effect at the next link, so the attributes
    // are named before link().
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
    // Equal red, green and blue show that the grey program drew the sprite; the default one keeps
    // the picture red, as the next test expects.
    EXPECT_TRUE(near(pixel(pixels, 32, 32), {76, 76, 76, 255}));
    EXPECT_TRUE(diagnostics().empty());
}

TEST_F(Programs, ABrokenProgramFallsBackToTheDefaultWithOneDiagnostic)
{
    engine::Scene* scene = runScene();
    // `nonsense` is undeclared, so the vertex half cannot compile, while the fragment half is the
    // engine's own source. The test never calls link() itself.
    engine::ShaderProgram* broken = engine::ShaderProgram::createWithSources(
        "#version 100\nvoid main() { nonsense; }\n", engine::gl::kTexturedFragmentSource, "broken");
    engine::Sprite* sprite = redSprite();
    sprite->setShaderProgram(broken);
    scene->addChild(sprite);
    const offscreen::Pixels first = drawn();
    // A second frame gives the engine a chance to complain again; the counts below must still be
    // one.
    drawn();
    EXPECT_TRUE(near(pixel(first, 32, 32), kRed)) << "drawn with the default program";
    EXPECT_EQ(diagnosticsMentioning("'broken' does not build"), 1u);
    // The total is checked too, so that the fallback may not add a message of its own that lacks
    // the quoted text.
    EXPECT_EQ(diagnostics().size(), 1u);
}

} // namespace
} // namespace testing_support
