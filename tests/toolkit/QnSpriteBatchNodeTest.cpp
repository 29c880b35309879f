// Colour-taking sprite batches: the truncated opacity formula, the cascade flags and creation.
#include "toolkit/QnSpriteBatchNode.h"

#include "engine/render/Sprite.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Table rows print as their names.
using engine::Color3B;
using engine::Node;
using engine::Sprite;
using toolkit_test::kCommonTexture;
using toolkit_test::PrintTo;

class QnSpriteBatchNodeTest : public toolkit_test::ToolkitWidgetFixture {
protected:
    /// A cascading parent in the scene, a batch under it and one card in the batch.
    void build()
    {
        parent = Node::create();
        // Both cascades are on, so whether the parent's opacity or colour reaches the batch
        // depends on the batch's own flags.
        parent->setCascadeOpacityEnabled(true);
        parent->setCascadeColorEnabled(true);
        scene->addChild(parent);
        batch = QnSpriteBatchNode::create(kCommonTexture);
        ASSERT_NE(batch, nullptr);
        parent->addChild(batch);
        card = Sprite::createWithSpriteFrameName("common_chip.png");
        ASSERT_NE(card, nullptr);
        batch->addChild(card);
        // Confirms that the batch took the card as its child; the later checks on the card rely on
        // it.
        ASSERT_EQ(card->getParent(), batch);
    }

    // These stay null until a test calls build(); the tests for capacity and for a missing file do
    // without it.
    Node* parent = nullptr;
    QnSpriteBatchNode* batch = nullptr;
    Sprite* card = nullptr;
};

struct OpacityCase {
    const char* name;
    std::uint8_t parentOpacity;
    std::uint8_t own;
    std::uint8_t displayed;
};

class QnSpriteBatchNodeOpacity : public QnSpriteBatchNodeTest,
                                 public ::testing::WithParamInterface<OpacityCase> {};

// The card keeps its own opacity of 255, so it shows exactly what the batch passes down. With 128
// and 200 that is 25600 / 255 = 100.39, cut to 100 for both.
TEST_P(QnSpriteBatchNodeOpacity, DisplayedIsParentTimesOwnOver255Truncated)
{
    const OpacityCase& c = GetParam();
    build();
    parent->setOpacity(c.parentOpacity);
    batch->setOpacity(c.own);
    // The own value stays as it was set; the parent changes only the displayed one.
    EXPECT_EQ(batch->getOpacity(), c.own);
    EXPECT_EQ(batch->getDisplayedOpacity(), c.displayed);
    EXPECT_EQ(card->getDisplayedOpacity(), c.displayed);
    // The same when the parent changes after the batch.
    parent->setOpacity(255);
    // The detour through 255 makes this a real change. Without it the call would set the value the
    // parent already has and prove nothing about passing it down.
    parent->setOpacity(c.parentOpacity);
    EXPECT_EQ(batch->getDisplayedOpacity(), c.displayed);
    EXPECT_EQ(card->getDisplayedOpacity(), c.displayed);
}

// TruncatedToZero is the row that tells truncation from rounding: 0.996 would round to 1, while
// the other rows come out the same either way.
INSTANTIATE_TEST_SUITE_P(Table, QnSpriteBatchNodeOpacity,
                         ::testing::Values(OpacityCase{"Opaque", 255, 255, 255},
                                           OpacityCase{"OwnOnly", 255, 200, 200},
                                           OpacityCase{"HalfOfOwn", 128, 200, 100},      // 100.39
                                           OpacityCase{"JustBelowWhole", 254, 254, 253}, // 253.004
                                           OpacityCase{"TruncatedToZero", 1, 254, 0},    // 0.996
                                           OpacityCase{"ParentTransparent", 0, 255, 0},
                                           OpacityCase{"ThreeQuarters", 191, 191, 143}), // 143.06
                         [](const ::testing::TestParamInfo<OpacityCase>& test) {
                             // gtest builds the test's name from this text, so row names must be
                             // unique and made of letters and digits.
                             return std::string(test.param.name);
                         });

TEST_F(QnSpriteBatchNodeTest, OpacityCascadesAndColourDoesNotAfterConstruction)
{
    build();
    EXPECT_TRUE(batch->isCascadeOpacityEnabled());
    EXPECT_FALSE(batch->isCascadeColorEnabled());
    // The parent passes its colour on, but the batch has its colour cascade off and must ignore
    // it.
    parent->setColor(Color3B{100, 100, 100});
    batch->setColor(Color3B{200, 150, 100});
    // Without the colour cascade the batch shows its own colour and the card keeps white.
    EXPECT_EQ(batch->getDisplayedColor(), (Color3B{200, 150, 100}));
    EXPECT_EQ(card->getDisplayedColor(), engine::colors::white);

    // The flag is switched on first and the same colour set again, so the displayed colour is
    // worked out with the parent's 100 as a factor in each channel.
    batch->setCascadeColorEnabled(true);
    batch->setColor(Color3B{200, 150, 100});
    // 100 x 200 / 255 = 78.4, 100 x 150 / 255 = 58.8, 100 x 100 / 255 = 39.2.
    EXPECT_EQ(batch->getDisplayedColor(), (Color3B{78, 58, 39}));
    // The card is white itself, so the batch's displayed colour reaches it unchanged.
    EXPECT_EQ(card->getDisplayedColor(), (Color3B{78, 58, 39}));
}

TEST_F(QnSpriteBatchNodeTest, WithoutTheOpacityCascadeSetOpacityShowsItsOwnValue)
{
    build();
    // With the cascade on, the 90 set below would show as 128 x 90 / 255 = 45.
    parent->setOpacity(128);
    batch->setCascadeOpacityEnabled(false);
    batch->setOpacity(90);
    EXPECT_EQ(batch->getDisplayedOpacity(), 90);
    // The card took 128 from the parent through the batch before the cascade went off. Now it must
    // be back at its own full opacity and take neither 128 nor 90.
    EXPECT_EQ(card->getDisplayedOpacity(), 255);
}

TEST_F(QnSpriteBatchNodeTest, CapacityAndOpacityModifyRgb)
{
    QnSpriteBatchNode* byDefault = QnSpriteBatchNode::create(kCommonTexture);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(byDefault->getCapacity(), 29u);
    QnSpriteBatchNode* forty = QnSpriteBatchNode::create(kCommonTexture, 40);
    ASSERT_NE(forty, nullptr);
    EXPECT_EQ(forty->getCapacity(), 40u);
    forty->setOpacityModifyRGB(true);
    // The batch accepts the call but keeps the flag off, so the request has no effect.
    EXPECT_FALSE(forty->isOpacityModifyRGB());
    // The batch and the sheet's sprites share the texture.
    Sprite* chip = Sprite::createWithSpriteFrameName("common_chip.png");
    ASSERT_NE(chip, nullptr);
    // Compares the texture objects themselves: the same file must not be loaded into a second one.
    EXPECT_EQ(forty->getTexture(), chip->getTexture());
}

TEST_F(QnSpriteBatchNodeTest, AMissingFileGivesNullWithOneLine)
{
    EXPECT_EQ(QnSpriteBatchNode::create("common/no_such_sheet.png"), nullptr);
    // The failure is reported once, not by each layer that passes the null on.
    EXPECT_EQ(diagnostics().size(), 1u);
}

} // namespace
