// The host's overlay: drawn over whatever scene runs, in the same frame, until it is taken away.
#include "GlFixture.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"

namespace testing_support {
namespace {

class Overlay : public GlFixture {};

TEST_F(Overlay, IsDrawnOverTheSceneUntilTakenAwayAndOutlivesASceneChange)
{
    engine::Scene* scene = runScene();
    scene->addChild(engine::LayerColor::create(kRed));
    // No position is set, so the box keeps the lower-left corner at half the side each way. Sample
    // rows count from the top: (8, 56) lies inside the box and (56, 8) outside.
    engine::LayerColor* box = engine::LayerColor::create(kBlue, kSide / 2.0, kSide / 2.0);
    engine::Director* director = engine::Director::getInstance();
    director->setOverlay(box);

    offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 8, 56), kBlue)) << "the lower-left quarter is the overlay's";
    EXPECT_TRUE(near(pixel(pixels, 56, 8), kRed)) << "the scene shows around it";

    engine::Scene* next = engine::Scene::create();
    next->addChild(engine::LayerColor::create(kGreen));
    // The box was never added as a child of either scene; the director alone links it to the
    // frame, so replacing the scene leaves it drawn.
    director->replaceScene(next);
    pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 8, 56), kBlue)) << "the host's box stays over the next scene";
    EXPECT_TRUE(near(pixel(pixels, 56, 8), kGreen));

    // The same pixel turns from blue to green, which shows the box has gone.
    director->setOverlay(nullptr);
    pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 8, 56), kGreen));
}

} // namespace
} // namespace testing_support
