#include "ActionTestSupport.h"

#include "engine/base/Log.h"

namespace {

using actions_test::ActionTest;
using engine::DelayTime;
using engine::Sequence;

TEST_F(ActionTest, AHandPausedNodeHoldsActionsItRunsLater)
{
    engine::Node* node = addNode();
    node->pauseSchedulerAndActions();
    std::vector<int> fired;
    node->runAction(Sequence::create(DelayTime::create(0.1), noteFrame(fired)));
    run(30);
    EXPECT_TRUE(fired.empty());
    node->stopAllActions();
    node->runAction(Sequence::create(DelayTime::create(0.1), noteFrame(fired)));
    run(30);
    EXPECT_TRUE(fired.empty()) << "stopping the actions keeps the pause";
    node->resumeSchedulerAndActions();
    run(6);
    EXPECT_EQ(fired, (std::vector<int>{66}));
}

TEST_F(ActionTest, ANodeAddedDuringAnUpdateCountsFromTheNextUpdate)
{
    // The waiting node's entry comes after the adder's, so a naive manager
    // would step it in the very update that added it.
    engine::Node* adder = addNode();
    engine::Node* waiting = engine::Node::create();
    waiting->retain();
    std::vector<int> fired;
    waiting->runAction(Sequence::create(DelayTime::create(1.0 / 60), noteFrame(fired)));
    adder->runAction(engine::CallFunc::create([&] { scene()->addChild(waiting); }));
    run(1);
    EXPECT_TRUE(fired.empty());
    run(1);
    EXPECT_EQ(fired, (std::vector<int>{2}));
    waiting->release();
}

TEST_F(ActionTest, UnschedulingEveryTimerLeavesActionsRunning)
{
    engine::Node* node = addNode();
    std::vector<int> fired;
    node->runAction(Sequence::create(DelayTime::create(0.05), noteFrame(fired)));
    engine::Director::getInstance()->getScheduler()->unscheduleAll();
    run(3);
    EXPECT_EQ(fired, (std::vector<int>{3}));
}

TEST_F(ActionTest, OneActionObjectRunsOnOneNodeOnly)
{
    int diagnostics = 0;
    engine::LogSink previous = engine::setLogSink([&](const std::string&) { ++diagnostics; });
    engine::Node* a = addNode();
    engine::Node* b = addNode();
    std::vector<int> fired;
    engine::Action* wait = Sequence::create(DelayTime::create(0.05), noteFrame(fired));
    a->runAction(wait);
    b->runAction(wait);
    engine::setLogSink(previous);
    EXPECT_EQ(diagnostics, 1);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    run(3);
    EXPECT_EQ(fired, (std::vector<int>{3})) << "stepped once per update, on its first node";
}

} // namespace

namespace {

using actions_test::ActionTest;
using engine::DelayTime;
using engine::Sequence;

TEST_F(ActionTest, AHandAdvanceFromAnActionStepsTheOthersButNotItself)
{
    engine::Node* mover = addNode();
    mover->runAction(engine::MoveBy::create(2.0, engine::Point{100, 0}));
    engine::Node* driver = addNode();
    int calls = 0;
    driver->runAction(Sequence::create(DelayTime::create(0.5), engine::CallFunc::create([&] {
                                           ++calls;
                                           engine::Director::getInstance()->getScheduler()->update(1.0);
                                       }),
                                       DelayTime::create(1.0)));
    run(30);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(mover->getPositionX(), 75, 1e-9) << "0.5 s of frames and 1.0 s of hand advance";
}

TEST_F(ActionTest, AnActionStartedDuringANestedHandAdvanceCountsFromTheNextUpdate)
{
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    engine::Node* driver = addNode();
    driver->runAction(engine::CallFunc::create([&] { scheduler->update(0.25); }));
    engine::Node* later = addNode();
    later->runAction(DelayTime::create(10)); // its place in the order: behind the driver
    engine::MoveBy* move = engine::MoveBy::create(1.0, engine::Point{60, 0});
    // Stepped by the nested advance only, which starts the move.
    later->runAction(
        Sequence::create(DelayTime::create(0.1), engine::CallFunc::create([&] { later->runAction(move); })));
    run(1);
    EXPECT_EQ(move->getElapsed(), 0) << "started while this update was still running";
    run(1);
    EXPECT_DOUBLE_EQ(move->getElapsed(), 1.0 / 60);
}

} // namespace

namespace {

using actions_test::ActionTest;
using engine::DelayTime;
using engine::Sequence;

// A finished action may hold the last reference to another node that runs
// actions of its own (a callback that captured it); letting the action go
// destroys that node, which then forgets its actions while the finished ones
// are being tidied away.
TEST_F(ActionTest, AFinishedActionMayReleaseTheLastHoldOnANodeTheManagerKnows)
{
    engine::Node* holder = addNode();
    engine::RefPtr<engine::Node> held = addNode();
    held->runAction(DelayTime::create(10));
    engine::Node* bystander = addNode();
    bystander->runAction(engine::MoveBy::create(1.0, engine::Point{60, 0}));
    holder->runAction(Sequence::create(DelayTime::create(0.1), engine::CallFunc::create([held] {})));
    engine::Node* later = addNode();
    later->runAction(DelayTime::create(10));
    held->removeFromParent(); // its actions stop; it keeps its place as a paused target
    held.reset();             // the callback holds it now
    run(6);
    EXPECT_NEAR(bystander->getPositionX(), 6, 1e-9);
    EXPECT_EQ(holder->numberOfRunningActions(), 0u);
    EXPECT_EQ(later->numberOfRunningActions(), 1u);
    run(6);
    EXPECT_NEAR(bystander->getPositionX(), 12, 1e-9) << "the others run on";
}

} // namespace
