// What the renderer puts on a 64 x 64 frame: fills, blending, draw order, transforms, frames, slices, clips,
// timers.
#include "GlFixture.h"

#include "engine/node/Layer.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/Renderer.h"
#include "engine/scroll/ScrollView.h"

#include <optional>
#include <string>

namespace testing_support {
namespace {

using engine::Color4B;
using engine::Point;
using engine::Rect;
using engine::Size;

class DrawPixels : public GlFixture {
protected:
    /// A square sprite of one colour (`side` texels) from a file.
    engine::Sprite* solidSprite(Color4B colour, int side = 8)
    {
        const std::string name = "solid-" + std::to_string(colour.r) + "-" + std::to_string(colour.g) + "-" +
                                 std::to_string(colour.b) + "-" + std::to_string(side) + ".png";
        return engine::Sprite::create(writePicture(name, side, side, [colour](int, int) { return colour; }));
    }
    /// A sprite whose picture is red on the left half and blue on the right, green in the top row.
    engine::Sprite* markedSprite()
    {
        return engine::Sprite::create(writePicture("marked.png", 8, 8, [](int x, int y) {
            if (y == 0) return kGreen;
            return x < 4 ? kRed : kBlue;
        }));
    }
};

TEST_F(DrawPixels, AColourLayerFillsTheFrameAndOneGivenNoColourDrawsNothing)
{
    engine::Scene* scene = runScene();
    scene->addChild(engine::LayerColor::create(kRed));
    // The table's layers are colour layers set up without a colour: containers.
    auto* container = engine::makeAutoreleased<engine::LayerColor>();
    ASSERT_TRUE(container->init());
    scene->addChild(container);
    const offscreen::Pixels pixels = drawn();
    for (Point p : {Point{0, 0}, Point{63, 0}, Point{0, 63}, Point{63, 63}, Point{32, 32}})
        EXPECT_TRUE(near(pixel(pixels, int(p.x), int(p.y)), kRed)) << p.x << "," << p.y;
}

TEST_F(DrawPixels, OpacityBlendsOverWhatIsBelowAndCascades)
{
    engine::Scene* scene = runScene();
    engine::Sprite* half = solidSprite(kWhite);
    half->setScale(2);
    half->setPosition(16, 32);
    half->setOpacity(128);
    scene->addChild(half);

    engine::Node* fading = engine::Node::create();
    fading->setCascadeOpacityEnabled(true);
    fading->setOpacity(128);
    engine::Sprite* child = solidSprite(kWhite);
    child->setScale(2);
    child->setPosition(48, 32);
    fading->addChild(child);
    scene->addChild(fading);

    const offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 16, 32), {128, 128, 128, 255}));
    EXPECT_TRUE(near(pixel(pixels, 48, 32), {128, 128, 128, 255}));
    EXPECT_TRUE(near(pixel(pixels, 2, 2), kBlack));
}

TEST_F(DrawPixels, ZOrderThenArrivalAndNegativeLocalZBeneathTheParent)
{
    engine::Scene* scene = runScene();
    // The parent: red, 32 x 32 in the middle. Beneath it (z -1) a green square
    // reaching further left; above it (z 1) a blue one in its middle; added
    // later at the same z as the green one, a white one that covers the green
    // at the lower left.
    engine::Sprite* parent = solidSprite(kRed, 32);
    parent->setPosition(32, 32);
    scene->addChild(parent);
    engine::Sprite* below = solidSprite(kGreen, 32);
    below->setPosition(4, 16);
    parent->addChild(below, -1);
    engine::Sprite* laterBelow = solidSprite(kWhite, 8);
    laterBelow->setPosition(-8, 0);
    parent->addChild(laterBelow, -1);
    engine::Sprite* above = solidSprite(kBlue, 8);
    above->setPosition(16, 16);
    parent->addChild(above, 1);

    const offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 8, 32), kGreen)) << "beneath, where the parent is not";
    EXPECT_TRUE(near(pixel(pixels, 24, 36), kRed)) << "the parent over its z -1 child";
    EXPECT_TRUE(near(pixel(pixels, 32, 32), kBlue)) << "the z 1 child over the parent";
    EXPECT_TRUE(near(pixel(pixels, 8, 46), kWhite)) << "the later sibling over the earlier one";
}

