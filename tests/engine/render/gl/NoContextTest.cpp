// Frames without a current context: they update and skip drawing; only a host-surface view says so, once.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/node/Scene.h"
#include "engine/render/gl/GlContext.h"
#include "support/EngineFixture.h"

#include <memory>
#include <vector>

namespace testing_support {
namespace {

// Swaps in a log sink of its own for the length of each test, so the engine's log lines land in
// lines_ and can be counted beside the frames.
class NoContext : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override
    {
        // The installed lambda holds `this`, so the earlier sink must return before this object
        // dies; what the base teardown logs is not collected.
        engine::setLogSink(std::move(previous_));
        EngineFixture::TearDown();
    }
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

TEST_F(NoContext, AHostSurfaceWithoutAContextSaysSoOnceAndFramesGoOn)
{
    ASSERT_FALSE(engine::gl::hasCurrentContext());
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(
        std::make_unique<engine::View>(engine::Size{64, 64}, engine::ViewSurface::HostContext));
    director->runWithScene(engine::Scene::create());
    frames(3);
    EXPECT_EQ(director->getTotalFrames(), 3u);
    // An ASSERT, because the next line reads lines_[0], which does not exist in an empty vector.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("no GL context"), std::string::npos);
}

TEST_F(NoContext, AHeadlessViewSaysNothing)
{
    // Sets no view of its own, so the one the fixture leaves in place is used.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    frames(3);
    EXPECT_TRUE(lines_.empty());
}

} // namespace
} // namespace testing_support
