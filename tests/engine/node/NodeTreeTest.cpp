/*
 * Checks the node tree: child order, parent links, displayed opacity and colour, transforms, enter
 * and exit callbacks, timers and the text dump. Nodes come from create() autoreleased, so a test
 * that runs frames must retain a node or attach it to a live parent to keep it. Tests that need
 * entered nodes attach them to the scene from runScene(), or call onEnter() by hand. Time moves
 * through the fixture's frame() and advance(), which is also when timers fire.
 */
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

class NodeTree : public testing_support::EngineFixture {
protected:
    /// A running scene to attach nodes to.
    engine::Scene* runScene()
    {
        // One frame passes before the scene is returned, so callers attach their nodes to a tree
        // that is already running.
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();
        return scene;
    }
};

// Reads the tags in stored child order, so a test can compare a whole ordering at once.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTree, ChildrenStaySortedByZThenArrivalBeforeAnyFrame)
{
    Node* parent = Node::create();
    parent->addChild(Node::create(), 9, 1);
    parent->addChild(Node::create(), 0, 2);
    // The extreme z values guard the comparison: ordering by subtraction would overflow between
    // INT_MIN and INT_MAX.
    parent->addChild(Node::create(), INT_MAX, 3);
    parent->addChild(Node::create(), INT_MIN, 4);
    parent->addChild(Node::create(), 0, 5);
    parent->addChild(Node::create(), 9, 6);
    // By z this reads INT_MIN (4), 0 (2, 5), 9 (1, 6), INT_MAX (3), with equal z kept in order of
    // arrival. No frame has run, so the order must hold as soon as it is read.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 2, 5, 1, 6, 3}));

    // Tag 2 leaves the z = 0 group and joins z = 9 behind 1 and 6, although it was added before 6.
    parent->getChildByTag(2)->setZOrder(9);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 5, 1, 6, 2, 3})) << "a reorder arrives last among equals";
}

TEST_F(NodeTree, ChildByTagIsTheFirstMatchAndRemovalByTagTakesIt)
{
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 1, 100);
    parent->addChild(second, 2, 100);
    EXPECT_EQ(parent->getChildByTag(100), first);
    // Takes one node, not all with the tag: the child with z 1 goes and the one with z 2 is then
    // found.
    parent->removeChildByTag(100);
    EXPECT_EQ(parent->getChildByTag(100), second);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
}

TEST_F(NodeTree, RemovingAllChildrenDetachesWithoutDestroyingWhatIsHeldElsewhere)
{
    Node* parent = Node::create();
    // Without this reference the frame below would destroy the parent when the pool drains.
    parent->retain();
    Node* kept = Node::create();
    kept->retain();
    parent->addChild(kept);
    parent->addChild(Node::create());
    frame(); // drain the pool: only the parent and this test hold the nodes now
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(kept->getParent(), nullptr);
    // The parent's reference is gone and the test's own remains, so the node can be attached
    // again.
    EXPECT_EQ(kept->refCount(), 1u);
    parent->addChild(kept);
    EXPECT_EQ(kept->getParent(), parent);
    // The parent now holds the child too, so giving up the test's reference does not destroy it;
    // releasing the parent afterwards lets both go.
    kept->release();
    parent->release();
}

TEST_F(NodeTree, AddingANodeTwiceOrUnderItselfIsRefused)
{
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    // Three refusals follow: a loop through a child, a node under itself, and a node that already
    // has another parent. Each must leave the existing links as they were.
    b->addChild(a);
    a->addChild(a);
    Node* c = Node::create();
    c->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getChildrenCount(), 0u);
}

TEST_F(NodeTree, VisibilityInHierarchyNeedsEveryAncestor)
{
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    EXPECT_TRUE(leaf->isVisibleInHierarchy());
    // Hiding the root leaves the leaf's own flag set; the hierarchy query has to look two levels
    // up to find the hidden ancestor.
    root->setVisible(false);
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleInHierarchy());
}

// One parent and child pair. The expected value is what the child displays, not the opacity it was
// given.
struct CascadeCase {
    const char* name;
    bool cascade;
    std::uint8_t parentOpacity;
    std::uint8_t childOpacity;
    std::uint8_t expected;
};

// Takes the engine set-up from NodeTree and adds the parameter, since the base fixture is not
// parameterised.
class NodeCascade : public NodeTree, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(NodeCascade, DisplayedOpacityIsParentTimesOwnOver255Truncated)
{
    const CascadeCase& c = GetParam();
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(c.cascade);
    // Set before the child is attached, so addChild itself must bring the child's displayed
    // opacity up to date.
    parent->setOpacity(c.parentOpacity);
    Node* child = Node::create();
    child->setOpacity(c.childOpacity);
    parent->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), c.expected)
        << "also for a child added after the parent's opacity";
}

