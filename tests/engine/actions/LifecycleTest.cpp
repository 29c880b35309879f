// Actions and the node tree: removal, pausing, stopping, tags, order, visibility and custom actions.
#include "ActionTestSupport.h"

#include "engine/base/RefPtr.h"

#include <functional>
#include <string>

namespace actions_test {
namespace {

using namespace engine;

// Follows actions through events in the life of their node: removal with and without cleanup,
// adding again, stopping, hiding and destruction. The helper types leave their evidence through a
// pointer to a flag, counter or log owned by the test, so it can be read after the node or action
// is gone. Moves of 60 points in 1 s make a frame worth one point, so many expected positions are
// plain frame counts. Where a node has to be used after it leaves the tree, a RefPtr holds it,
// since the tree would otherwise have the last reference.
class ActionLifecycle : public ActionTest {};

/// Sets a flag when it is destroyed.
class TrackedNode : public Node {
public:
    // The flag has to outlive the node, as the destructor writes through this pointer.
    explicit TrackedNode(bool* destroyed) : destroyed_(destroyed) {}
    ~TrackedNode() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

/// Counts the updates it gets: an action that must never advance.
class Tripwire : public IntervalAction {
public:
    // The length of 1 s keeps it from ending in the update of the removal, which is what lets it
    // show that unfinished actions are held back.
    explicit Tripwire(int* updates) : IntervalAction(1), updates_(updates) {}
    Tripwire* clone() const override { return makeAutoreleased<Tripwire>(updates_); }
    void update(double) override { ++*updates_; }

private:
    int* updates_;
};

struct RemovalCase {
    std::string name;
    /// `note` is a call that records what it sees; `late` an action that must not advance.
    std::function<Action*(std::function<FiniteTimeAction*()> note, FiniteTimeAction* late)> make;
    int expectedCalls;
};

TEST_F(ActionLifecycle, CallsAfterARemoveSelfStillRunAndThenNothingDoes)
{
    const std::vector<RemovalCase> cases = {
        {"sequence",
         [](auto note, auto late) { return Sequence::create(RemoveSelf::create(), note(), late); }, 1},
        {"after a hold",
         [](auto note, auto late) {
             // 0.05 s is three frames, so the removal falls within the four frames run below, and
             // in the middle of a sequence instead of at its first step.
             return Sequence::create(DelayTime::create(0.05), RemoveSelf::create(), note(), note(), late);
         },
         2},
        {"nested sequence",
         [](auto note, auto late) {
             return Sequence::create(Sequence::create(RemoveSelf::create(), note()), note(), late);
         },
         2},
        {"repeat starts no new cycle",
         [](auto note, auto late) {
             // Without the removal there would be three calls here; the cycle under way finishes
             // and the next does not begin.
             return Sequence::create(Repeat::create(Sequence::create(RemoveSelf::create(), note()), 3), late);
         },
         1},
        {"repeat forever starts no new cycle",
         [](auto note, auto) {
             return RepeatForever::create(Sequence::create(RemoveSelf::create(), note()));
         },
         1},
        {"spawn finishes the tracks that end in this update",
         [](auto note, auto late) {
             return Spawn::create(Sequence::create(RemoveSelf::create(), note()), note(), late);
         },
         2},
        {"ease",
         [](auto note, auto late) {
             return EaseIn::create(Sequence::create(RemoveSelf::create(), note(), late), 2);
         },
         1},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        auto* node = makeAutoreleased<TrackedNode>(&destroyed);
        scene()->addChild(node);
        run(1); // the pool lets go: the scene holds the last reference

        int calls = 0;
        int lateUpdates = 0;
        // Starts true and can only turn false, so one bad call is enough; the call count is what
        // shows that the calls happened at all.
        bool sawNodeDetached = true;
        auto note = [&] {
            return CallFuncN::create([&](Node* target) {
                ++calls;
                sawNodeDetached = sawNodeDetached && target == node && target->getParent() == nullptr;
            });
        };
        node->runAction(c.make(note, makeAutoreleased<Tripwire>(&lateUpdates)));
        // A second, endless action on the same node must not keep the node alive: destroyed turns
        // true even though this one had not finished.
        node->runAction(RepeatForever::create(MoveBy::create(1, {0, 100})));
        run(4);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(lateUpdates, 0) << "nothing that outlasts the removal's update advances";
        EXPECT_TRUE(sawNodeDetached) << "the calls get the node, already out of the tree";
        EXPECT_TRUE(destroyed) << "the tree held the last reference";
        EXPECT_EQ(scene()->getChildrenCount(), 0u);
        run(30);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(ActionLifecycle, RemoveSelfWithoutCleanupPausesTheRestUntilTheNodeIsAddedAgain)
{
    RefPtr<Node> node = addNode();
    std::vector<int> fired;
    node->runAction(Sequence::create(RemoveSelf::create(false), noteFrame(fired), DelayTime::create(0.05),
                                     noteFrame(fired)));
    // Ten frames are well past the three that the 0.05 s hold needs, so a single noted call means
    // that the hold stood still while the node was out.
    run(10);
    EXPECT_EQ(node->getParent(), nullptr);
    ASSERT_EQ(fired.size(), 1u) << "the call right after the removal still runs";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    const int back = frameNumber();
    scene()->addChild(node.get());
    run(5);
    ASSERT_EQ(fired.size(), 2u);
    // The hold began in the update of the removal and counted that update's
    // time; the pause starts after it.
    EXPECT_EQ(fired[1] - back, 2);
}

TEST_F(ActionLifecycle, ActionsOnOneNodeRunInStartOrderSoTheLaterWritesLast)
{
    Node* node = addNode();
    std::vector<std::string> order;
    // The word is captured by value because the parameter ends when say returns, while the call
    // runs in later frames.
    auto say = [&](std::string word) { return CallFunc::create([&order, word] { order.push_back(word); }); };
    node->runAction(MoveTo::create(1, {100, 0}));
    node->runAction(RepeatForever::create(say("first")));
    node->runAction(MoveTo::create(1, {0, 100}));
    node->runAction(RepeatForever::create(say("second")));
    run(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first", "second"}));
    // Both moves write both coordinates. The second goes from (0, 0) to (0, 100), so x = 0 shows
    // that it wrote last; in the other order x would be 100 * 2 / 60, about 3.3, and y would be 0.
    EXPECT_DOUBLE_EQ(node->getPositionX(), 0);
    EXPECT_GT(node->getPositionY(), 0);
}

TEST_F(ActionLifecycle, StopByTagStopsTheFirstMatchOnlyAndNeverAnUntaggedAction)
{
    Node* node = addNode();
    Action* untagged = node->runAction(RepeatForever::create(MoveBy::create(1, {60, 0})));
    Action* firstTagged = node->runAction(RepeatForever::create(DelayTime::create(1)));
    firstTagged->setTag(7);
    Action* secondTagged = node->runAction(RepeatForever::create(DelayTime::create(1)));
    secondTagged->setTag(7);

    EXPECT_EQ(untagged->getTag(), kInvalidActionTag);
    node->stopActionByTag(kInvalidActionTag);
    EXPECT_EQ(node->numberOfRunningActions(), 3u) << "the invalid tag matches nothing";
    EXPECT_EQ(node->getActionByTag(kInvalidActionTag), nullptr);

    EXPECT_EQ(node->getActionByTag(7), firstTagged);
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), secondTagged);
    node->stopActionByTag(7);
    // The last tagged action is gone by the second of these calls, which then finds nothing and
    // leaves the untagged action alone.
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-9) << "the untagged action kept running";
}

TEST_F(ActionLifecycle, StoppingAllActionsOfOneNodeLeavesOtherNodesAlone)
{
    Node* stopped = addNode();
    Node* other = addNode();
    for (Node* node : {stopped, other}) {
        node->runAction(MoveBy::create(1, {60, 0}));
        node->runAction(FadeOut::create(1));
    }
    run(15);
    stopped->stopAllActions();
    run(15);
    EXPECT_EQ(stopped->numberOfRunningActions(), 0u);
    EXPECT_NEAR(stopped->getPositionX(), 15, 1e-9);
    EXPECT_EQ(other->numberOfRunningActions(), 2u);
    EXPECT_NEAR(other->getPositionX(), 30, 1e-9);
}

TEST_F(ActionLifecycle, ActionsOnADetachedNodeStartCountingWhenItEnters)
{
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(1, {60, 0}));
    run(20);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 0);
    scene()->addChild(node.get());
    // The 20 frames before the node entered are not made up for: 30 frames give 30 points, not 50.
    run(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-9);
}

TEST_F(ActionLifecycle, RemovalWithoutCleanupPausesAndReaddingResumes)
{
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    for (Node* node : {parent, child})
        node->runAction(MoveBy::create(1, {60, 0}));
    run(15);

    RefPtr<Node> keep(parent);
    parent->removeFromParentAndCleanup(false);
    run(30);
    EXPECT_NEAR(parent->getPositionX(), 15, 1e-9);
    EXPECT_NEAR(child->getPositionX(), 15, 1e-9) << "the whole subtree pauses";
    EXPECT_EQ(child->numberOfRunningActions(), 1u);

    scene()->addChild(parent);
    // 15 points before the removal and 15 after it make 30; the 30 frames spent outside the tree
    // add nothing.
    run(15);
    EXPECT_NEAR(parent->getPositionX(), 30, 1e-9);
    EXPECT_NEAR(child->getPositionX(), 30, 1e-9);
}

TEST_F(ActionLifecycle, RemovalWithCleanupStopsTheActionsOfTheWholeSubtree)
{
    Node* parent = addNode();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    for (Node* node : {parent, child, grandchild})
        node->runAction(MoveBy::create(1, {60, 0}));
    run(15);

    RefPtr<Node> keep(parent);
    parent->removeFromParent();
    // The counts drop to 0 at the removal itself, without a frame in between, down to the
    // grandchild.
    for (Node* node : {parent, child, grandchild})
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    scene()->addChild(parent);
    run(30);
    EXPECT_NEAR(grandchild->getPositionX(), 15, 1e-9) << "nothing resumes";
}

TEST_F(ActionLifecycle, HidingANodeDoesNotStopItsActions)
{
    Node* node = addNode();
    node->runAction(Sequence::create(Hide::create(), MoveBy::create(0.5, {30, 0}), Show::create()));
    run(1);
    EXPECT_FALSE(node->isVisible());
    // Hides a second time through the setter while the move is running, so both ways of hiding are
    // covered. 1 + 29 frames make up the 0.5 s, and Show runs in the update that ends the move.
    node->setVisible(false);
    run(29);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 30);
    EXPECT_TRUE(node->isVisible());

