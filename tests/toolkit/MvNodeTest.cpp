// The two-node container: its size, the centred children, their order and the cascading tint.
#include "toolkit/MvNode.h"

#include "engine/render/Sprite.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

// Builds a container from two nodes and checks that the first one sets its size, that both are
// placed at the centre of that size, and that tint and opacity set on the container show on the
// children. A null, repeated or already parented node is left out, and the caller still gets a
// container.
class MvNodeTest : public toolkit_test::ToolkitWidgetFixture {
protected:
    static Node* sized(Size size)
    {
        Node* node = Node::create();
        node->setContentSize(size);
        return node;
    }
};

TEST_F(MvNodeTest, BothNodesSitAtTheCentreOfTheFirstOneSize)
{
    Node* first = sized(Size{40, 20});
    // The second node is larger on purpose: a size taken from it would put the centre at (50, 50),
    // while the first one's 40 x 20 gives (20, 10).
    Node* second = sized(Size{100, 100});
    MvNode* pair = MvNode::createWithTwoNode(first, second);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->getContentSize(), (Size{40, 20}));
    ASSERT_EQ(pair->getChildrenCount(), 2u);
    EXPECT_EQ(pair->getChildren()[0], first);
    EXPECT_EQ(pair->getChildren()[1], second);
    EXPECT_EQ(first->getPosition(), (Point{20, 10}));
    EXPECT_EQ(second->getPosition(), (Point{20, 10}));
}

TEST_F(MvNodeTest, ColourAndOpacityReachBoth)
{
    Node* first = engine::Sprite::createWithSpriteFrameName("common_chip.png");
    Node* second = engine::Sprite::createWithSpriteFrameName("common_badge.png");
    MvNode* pair = MvNode::createWithTwoNode(first, second);
    ASSERT_NE(pair, nullptr);
    scene->addChild(pair);
    pair->setOpacity(51);
    pair->setColor(engine::Color3B{128, 64, 0});
    for (Node* child : {first, second}) {
        // The displayed values are read because the tint is set on the container and reaches the
        // children through the cascade.
        EXPECT_EQ(child->getDisplayedOpacity(), 51);
        EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{128, 64, 0}));
    }
}

TEST_F(MvNodeTest, MissingOrRepeatedNodes)
{
    Node* only = sized(Size{10, 10});
    MvNode* noFirst = MvNode::createWithTwoNode(nullptr, only);
    ASSERT_NE(noFirst, nullptr);
    EXPECT_EQ(noFirst->getContentSize(), (Size{}));
    ASSERT_EQ(noFirst->getChildrenCount(), 1u);
    // Without a first node the size stays zero, so its centre is the origin.
    EXPECT_EQ(only->getPosition(), (Point{0, 0}));

    MvNode* none = MvNode::createWithTwoNode(nullptr, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getChildrenCount(), 0u);

    Node* twice = sized(Size{8, 6});
    MvNode* same = MvNode::createWithTwoNode(twice, twice);
    ASSERT_NE(same, nullptr);
    // The second add meets a node that already has this parent, so it is skipped.
    EXPECT_EQ(same->getChildrenCount(), 1u);
    EXPECT_EQ(twice->getParent(), same);

    // A node that already has a parent stays where it is.
    MvNode* taken = MvNode::createWithTwoNode(sized(Size{4, 4}), only);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getChildrenCount(), 1u);
    // This relies on the first block, which made noFirst the parent of this node.
    EXPECT_EQ(only->getParent(), noFirst);
}

} // namespace
