// Sprite batches: one texture shared with the sheet, refusals, order, colour and capacity.
#include "engine/render/SpriteBatchNode.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

#include "../render/TestImages.h"
#include "WidgetFixture.h"

#include <vector>

namespace {

using engine::Node;
using engine::Sprite;
using engine::SpriteBatchNode;
using widget_test::WidgetFixture;

// Puts sprites and other nodes into a batch and checks which it accepts, how it orders them and
// what it passes on to them. The fixture adds a second image to the sheet that WidgetFixture has
// loaded, so that a sprite with a different texture is at hand. A refused child shows in three
// places: one line in the log, no parent on the child and no change in the batch's count.
class SpriteBatch : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The base SetUp has made the writable folder a search path, so the tests can load this
        // image by its bare name.
        testing_support::writeBytes(writablePath() + "other.png", testing_support::makePng(8, 8));
    }
    /// A batch on the sheet's texture, named from the resource root.
    SpriteBatchNode* sheetBatch(std::size_t capacity = 4)
    {
        SpriteBatchNode* batch = SpriteBatchNode::create(widget_test::kSheetTexture, capacity);
        // A fatal ASSERT_NE cannot be used in a function that returns a value, so a null batch is
        // reported here and still handed to the caller.
        EXPECT_NE(batch, nullptr);
        return batch;
    }
};

TEST_F(SpriteBatch, TakesSheetSpritesWhoseTextureIsItsFile)
{
    SpriteBatchNode* batch = sheetBatch();
    Sprite* card = Sprite::createWithSpriteFrameName("card_a.png");
    ASSERT_NE(card, nullptr);
    // The sheet named its texture "sheet.png" beside the plist; the batch
    // named "engine/sheet.png": one file, one texture.
    EXPECT_EQ(card->getTexture(), batch->getTexture());
    batch->addChild(card);
    // The last two arguments are the z order, 2, and the tag, 7, by which the sprite is looked up
    // below.
    batch->addChild(Sprite::create(widget_test::kSheetTexture), 2, 7);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_EQ(card->getParent(), batch);
    EXPECT_NE(batch->getChildByTag(7), nullptr);
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(SpriteBatch, RefusesWhatIsNotASpriteOfItsTextureWithOneDiagnosticEach)
{
    SpriteBatchNode* batch = sheetBatch();
    Sprite* other = Sprite::create("other.png");
    ASSERT_NE(other, nullptr);
    struct Refusal {
        const char* name;
        Node* child;
    };
    const Refusal refusals[] = {
        {"another texture's sprite", other},
        {"a label", engine::Label::create("x", "Sans", 10)},
        {"a plain node", Node::create()},
        {"a sprite without a texture", Sprite::create()},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Cleared for each row, so that the count of one belongs to this refusal alone.
        log.clear();
        batch->addChild(refusal.child, 0, 1);
        EXPECT_EQ(log.count(), 1u);
        EXPECT_EQ(refusal.child->getParent(), nullptr);
        EXPECT_EQ(batch->getChildrenCount(), 0u);
    }
    batch->addChild(nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

TEST_F(SpriteBatch, ChildrenKeepZOrderThenArrival)
{
    SpriteBatchNode* batch = sheetBatch();
    std::vector<Sprite*> cards;
    // Sorted by z these become -1, 0, 5, 5, which is cards 1, 3, 0, 2: the two cards at 5 stay in
    // the order they were added.
    for (int z : {5, -1, 5, 0}) {
        Sprite* card = Sprite::createWithSpriteFrameName("card_b.png");
        batch->addChild(card, z);
        cards.push_back(card);
    }
    const std::vector<Node*> expected{cards[1], cards[3], cards[0], cards[2]};
    EXPECT_EQ(batch->getChildren(), expected);
    // A z of 9 is above the highest other, 5, so the card that was first becomes the last.
    batch->reorderChild(cards[1], 9);
    EXPECT_EQ(batch->getChildren().back(), cards[1]);
}

TEST_F(SpriteBatch, ColourAndOpacityCascadeToTheSprites)
{
    SpriteBatchNode* batch = sheetBatch();
    Sprite* card = Sprite::createWithSpriteFrameName("card_a.png");
    batch->addChild(card);
    // Set after the card was added, so the change has to reach a child that is already there. The
    // sprite added later must pick up the same opacity on joining.
    batch->setOpacity(100);
    batch->setColor(engine::Color3B{255, 0, 128});
    EXPECT_EQ(card->getDisplayedOpacity(), 100);
    EXPECT_EQ(card->getDisplayedColor(), (engine::Color3B{255, 0, 128}));
    Sprite* later = Sprite::createWithSpriteFrameName("chip.png");
    batch->addChild(later);
    EXPECT_EQ(later->getDisplayedOpacity(), 100);
}

TEST_F(SpriteBatch, CapacityIsAHintNotALimit)
{
    SpriteBatchNode* batch = sheetBatch(2);
    // Five sprites go into a batch made for two. All are kept, and the capacity still reports the
    // number asked for instead of growing with them.
    for (int i = 0; i < 5; ++i)
        batch->addChild(Sprite::createWithSpriteFrameName("glow.png"));
    EXPECT_EQ(batch->getChildrenCount(), 5u);
    EXPECT_EQ(batch->getCapacity(), 2u);
    EXPECT_EQ(batch->dumpAttributes(), "file=\"engine/sheet.png\" capacity=2");
}

TEST_F(SpriteBatch, MissingFileGivesNullAndOneDiagnostic)
{
    EXPECT_EQ(SpriteBatchNode::create("engine/no_such_texture.png", 10), nullptr);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr), nullptr);
}

} // namespace
