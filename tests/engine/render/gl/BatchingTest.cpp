// Draw calls per frame: pieces that share texture, program and blending go out together.
#include "GlFixture.h"

#include "engine/director/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/Renderer.h"

namespace testing_support {
namespace {

using engine::Rect;

// Counts the draw calls of a frame to check when sprites are merged into one batch and that
// merging leaves the picture unchanged. Each test gives solid-coloured textures to 8 x 8 sprites
// at a chosen x, draws a frame and then reads the renderer's statistics and, where order matters,
// the pixels. The x positions decide whether sprites overlap, which is what permits or forbids
// reordering.
class Batching : public GlFixture {
protected:
    // Each name gives its own file and so its own texture; two sheets can therefore not share a
    // batch.
    engine::Texture2D* sheet(const std::string& name, engine::Color4B colour)
    {
        return engine::TextureCache::getInstance()->addImage(
            writePicture(name, 16, 16, [colour](int, int) { return colour; }));
    }
    void addSprite(engine::Scene* scene, engine::Texture2D* texture, double x)
    {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, Rect{0, 0, 8, 8});
        sprite->setPosition(x, 32);
        scene->addChild(sprite);
    }
    // These figures describe the last frame only, so drawn() has to come first.
    engine::FrameStats stats() const
    {
        return engine::Director::getInstance()->getRenderer()->getLastFrameStats();
    }
};

TEST_F(Batching, SpritesOfOneSheetShareOneDrawCall)
{
    engine::Scene* scene = runScene();
    engine::Texture2D* cards = sheet("cards.png", kRed);
    addSprite(scene, cards, 10);
    addSprite(scene, cards, 30);
    drawn();
    EXPECT_EQ(stats().drawCalls, 1);
    // Four vertices for each sprite, in a single call.
    EXPECT_EQ(stats().vertices, 8);
}

TEST_F(Batching, AnotherSheetBetweenThemThatOverlapsEndsTheBatch)
{
    engine::Scene* scene = runScene();
    engine::Texture2D* cards = sheet("cards.png", kRed);
    engine::Texture2D* chips = sheet("chips.png", kBlue);
    // Each 8 wide: the chip covers half of each card, so the order must hold.
    addSprite(scene, cards, 10);
    // Sprites are centred on x, so the three span 6 to 14, 10 to 18 and 14 to 22. Pixel 15 is
    // shared by the chip and the last card, pixel 11 by the first card and the chip.
    addSprite(scene, chips, 14);
    addSprite(scene, cards, 18);
    const offscreen::Pixels pixels = drawn();
    EXPECT_EQ(stats().drawCalls, 3);
    EXPECT_EQ(stats().vertices, 12);
    EXPECT_TRUE(near(pixel(pixels, 15, 32), kRed)) << "the last card over the chip";
    EXPECT_TRUE(near(pixel(pixels, 11, 32), kBlue)) << "the chip over the first card";
}

TEST_F(Batching, APieceApartFromWhatCameBetweenJoinsItsSheetsBatch)
{
    engine::Scene* scene = runScene();
    engine::Texture2D* cards = sheet("cards.png", kRed);
    engine::Texture2D* chips = sheet("chips.png", kBlue);
    addSprite(scene, cards, 10);
    addSprite(scene, chips, 30);
    addSprite(scene, cards, 50);
    const offscreen::Pixels batched = drawn();
    // The spans 6 to 14, 26 to 34 and 46 to 54 do not touch, so the last card can be drawn ahead
    // of the chip together with the first card.
    EXPECT_EQ(stats().drawCalls, 2);
    EXPECT_EQ(stats().vertices, 12);
    engine::Director::getInstance()->getRenderer()->setBatching(false);
    // Without batching the sprites are drawn in scene order, which makes that frame the reference
    // for the reordered one.
    EXPECT_EQ(drawn().rgba, batched.rgba) << "drawn in another order, the same picture";
}

TEST_F(Batching, SwitchedOffEveryPieceIsItsOwnCallAndThePictureIsTheSame)
{
    engine::Scene* scene = runScene();
    engine::Texture2D* cards = sheet("cards.png", kRed);
    addSprite(scene, cards, 10);
    addSprite(scene, cards, 30);
    const offscreen::Pixels batched = drawn();
    engine::Director::getInstance()->getRenderer()->setBatching(false);
    const offscreen::Pixels single = drawn();
    // The statistics now belong to the second, unbatched frame.
    EXPECT_EQ(stats().drawCalls, 2);
    EXPECT_EQ(batched.rgba, single.rgba);
}

} // namespace
} // namespace testing_support