    node->runAction(ToggleVisibility::create());
    run(1);
    EXPECT_FALSE(node->isVisible());
}

// The samples at frames 10, 20, 40 and 50 lie inside the quarters, clear of their edges at 15, 30
// and 45, where rounding could decide the outcome. Frame 60 reads the state after the end.
TEST_F(ActionLifecycle, BlinkFlipsTheVisibilityEachHalfBlinkAndRestoresIt)
{
    // Two blinks in 1 s: flipped for the first quarter second of each half.
    const std::vector<std::pair<int, bool>> flippedAtFrame = {
        {10, true}, {20, false}, {40, true}, {50, false}, {60, false}};
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "starts visible" : "starts hidden");
        Node* node = addNode();
        node->setVisible(visible);
        node->runAction(Blink::create(1, 2));
        int frames = 0;
        for (auto [at, flipped] : flippedAtFrame) {
            run(at - frames);
            frames = at;
            EXPECT_EQ(node->isVisible(), flipped ? !visible : visible) << "frame " << at;
        }
        EXPECT_EQ(node->numberOfRunningActions(), 0u);

        node->runAction(Blink::create(1, 2));
        run(10);
        EXPECT_EQ(node->isVisible(), !visible);
        node->stopAllActions();
        EXPECT_EQ(node->isVisible(), visible) << "a blink stopped early restores the visibility";
    }
}

