// The spinner: its picture and tint, the 30-degree steps every fifteenth of a second, stop and restart.
#include "toolkit/MvLoadingSprite.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

namespace {

// Steps a spinner frame by frame inside a running scene and reads back its angle, visibility and
// number of running actions. SetUp adds a new spinner to the scene, and it does not turn until
// start() is called. The expected angles count frames from that call, so an extra frame between
// start() and a check can shift the result.
class MvLoadingSpriteTest : public toolkit_test::ToolkitWidgetFixture {
protected:
    void SetUp() override
    {
        ToolkitWidgetFixture::SetUp();
        spinner = MvLoadingSprite::create();
        ASSERT_NE(spinner, nullptr);
        scene->addChild(spinner);
    }
    MvLoadingSprite* spinner = nullptr;
};

TEST_F(MvLoadingSpriteTest, IsTheTintedLoadingPictureAndStillAtFirst)
{
    EXPECT_EQ(spinner->displayFrameName(), "loading.png");
    EXPECT_EQ(spinner->getColor(), (engine::Color3B{126, 74, 16}));
    EXPECT_TRUE(spinner->isVisible());
    frames(10);
    EXPECT_EQ(spinner->getRotation(), 0);
}

TEST_F(MvLoadingSpriteTest, TurnsThirtyDegreesAtOnceAndEveryFourFrames)
{
    spinner->setVisible(false);
    spinner->start();
    EXPECT_TRUE(spinner->isVisible());
    // Frame count after start -> rotation: a step on the first frame, then every 1/15 s (4 frames).
    const struct {
        int frames;
        double degrees;
    } steps[] = {{1, 30}, {3, 30}, {4, 60}, {7, 60}, {8, 90}, {47, 360}, {48, 390}};
    // Rows hold totals since start(), so the loop runs the difference: one frame between {3, 30}
    // and {4, 60}. At 47 frames there have been 1 + 11 steps, 360 degrees; frame 48 gives 390, so
    // the angle is not wrapped.
    int done = 0;
    for (const auto& step : steps) {
        frames(step.frames - done);
        done = step.frames;
        EXPECT_DOUBLE_EQ(spinner->getRotation(), step.degrees) << "after " << step.frames << " frames";
    }
}

TEST_F(MvLoadingSpriteTest, StopHidesAndHoldsTheAngleAndStartRestarts)
{
    spinner->start();
    frames(5);
    const double angle = spinner->getRotation();
    spinner->stop();
    EXPECT_FALSE(spinner->isVisible());
    frames(20);
    EXPECT_EQ(spinner->getRotation(), angle);
    EXPECT_EQ(spinner->numberOfRunningActions(), 0u);

    spinner->start();
    // A second start() must not add another action, or the next frame would turn the picture by 60
    // degrees instead of 30.
    spinner->start();
    EXPECT_EQ(spinner->numberOfRunningActions(), 1u);
    frame();
    EXPECT_DOUBLE_EQ(spinner->getRotation(), angle + 30);
}

} // namespace
