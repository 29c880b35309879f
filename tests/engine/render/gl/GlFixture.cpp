/*
 * Gives each test a live engine that draws into an offscreen frame, and reads the result back as
 * pixels. SetUp makes the context before the director gets its view, then collects log lines until
 * TearDown puts the earlier sink back. A test builds its scene through runScene, adds nodes, and
 * compares points of what drawn returns using pixel and near.
 */
#include "GlFixture.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "host/offscreen/PngFile.h"

#include <cstdlib>

namespace testing_support {

void GlFixture::SetUp()
{
    EngineFixture::SetUp();
    std::string why;
    context_ = offscreen::OffscreenContext::create(kSide, kSide, why);
    // The skip returns from SetUp at once, so no view is set and no sink is installed, yet
    // TearDown still runs.
    if (!context_) GTEST_SKIP() << "no offscreen OpenGL ES 2 context: " << why;
    engine::Director::getInstance()->setOpenGLView(
        std::make_unique<engine::View>(frameSize(), engine::ViewSurface::HostContext));
    previousSink_ = engine::setLogSink([this](const std::string& line) { diagnostics_.push_back(line); });
}

void GlFixture::TearDown()
{
    // A null context means SetUp left before swapping sinks, so previousSink_ holds nothing to
    // restore.
    if (context_) engine::setLogSink(std::move(previousSink_));
    // The scene and caches go with the context still current, so their GL objects are freed.
    EngineFixture::TearDown();
    context_.reset();
}

engine::Scene* GlFixture::runScene()
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    return scene;
}

offscreen::Pixels GlFixture::drawn()
{
    frame();
    return context_->readPixels();
}

engine::Color4B GlFixture::pixel(const offscreen::Pixels& pixels, int x, int y)
{
    // Outside the frame the result has alpha 0, so it does not pass for opaque black.
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return {0, 0, 0, 0};
    // Rows are packed without padding, 4 bytes a pixel: in a 64-wide frame (2, 1) starts at byte
    // (64 + 2) * 4 = 264.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + x) * 4;
    return {pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2], pixels.rgba[at + 3]};
}

std::string GlFixture::writePicture(const std::string& name, int width, int height,
                                    const std::function<engine::Color4B(int, int)>& colour)
{
    offscreen::Pixels pixels{width, height,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = colour(x, y);
            std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    const std::string path = writablePath() + name;
    std::string why;
    // ASSERT_TRUE needs a void function; here a failed write marks the test failed and the path is
    // still returned.
    EXPECT_TRUE(offscreen::writePng(path, pixels, why)) << why;
    return path;
}

void GlFixture::recreateContext()
{
    context_.reset();
    std::string why;
    context_ = offscreen::OffscreenContext::create(kSide, kSide, why);
    ASSERT_TRUE(context_) << why;
    engine::Director::getInstance()->restoreAfterContextLoss();
}

::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance)
{
    // The channels arrive as int, so a difference can go negative before abs: 127 against 128
    // gives 1.
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
           << ") is not (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a) << ")";
}

} // namespace testing_support