// Worked values: 128 * 128 / 255 = 64.25 gives 64, and 100 * 200 / 255 = 78.43 gives 78. Without
// cascading the child shows its own 200 even under a parent at 0.
INSTANTIATE_TEST_SUITE_P(Cases, NodeCascade,
                         ::testing::Values(CascadeCase{"half_of_half", true, 128, 128, 64},
                                           CascadeCase{"truncates", true, 100, 200, 78},
                                           CascadeCase{"zero_parent", true, 0, 255, 0},
                                           CascadeCase{"full", true, 255, 255, 255},
                                           CascadeCase{"no_cascade", false, 0, 200, 200}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NodeTree, CascadeReachesGrandchildrenAndUndoesOnRemoval)
{
    Node* root = Node::create();
    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    Node* middle = Node::create();
    // The middle node needs its own cascade flags, as each node decides whether its values pass on
    // to its children.
    middle->setCascadeOpacityEnabled(true);
    middle->setCascadeColorEnabled(true);
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    // Going to 0 and back shows that displayed values are worked out afresh from each node's own
    // opacity; scaling the last displayed value would stay stuck at 0.
    root->setOpacity(255);
    middle->setOpacity(128);
    root->setColor({150, 150, 150});
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedColor(), (engine::Color3B{150, 150, 150}));
    // Once detached, the leaf shows its own values again: full opacity and white.
    middle->removeChild(leaf, true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    EXPECT_EQ(leaf->getDisplayedColor(), engine::colors::white);
}

TEST_F(NodeTree, NodesPlaceTheirAnchorAndLayersTheirCorner)
{
    Node* sprite = Node::create();
    sprite->setContentSize({40, 20});
    sprite->setAnchorPoint({0.5, 0.5});
    sprite->setPosition(100, 50);
    // The anchor lies at (20, 10) within the 40 by 20 box, so the corner is at (100 - 20, 50 - 10)
    // = (80, 40).
    EXPECT_EQ(sprite->boundingBox(), (engine::Rect{80, 40, 40, 20}));

    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize({40, 20});
    layer->setPosition(100, 50);
    EXPECT_EQ(layer->boundingBox(), (engine::Rect{100, 50, 40, 20}));
    // The centre stays at (120, 60) while the size doubles to 80 by 40, which moves the corner
    // from (100, 50) to (80, 40).
    layer->setScale(2);
    EXPECT_EQ(layer->boundingBox(), (engine::Rect{80, 40, 80, 40})) << "layers still scale around the anchor";
}

TEST_F(NodeTree, TransformsRotateClockwiseScaleNegativeAndSkew)
{
    // Compares with a tolerance, because the sine and cosine of a right angle are not exact in
    // floating point.
    auto near = [](Point a, Point b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; };
    Node* node = Node::create();
    node->setContentSize({10, 10});
    node->setPosition(100, 100);

    // The node's origin sits at (100, 100). A clockwise quarter turn takes the offset (10, 0) to
    // (0, -10), hence (100, 90).
    node->setRotation(90);
    EXPECT_TRUE(near(node->convertToWorldSpace({10, 0}), {100, 90})) << "+x turns to -y";

    node->setRotation(0);
    node->setScaleX(-1);
    EXPECT_TRUE(near(node->convertToWorldSpace({10, 0}), {90, 100}));

    node->setScaleX(1);
    // The skew adds x * tan(45) to y, so the offset (10, 0) becomes (10, 10). Rotation and scale
    // were reset first, so each step tests one transform alone.
    node->setSkewY(45);
    EXPECT_TRUE(near(node->convertToWorldSpace({10, 0}), {110, 110}));
}

TEST_F(NodeTree, CoordinateConversionRoundTripsThroughTheParents)
{
    Node* parent = Node::create();
    parent->setPosition(30, 40);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(5, 5);
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5, 0.5});
    parent->addChild(child);

    const Point world = child->convertToWorldSpace({0, 0});
    // The child's corner is at 5 - 0.5 * 10 = 0 in its parent, and the parent's doubling and
    // offset take (0, 0) to (30, 40).
    EXPECT_EQ(world, (Point{30, 40}));
    // World (50, 60) less (30, 40), halved, is (10, 10) from the child's corner. Measured from its
    // anchor at (5, 5), the same point is (5, 5).
    EXPECT_EQ(child->convertToNodeSpace({50, 60}), (Point{10, 10}));
    EXPECT_EQ(child->convertToNodeSpaceAR({50, 60}), (Point{5, 5}));
}

