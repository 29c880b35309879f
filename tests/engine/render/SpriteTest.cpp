// Sprites: creation paths, display frames by object and by name, flips and the node-tree dump.
#include "engine/render/Sprite.h"

#include "engine/node/NodeTreeDump.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include "../platform/LogCapture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using testing_support::LogCapture;

// Checks what a sprite shows and how it reports it, against the frames of one fixture sheet loaded
// before each test. Frames come from the shared cache by name, and sprites are made from files,
// textures, frames or names, then switched, flipped and dumped. Sizes are in points but equal the
// sheet's pixels here, since no test changes the content scale factor. Failed creation must give
// null, and a failed change must leave the sprite as it was.
class SpriteTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_TEST_FIXTURES);
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/sheet.plist"));
    }
    // A name that is not in the cache gives null and one log line, which would disturb a test that
    // counts lines.
    static engine::SpriteFrame* frame(const char* name)
    {
        return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    }
};

TEST_F(SpriteTest, EachCreationPathShowsItsRectangleAtItsSize)
{
    // The one texture that every sprite below must share, whichever way it was created.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("engine/sheet.png");
    struct Case {
        const char* name;
        Sprite* sprite;
        Rect rect;
        Size size;
    };
    // The content size equals the rectangle except for a trimmed frame: glow.png draws 10 x 12
    // pixels of the sheet but takes up its original 16 x 20, so layout does not shift when the
    // transparent border is cut away.
    const Case cases[] = {
        {"file", Sprite::create("engine/sheet.png"), {0, 0, 64, 32}, {64, 32}},
        {"file and rectangle", Sprite::create("engine/sheet.png", Rect{2, 3, 10, 5}), {2, 3, 10, 5}, {10, 5}},
        {"texture", Sprite::createWithTexture(texture), {0, 0, 64, 32}, {64, 32}},
        {"texture and rectangle", Sprite::createWithTexture(texture, Rect{1, 1, 4, 4}), {1, 1, 4, 4}, {4, 4}},
        {"frame", Sprite::createWithSpriteFrame(frame("card_b.png")), {16, 0, 16, 24}, {16, 24}},
        {"trimmed frame by name", Sprite::createWithSpriteFrameName("glow.png"), {48, 0, 10, 12}, {16, 20}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.name;
        EXPECT_EQ(c.sprite->getTexture(), texture) << c.name;
        EXPECT_EQ(c.sprite->getTextureRect(), c.rect) << c.name;
        EXPECT_EQ(c.sprite->getContentSize(), c.size) << c.name;
        EXPECT_EQ(c.sprite->getAnchorPoint(), (engine::Point{0.5, 0.5})) << c.name;
    }
}

// Null arguments are refused silently, whereas a name that cannot be resolved is logged. The
// capture counts across the whole test: one line after the missing file, still one after the four
// calls that follow its creation attempt, two after the missing frame.
TEST_F(SpriteTest, CreationFailsWithNullForMissingInputs)
{
    LogCapture log;
    EXPECT_EQ(Sprite::create("engine/missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr, Rect{0, 0, 1, 1}), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(log.count(), 1u) << "the missing file";
    EXPECT_EQ(Sprite::createWithSpriteFrameName("server_sent_this.png"), nullptr);
    EXPECT_EQ(log.count(), 2u) << "one line for the missing frame";
}

TEST_F(SpriteTest, DisplayFramesChangeByObjectAndByName)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("card_a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("card_a.png")));
    EXPECT_FALSE(sprite->isFrameDisplayed(frame("card_b.png")));

    sprite->setDisplayFrameWithName("chip.png");
    EXPECT_EQ(sprite->getDisplayFrame(), frame("chip.png"));
    EXPECT_EQ(sprite->displayFrameName(), "chip.png");
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // A rotated frame reports its upright size, 24 x 16, although it lies on its side in the
    // sheet.
    EXPECT_EQ(sprite->getContentSize(), (Size{24, 16}));

    sprite->setDisplayFrame(frame("card_b.png"));
    EXPECT_EQ(sprite->displayFrameName(), "card_b.png");
    // The rotation belongs to the frame, so the next upright frame has to clear it.
    EXPECT_FALSE(sprite->isTextureRectRotated());

    // Starts here so that only the failing change is counted.
    LogCapture log;
    sprite->setDisplayFrameWithName("no_such_frame");
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(sprite->displayFrameName(), "card_b.png") << "a missing frame changes nothing";
    // Null is ignored in the same way as an unknown name: the old frame stays.
    sprite->setDisplayFrame(nullptr);
    EXPECT_EQ(sprite->displayFrameName(), "card_b.png");
}

// Frames are compared by texture and rectangle, not by object, so a sprite that never received the
// frame still counts as showing it. The name is different: it comes only with a frame, so here it
// is empty.
TEST_F(SpriteTest, ASpriteOfTheSameTextureAndRectangleShowsAnEqualFrame)
{
    engine::SpriteFrame* card = frame("card_a.png");
    Sprite* sprite = Sprite::createWithTexture(card->getTexture(), card->getRect());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(card));
    EXPECT_EQ(sprite->displayFrameName(), "") << "a rectangle set by hand has no name";
}

TEST_F(SpriteTest, TextureAndRectangleCanBeSetLater)
{
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{0, 0}));

    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("engine/sheet.png");
    // The first texture brings the full 64 x 32 rectangle with it. It has to be set before the
    // smaller rectangle, which then also sets the content size.
    sprite->setTexture(texture);
    EXPECT_EQ(sprite->getTextureRect(), (Rect{0, 0, 64, 32})) << "a sprite without a texture takes all of it";
    sprite->setTextureRect(Rect{8, 8, 4, 2});
    EXPECT_EQ(sprite->getContentSize(), (Size{4, 2}));
}

// A sprite is named by its frame if it has one and otherwise by its file; flips are appended only
// when they are on.
TEST_F(SpriteTest, TheDumpNamesTheFrameOrFileAndTheFlips)
{
    Sprite* byFrame = Sprite::createWithSpriteFrameName("glow.png");
    Sprite* byFile = Sprite::create("engine/sheet.png");
    ASSERT_TRUE(byFrame && byFile);
    EXPECT_EQ(byFrame->dumpAttributes(), "frame=\"glow.png\"");
    EXPECT_EQ(byFile->dumpAttributes(), "file=\"engine/sheet.png\"");

    byFrame->setFlipX(true);
    EXPECT_TRUE(byFrame->isFlipX());
    EXPECT_EQ(byFrame->dumpAttributes(), "frame=\"glow.png\" flipX");
    byFile->setFlipY(true);
    EXPECT_EQ(byFile->dumpAttributes(), "file=\"engine/sheet.png\" flipY");

    // Makes the file sprite a child, so the tree dump prints it on a second line, two spaces
    // deeper, with the same attribute text after the common node fields.
    byFrame->addChild(byFile);
    EXPECT_EQ(engine::dumpNodeTree(byFrame),
              "Sprite tag=-1 z=0 pos=(0,0) opacity=255 frame=\"glow.png\" flipX\n"
              "  Sprite tag=-1 z=0 pos=(0,0) opacity=255 file=\"engine/sheet.png\" flipY\n");
}

} // namespace