struct TransformCase {
    const char* name;
    double rotation;
    bool flipX;
    bool flipY;
    // The colours drawn near the lower-left and lower-right corners and in the top row's left half.
    Color4B left, right, top;
};

class DrawTransforms : public DrawPixels, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(DrawTransforms, CornersLandWhereTheTransformPutsThem)
{
    const TransformCase& c = GetParam();
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = markedSprite();
    sprite->setScale(6);
    sprite->setPosition(32, 32);
    sprite->setRotation(c.rotation);
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    scene->addChild(sprite);
    const offscreen::Pixels pixels = drawn();
    // The 48-pixel square spans 8..56; its outer rows and columns are 6 pixels
    // wide. Texels are filtered linearly, so each point is at a texel's centre
    // across the edge it is near.
    EXPECT_TRUE(near(pixel(pixels, 12, 44), c.left)) << "lower left";
    EXPECT_TRUE(near(pixel(pixels, 53, 44), c.right)) << "lower right";
    EXPECT_TRUE(near(pixel(pixels, 20, 10), c.top)) << "upper left, in the top row";
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, DrawTransforms,
    ::testing::Values(TransformCase{"upright", 0, false, false, kRed, kBlue, kGreen},
                      TransformCase{"flipX", 0, true, false, kBlue, kRed, kGreen},
                      TransformCase{"flipY", 0, false, true, kRed, kBlue, kRed},
                      // A quarter clockwise: the left half goes up, the top row to the right.
                      TransformCase{"rotated90", 90, false, false, kBlue, kGreen, kRed}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DrawPixels, ARotatedFrameOfASheetShowsUpright)
{
    engine::Scene* scene = runScene();
    // The image is 4 x 8, red above green; the sheet stores it turned a
    // quarter clockwise as an 8 x 4 block: green on the left, red on the right.
    const std::string sheet =
        writePicture("sheet.png", 8, 4, [](int x, int) { return x < 4 ? kGreen : kRed; });
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(sheet);
    ASSERT_TRUE(texture);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, Rect{0, 0, 4, 8}, true, {}, Size{4, 8});
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setScale(6);
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    const offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 32, 14), kRed)) << "the image's top";
    EXPECT_TRUE(near(pixel(pixels, 32, 50), kGreen)) << "the image's bottom";
}

TEST_F(DrawPixels, ANineSliceKeepsItsCornersAndStretchesItsMiddle)
{
    engine::Scene* scene = runScene();
    // 12 x 12: a red border 4 texels wide around a blue middle.
    const std::string file = writePicture("framed.png", 12, 12, [](int x, int y) {
        return (x < 4 || y < 4 || x >= 8 || y >= 8) ? kRed : kBlue;
    });
    engine::Scale9Sprite* slices = engine::Scale9Sprite::create(file, Rect{4, 4, 4, 4});
    ASSERT_TRUE(slices);
    slices->setPreferredSize(Size{48, 48});
    slices->setPosition(32, 32);
    scene->addChild(slices);
    const offscreen::Pixels pixels = drawn();
    // The node spans 8..56; the border stays 4 pixels wide on every side.
    EXPECT_TRUE(near(pixel(pixels, 9, 9), kRed)) << "a corner";
    EXPECT_TRUE(near(pixel(pixels, 32, 10), kRed)) << "the top edge, stretched along";
    // Filtered linearly, the middle's outer texels take a little of the border.
    EXPECT_TRUE(near(pixel(pixels, 16, 32), kBlue, 16)) << "inside the left edge";
    EXPECT_TRUE(near(pixel(pixels, 32, 32), kBlue)) << "the middle";
    EXPECT_TRUE(near(pixel(pixels, 4, 32), kBlack)) << "outside";
}

TEST_F(DrawPixels, AClipShowsChildrenOnlyInsideItsRectangle)
{
    engine::Scene* scene = runScene();
    engine::ClippingNode* clip = engine::ClippingNode::create(Rect{0, 0, 32, 64});
    clip->addChild(engine::LayerColor::create(kRed));
    scene->addChild(clip);
    const offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 8, 32), kRed));
    EXPECT_TRUE(near(pixel(pixels, 40, 32), kBlack));
}