// A flattened transform has no inverse, so the conversions return an empty optional in place of
// infinite or meaningless coordinates.
TEST_F(NodeTree, ANodeFlattenedByItsOwnOrAParentsTransformHasNoPlaceForWorldPoints)
{
    struct Case {
        const char* name;
        std::function<void(Node* parent, Node* child)> flatten;
    };
    const std::vector<Case> cases = {
        {"parent scaled to 0", [](Node* parent, Node*) { parent->setScale(0); }},
        {"child scaled to 0 along x", [](Node*, Node* child) { child->setScaleX(0); }},
        {"parent scaled to 0 along y", [](Node* parent, Node*) { parent->setScaleY(0); }},
        {"a scale too small to invert", [](Node* parent, Node*) { parent->setScale(1e-200); }},
        {"a scale that is not a number", [](Node*, Node* child) { child->setScale(std::nan("")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(30, 40);
        Node* child = Node::create();
        child->setContentSize({10, 10});
        parent->addChild(child);
        // Converting once before flattening proves that the later failure comes from the transform
        // under test.
        EXPECT_TRUE(child->convertToNodeSpace({35, 45}).has_value());
        c.flatten(parent, child);
        EXPECT_FALSE(child->worldToNodeTransform().has_value());
        EXPECT_FALSE(child->convertToNodeSpace({35, 45}).has_value());
        EXPECT_FALSE(child->convertToNodeSpaceAR({35, 45}).has_value());
    }
}

// Logs each callback before passing it to Node. The base call is what reaches the children, so a
// parent's entry comes before theirs. log must be set before the first callback and must outlive
// the last one.
struct LifecycleProbe : Node {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override
    {
        log->push_back(name + ".enter");
        Node::onEnter();
    }
    void onExit() override
    {
        log->push_back(name + ".exit");
        Node::onExit();
    }
    void cleanup() override
    {
        log->push_back(name + ".cleanup");
        Node::cleanup();
    }
};

LifecycleProbe* probe(std::vector<std::string>& log, std::string name)
{
    auto* node = engine::makeAutoreleased<LifecycleProbe>();
    node->log = &log;
    node->name = std::move(name);
    return node;
}

TEST_F(NodeTree, LifecycleFollowsTheRunningTree)
{
    engine::Scene* scene = runScene();
    std::vector<std::string> log;
    LifecycleProbe* parent = probe(log, "p");
    parent->addChild(probe(log, "c"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    // Passing false exits the nodes without cleanup, so they can enter again. No frame runs before
    // the re-add, so the pool still keeps the parent alive.
    scene->removeChild(parent, false);
    scene->addChild(parent);
    scene->removeChild(parent, true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.enter", "c.enter", "p.exit", "c.exit", "p.enter", "c.enter",
                                             "p.exit", "c.exit", "p.cleanup", "c.cleanup"}));
}

TEST_F(NodeTree, TimersWaitForEntryAndPauseOnExit)
{
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    // The node has no parent during parts of this test, so the test's own reference keeps it alive
    // while time passes.
    node->retain();
    int fired = 0;
    node->schedule(
        "t", [&](double) { ++fired; }, 0.1);
    advance(1.0);
    EXPECT_EQ(fired, 0) << "a node that is not running is paused";
    scene->addChild(node);
    // Exactly one call is due here: the second that passed while paused is not made up for on
    // entry.
    advance(0.1);
    EXPECT_EQ(fired, 1);
    scene->removeChild(node, false);
    advance(1.0);
    EXPECT_EQ(fired, 1);
    scene->addChild(node);
    // The timer survived a removal without cleanup and carries on, again without catching up.
    advance(0.1);
    EXPECT_EQ(fired, 2);
    node->setVisible(false);
    advance(0.1);
    EXPECT_EQ(fired, 3) << "hiding does not stop timers";
    scene->removeChild(node, true);
    EXPECT_FALSE(node->isScheduled("t")) << "cleanup unschedules";
    node->release();
}

// Timers depend on the node's running state, not on a parent: calling onEnter() by hand is enough.
// The matching onExit() comes before the release.
TEST_F(NodeTree, ADetachedNodeMarkedRunningRunsItsTimers)
{
    Node* node = Node::create();
    node->retain();
    node->onEnter();
    int fired = 0;
    node->scheduleOnce(
        "later", [&](double) { ++fired; }, 1.0);
    advance(1.0);
    EXPECT_EQ(fired, 1);
    node->onExit();
    node->release();
}

TEST_F(NodeTree, DestroyingANodeDropsItsTimers)
{
    // Left without a retain on purpose: the pool holds the one reference, so the first frame's
    // drain ends the node.
    Node* node = Node::create();
    node->onEnter();
    int fired = 0;
    node->schedule(
        "t", [&](double) { ++fired; }, 0);
    frame(); // fires once, then the pool drains and destroys the node
    // A timer left behind would fire again here, into a node that no longer exists.
    advance(0.5);
    EXPECT_EQ(fired, 1);
}

TEST_F(NodeTree, DumpShowsClassTagOrderAndState)
{
    Node* root = Node::create();
    root->setTag(7);
    // The fourth colour component becomes the layer's opacity, shown as 128, while the first three
    // appear as its colour.
    engine::LayerColor* layer = engine::LayerColor::create({10, 20, 30, 128}, 5, 5);
    layer->setVisible(false);
    root->addChild(layer, -3, 2);
    EXPECT_EQ(engine::dumpNodeTree(root),
              "Node tag=7 z=0 pos=(0,0) opacity=255\n"
              "  LayerColor tag=2 z=-3 pos=(0,0) opacity=128 hidden color=(10,20,30)\n");
    // A hidden node is left out of the visible-only dump, whereas the full dump lists it with the
    // word hidden.
    EXPECT_EQ(engine::dumpNodeTree(root, engine::DumpScope::VisibleOnly),
              "Node tag=7 z=0 pos=(0,0) opacity=255\n");
}

} // namespace
