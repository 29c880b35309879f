// The title bar: the banner across the visible width, the title's place, and no title.
#include "toolkit/TitleBackgroundNode.h"

#include "engine/director/Director.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Point;
using engine::Size;

// Builds title bars and compares their banner and label with the visible size. The base fixture
// supplies the loaded common sheet and a running scene, and visible() gives the measure from which
// the expected places are worked out.
class TitleBackgroundNodeTest : public toolkit_test::ToolkitWidgetFixture {
protected:
    Size visible() const { return engine::Director::getInstance()->getVisibleSize(); }
};

TEST_F(TitleBackgroundNodeTest, BannerSpansTheVisibleWidthAndTheTitleSitsLeft)
{
    TitleBackgroundNode* bar = TitleBackgroundNode::create("Daily Ranking");
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    const Size v = visible();
    ASSERT_GT(v.width, 0);

    engine::Sprite* banner = bar->getBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->displayFrameName(), "banner_01.png");
    // Content width times scale is the drawn width. At 480 visible points the banner has to be 520
    // wide, while its height stays unscaled.
    EXPECT_DOUBLE_EQ(banner->getContentSize().width * banner->getScaleX(), v.width + 40);
    EXPECT_EQ(banner->getScaleY(), 1);
    EXPECT_EQ(banner->getPosition(), (Point{v.width / 2, v.height - 15}));

    engine::Label* title = bar->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Daily Ranking");
    EXPECT_EQ(title->getFontName(), "Sans:Bold");
    EXPECT_EQ(title->getFontSize(), 16);
    // With this anchor the position names the middle of the left edge, so a longer title grows to
    // the right from x = 64.
    EXPECT_EQ(title->getAnchorPoint(), (Point{0, 0.5}));
    EXPECT_EQ(title->getPosition(), (Point{64, v.height - 14}));
    EXPECT_TRUE(diagnostics().empty());
}

TEST_F(TitleBackgroundNodeTest, NoTitleNoLabel)
{
    for (const char* title : {static_cast<const char*>(nullptr), ""}) {
        TitleBackgroundNode* bar = TitleBackgroundNode::create(title);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getTitleLabel(), nullptr);
        // The one child is the banner; an absent title adds no empty label.
        EXPECT_EQ(bar->getChildrenCount(), 1u);
    }
}

TEST_F(TitleBackgroundNodeTest, OpacityCascades)
{
    TitleBackgroundNode* bar = TitleBackgroundNode::create("T");
    ASSERT_NE(bar, nullptr);
    bar->setOpacity(120);
    // The children's own opacity is never set here. The displayed value is the parent's 120
    // applied to a fully opaque child.
    EXPECT_EQ(bar->getBanner()->getDisplayedOpacity(), 120);
    EXPECT_EQ(bar->getTitleLabel()->getDisplayedOpacity(), 120);
}

} // namespace