TEST_F(DrawPixels, AScrollViewShowsItsContentOnlyInsideItsView)
{
    engine::Scene* scene = runScene();
    engine::ScrollView* view = engine::ScrollView::create(Size{32, 64});
    ASSERT_TRUE(view);
    view->getContainer()->addChild(engine::LayerColor::create(kRed));
    scene->addChild(view);
    offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 8, 32), kRed));
    EXPECT_TRUE(near(pixel(pixels, 40, 32), kBlack));
    view->setClippingToBounds(false);
    pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 40, 32), kRed));
}

TEST_F(DrawPixels, ARotatedOrInvertedClipCutsByTheStencil)
{
    engine::Scene* scene = runScene();
    // A 32 x 32 clip turned by 45 degrees around the frame's centre: a diamond.
    engine::ClippingNode* diamond = engine::ClippingNode::create(Rect{0, 0, 32, 32});
    diamond->setContentSize(Size{32, 32});
    diamond->setAnchorPoint(Point{0.5, 0.5});
    diamond->setPosition(32, 32);
    diamond->setRotation(45);
    engine::LayerColor* fill = engine::LayerColor::create(kRed, 64, 64);
    fill->setPosition(-16, -16);
    diamond->addChild(fill);
    scene->addChild(diamond);
    // Inverted: its child shows only outside the rectangle, in the 4 columns on the right.
    engine::ClippingNode* outside = engine::ClippingNode::create(Rect{0, 0, 60, 64});
    outside->setInverted(true);
    outside->addChild(engine::LayerColor::create(kBlue));
    scene->addChild(outside);

    const offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 32, 32), kRed)) << "the diamond's middle";
    EXPECT_TRUE(near(pixel(pixels, 32, 12), kRed)) << "near its top tip";
    EXPECT_TRUE(near(pixel(pixels, 14, 14), kBlack)) << "outside, past the diamond's edge";
    EXPECT_TRUE(near(pixel(pixels, 62, 32), kBlue)) << "outside the inverted clip's rectangle";
    EXPECT_TRUE(near(pixel(pixels, 4, 60), kBlack)) << "inside the inverted clip's rectangle";
}

TEST_F(DrawPixels, NestedClipsShowOnlyWhatEveryLevelShows)
{
    // The outer clip keeps the left half, the inner one the lower half; each
    // may be inverted, and turned by a quarter (the same band cut by the
    // stencil rather than the scissor): every mix must show exactly the
    // points both levels show.
    struct Level {
        bool inverted;
        bool turned;
    };
    const auto makeClip = [](Rect rect, Level level) {
        engine::ClippingNode* clip = engine::ClippingNode::create(rect);
        clip->setInverted(level.inverted);
        clip->setContentSize(Size{64, 64});
        clip->setAnchorPoint(Point{0.5, 0.5});
        clip->setPosition(32, 32);
        if (level.turned) clip->setRotation(90);
        return clip;
    };
    engine::Scene* scene = runScene();
    for (int mix = 0; mix < 16; ++mix) {
        const Level outerLevel{(mix & 1) != 0, (mix & 2) != 0};
        const Level innerLevel{(mix & 4) != 0, (mix & 8) != 0};
        SCOPED_TRACE("outer inverted " + std::to_string(outerLevel.inverted) + " turned " +
                     std::to_string(outerLevel.turned) + ", inner inverted " +
                     std::to_string(innerLevel.inverted) + " turned " + std::to_string(innerLevel.turned));
        scene->removeAllChildren();
        engine::ClippingNode* outer = makeClip(Rect{0, 0, 32, 64}, outerLevel);
        engine::ClippingNode* inner = makeClip(Rect{0, 0, 64, 32}, innerLevel);
        inner->addChild(engine::LayerColor::create(kBlue, 64, 64));
        outer->addChild(inner);
        scene->addChild(outer);
        const offscreen::Pixels pixels = drawn();
        for (int row : {8, 24, 40, 56}) {
            for (int column : {8, 24, 40, 56}) {
                const Point world{column + 0.5, 64 - row - 0.5};
                const auto shownBy = [&](const engine::ClippingNode* clip) {
                    const std::optional<Point> local = clip->convertToNodeSpace(world);
                    return local && clip->isPointShown(*local);
                };
                const bool shown = shownBy(outer) && shownBy(inner);
                EXPECT_TRUE(near(pixel(pixels, column, row), shown ? kBlue : kBlack))
                    << "column " << column << ", row " << row;
            }
        }
    }
}