/// A custom action built on the documented hooks; it only notes which hook ran.
class HookRecorder : public IntervalAction {
public:
    HookRecorder(double duration, std::vector<std::string>* log) : IntervalAction(duration), log_(log) {}
    HookRecorder* clone() const override { return makeAutoreleased<HookRecorder>(getDuration(), log_); }

    void startWithTarget(Node* target) override
    {
        IntervalAction::startWithTarget(target);
        log_->push_back("start");
    }
    // to_string writes six decimals and the cut keeps two of them without rounding: 1/60 is
    // "0.016667" and is logged as "0.01".
    void update(double t) override { log_->push_back("update " + std::to_string(t).substr(0, 4)); }
    bool isDone() const override
    {
        log_->push_back("done?");
        return IntervalAction::isDone();
    }
    void stop() override
    {
        // The target is read before the base class's stop runs, so the entry tells what the hook
        // itself can still use.
        log_->push_back(getTarget() ? "stop with target" : "stop without target");
        IntervalAction::stop();
    }

private:
    std::vector<std::string>* log_;
};

TEST_F(ActionLifecycle, ACustomActionGetsItsHooksInOrder)
{
    std::vector<std::string> log;
    Node* node = addNode();
    node->runAction(makeAutoreleased<HookRecorder>(2 * testing_support::kFrameSeconds, &log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // One frame more than the action needs: the third adds nothing to the log, so no hook runs
    // after stop.
    run(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0.50", "done?", "update 1.00", "done?",
                                             "stop with target"}));

    log.clear();
    // At length zero the action gets one update, at 1, and the sequence does not ask isDone. The 1
    // s delay keeps the sequence running, so the stop comes from moving to the next step and not
    // from the end of the whole.
    node->runAction(Sequence::create(makeAutoreleased<HookRecorder>(0, &log), DelayTime::create(1)));
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 1.00", "stop with target"}))
        << "inside a sequence it is run by time";

    log.clear();
    node->runAction(makeAutoreleased<HookRecorder>(1, &log));
    run(1);
    // Stopping early brings no final update at 1, but the stop hook still runs and has its target.
    node->stopAllActions();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0.01", "done?", "stop with target"}));
}

} // namespace
} // namespace actions_test
