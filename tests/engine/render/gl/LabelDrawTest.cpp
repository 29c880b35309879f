// Labels on the frame: the pack's glyphs where the FreeType fonts are installed, batched across labels.
#include "GlFixture.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/font/FreeTypeFonts.h"
#include "engine/render/gl/Renderer.h"

#include <algorithm>

namespace testing_support {
namespace {

using engine::Label;
using engine::Point;

/// Lit pixels and the brightest red and green channels in a part of the frame.
struct Lit {
    int count = 0;
    int brightestRed = 0;
    int brightestGreen = 0;
};

class LabelDraw : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_ASSET_DIR);
        ASSERT_TRUE(engine::installFreeTypeFonts());
    }
    void TearDown() override
    {
        engine::uninstallFreeTypeFonts();
        GlFixture::TearDown();
    }

    static Label* addLabel(engine::Scene* scene, const char* text, Point at, double size = 24)
    {
        Label* label = Label::create(text, "Sans", size);
        label->setPosition(at);
        scene->addChild(label);
        return label;
    }
    /// Columns [x0, x1) of every row.
    static Lit lit(const offscreen::Pixels& pixels, int x0, int x1)
    {
        Lit found;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = x0; x < x1; ++x) {
                const engine::Color4B c = pixel(pixels, x, y);
                if (c.r + c.g + c.b > 60) ++found.count;
                found.brightestRed = std::max<int>(found.brightestRed, c.r);
                found.brightestGreen = std::max<int>(found.brightestGreen, c.g);
            }
        }
        return found;
    }
    engine::FrameStats stats() const
    {
        return engine::Director::getInstance()->getRenderer()->getLastFrameStats();
    }
};

TEST_F(LabelDraw, GlyphsShowOnlyWithTheFreeTypeFontsInstalled)
{
    engine::Scene* scene = runScene();
    addLabel(scene, "HH", Point{16, 32});
    const Lit drawn = lit(this->drawn(), 0, 32);
    EXPECT_GT(drawn.count, 40) << "two capitals' strokes";
    EXPECT_GT(drawn.brightestRed, 240) << "white glyphs, full coverage in the stems";
    EXPECT_EQ(lit(this->drawn(), 32, 64).count, 0) << "nothing right of the label";

    // The fixed advances have no glyphs: a label then draws nothing at all.
    engine::uninstallFreeTypeFonts();
    EXPECT_EQ(lit(this->drawn(), 0, 64).count, 0);
}

TEST_F(LabelDraw, LabelsThatBringNewGlyphsShareOneDrawCall)
{
    engine::Scene* scene = runScene();
    // Each label rasterises glyphs the one before it did not need, so the
    // page changes between them within the frame.
    addLabel(scene, "AB", Point{16, 48});
    addLabel(scene, "CD", Point{48, 16});
    const offscreen::Pixels pixels = drawn();
    EXPECT_EQ(stats().drawCalls, 1);
    EXPECT_GT(lit(pixels, 0, 32).count, 20)
        << "the first label's glyphs, from the page as it ended the frame";
    EXPECT_GT(lit(pixels, 32, 64).count, 20) << "the second label's";
}

TEST_F(LabelDraw, ANewTextShowsGlyphsPackedAfterThePageWasUploaded)
{
    engine::Scene* scene = runScene();
    Label* label = addLabel(scene, "I", Point{32, 32});
    drawn();
    label->setString("IWWW");
    EXPECT_GT(lit(drawn(), 0, 64).count, 120) << "the W's came in a later frame";
}

TEST_F(LabelDraw, OpacityScalesTheGlyphsOnce)
{
    engine::Scene* scene = runScene();
    Label* label = addLabel(scene, "H", Point{32, 32}, 40);
    label->setOpacity(128);
    const int brightest = lit(drawn(), 0, 64).brightestRed;
    EXPECT_NEAR(brightest, 128, 6) << "half the white over black, not a quarter";
}

TEST_F(LabelDraw, AStrokeOutlinesTheGlyphsInItsColourUnderTheFill)
{
    engine::Scene* scene = runScene();
    Label* label = addLabel(scene, "H", Point{32, 32}, 40);
    label->setColor(engine::Color3B{0, 255, 0});
    label->enableStroke(engine::Color3B{255, 0, 0}, 2);
    const Lit drawn = lit(this->drawn(), 0, 64);
    EXPECT_GT(drawn.brightestRed, 200) << "the outline";
    EXPECT_GT(drawn.brightestGreen, 200) << "the fill on top";
    EXPECT_EQ(stats().drawCalls, 1) << "the outline samples the fill's page";
}

TEST_F(LabelDraw, GlyphPagesComeBackAfterAContextLoss)
{
    engine::Scene* scene = runScene();
    addLabel(scene, "HH", Point{32, 32});
    const int before = lit(drawn(), 0, 64).count;
    ASSERT_GT(before, 0);
    recreateContext();
    EXPECT_EQ(lit(drawn(), 0, 64).count, before);
    EXPECT_TRUE(diagnostics().empty()) << diagnostics().front();
}

TEST_F(LabelDraw, FontsInstalledAnewNeverShowTheOldAtlasPixels)
{
    engine::Scene* scene = runScene();
    Label* label = addLabel(scene, "HH", Point{32, 32});
    drawn();
    // A new atlas packs its first glyph where the old one packed its own.
    engine::uninstallFreeTypeFonts();
    ASSERT_TRUE(engine::installFreeTypeFonts());
    label->setString("WW");
    const offscreen::Pixels shown = drawn();

    // A renderer that never saw the old atlas draws the truth.
    engine::Renderer fresh;
    engine::Director* director = engine::Director::getInstance();
    fresh.drawFrame(*director->getRunningScene(), *director->getOpenGLView());
    EXPECT_EQ(shown.rgba, context_->readPixels().rgba);
}

} // namespace
} // namespace testing_support