/// Stands for a label: draws a run of glyph quads from an atlas.
class GlyphRun : public engine::Node {
public:
    engine::RefPtr<engine::Texture2D> atlas;
    std::vector<engine::GlyphQuad> quads;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& toPixels) const override
    {
        renderer.drawGlyphQuads(toPixels, quads, atlas.get());
    }
};

TEST_F(DrawPixels, GlyphQuadsShowTheirPieceOfTheAtlasInTheirColour)
{
    engine::Scene* scene = runScene();
    // A white atlas whose right half is transparent: a glyph tints the white.
    auto* run = engine::makeAutoreleased<GlyphRun>();
    run->atlas =
        engine::TextureCache::getInstance()->addImage(writePicture("atlas.png", 8, 8, [](int x, int) {
            return x < 4 ? kWhite : Color4B{255, 255, 255, 0};
        }));
    run->quads = {{.rect = Rect{0, 0, 32, 64}, .page = 0, .uv = Rect{0, 0, 1, 1}, .color = kGreen}};
    scene->addChild(run);
    const offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 4, 32), kGreen)) << "the atlas's white, tinted";
    EXPECT_TRUE(near(pixel(pixels, 28, 32), kBlack)) << "the atlas's transparent half";
    EXPECT_TRUE(near(pixel(pixels, 48, 32), kBlack)) << "outside the quad";
}

TEST_F(DrawPixels, ParticlesFlyOutAtTheirAngleAndFade)
{
    engine::Scene* scene = runScene();
    const std::string plist = writablePath() + "sparks.plist";
    std::FILE* file = std::fopen(plist.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>20</integer>
<key>particleLifespan</key><real>1</real>
<key>angle</key><real>0</real>
<key>speed</key><real>40</real>
</dict></plist>
)",
               file);
    std::fclose(file);
    engine::ParticleSystem* sparks = engine::ParticleSystem::create(plist);
    ASSERT_TRUE(sparks);
    sparks->setPosition(16, 32);
    scene->addChild(sparks);
    advance(0.5);
    const offscreen::Pixels pixels = drawn();
    // Half a second in, the particles reach 20 points to the right of the emitter.
    EXPECT_GT(pixel(pixels, 26, 32).r, 100) << "on the way";
    EXPECT_TRUE(near(pixel(pixels, 8, 32), kBlack)) << "behind the emitter";
    EXPECT_TRUE(near(pixel(pixels, 46, 32), kBlack)) << "further than they got";
    EXPECT_TRUE(near(pixel(pixels, 26, 20), kBlack)) << "off their line";
}

TEST_F(DrawPixels, ProgressTimersShowTheirShare)
{
    engine::Scene* scene = runScene();
    engine::ProgressTimer* bar = engine::ProgressTimer::create(solidSprite(kRed, 32));
    bar->setType(engine::ProgressTimerType::Bar);
    bar->setMidpoint(Point{0, 0.5});
    bar->setBarChangeRate(Point{1, 0});
    bar->setPercentage(50);
    bar->setPosition(16, 48);
    scene->addChild(bar);
    engine::ProgressTimer* radial = engine::ProgressTimer::create(solidSprite(kGreen, 32));
    radial->setPercentage(25);
    radial->setPosition(48, 16);
    scene->addChild(radial);

    const offscreen::Pixels pixels = drawn();
    // The bar covers the upper left quarter of the frame; its left half is shown.
    EXPECT_TRUE(near(pixel(pixels, 4, 16), kRed));
    EXPECT_TRUE(near(pixel(pixels, 28, 16), kBlack));
    // The radial timer covers the lower right quarter; a quarter turn from twelve o'clock is its upper right.
    EXPECT_TRUE(near(pixel(pixels, 56, 40), kGreen)) << "upper right";
    EXPECT_TRUE(near(pixel(pixels, 40, 40), kBlack)) << "upper left";
    EXPECT_TRUE(near(pixel(pixels, 56, 56), kBlack)) << "lower right";
}

} // namespace
} // namespace testing_support
