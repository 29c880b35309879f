// When actions complete: the threshold rule, long chains without drift, and when a new action starts
// counting.
#include "ActionTestSupport.h"

#include "engine/scheduler/Scheduler.h"

#include <functional>
#include <string>

namespace actions_test {
namespace {

using namespace engine;

// Pins down, in whole frames, when timed actions complete and when newly started ones begin to
// count. The tests start actions on nodes, step the engine with run or frame, then compare the
// frame a callback noted, the node's position or its count of running actions. Frame numbers keep
// growing while a test loops over its cases, so a start number is taken first and subtracted. Two
// tests bypass the frame loop and call the scheduler's update directly, to check paused and
// negative time.
class ActionTiming : public ActionTest {};

struct CompletionCase {
    // Shown by SCOPED_TRACE when a case fails.
    std::string name;
    std::function<FiniteTimeAction*()> make;
    // Counted in updates from the start of the action, so 1 means the very first update.
    int expectedFrame;
};

// Makes a separate DelayTime object for every entry, so no two steps of a sequence or spawn share
// their progress.
std::vector<FiniteTimeAction*> delays(int count, double seconds)
{
    std::vector<FiniteTimeAction*> chain;
    for (int i = 0; i < count; ++i)
        chain.push_back(DelayTime::create(seconds));
    return chain;
}

TEST_F(ActionTiming, CallAfterAHoldFiresOnTheFrameWhoseTotalReachesIt)
{
    // Expected frames are seconds times 60: 0.2 s gives 12, though twelve additions of 1/60 can
    // round to just under 0.2, which a strict comparison would miss. The 0.08 s case catches
    // drift: a tick is 4.8 frames, so 150 of them take 720 frames, while rounding each tick up to
    // 5 would give 750. The spawn runs its three holds side by side and needs 6 frames, not 18.
    const std::vector<CompletionCase> cases = {
        {"hold of 0.2 s: twelve frames, not thirteen", [] { return DelayTime::create(0.2); }, 12},
        {"hold of 0.05 s", [] { return DelayTime::create(0.05); }, 3},
        {"hold of 1 s", [] { return DelayTime::create(1.0); }, 60},
        {"zero hold fires on the first update", [] { return DelayTime::create(0); }, 1},
        {"100 holds of 0.05 s in a row", [] { return Sequence::create(delays(100, 0.05)); }, 300},
        {"a hold of 0.05 s repeated 100 times", [] { return Repeat::create(DelayTime::create(0.05), 100); },
         300},
        {"a sequence of two holds repeated 50 times",
         [] {
             return Repeat::create(Sequence::create(DelayTime::create(0.05), DelayTime::create(0.05)), 50);
         },
         300},
        {"150 ticks of 0.08 s end at 12 s", [] { return Repeat::create(DelayTime::create(0.08), 150); }, 720},
        {"ease over a hold keeps its duration", [] { return EaseIn::create(DelayTime::create(0.2), 3); }, 12},
        {"spawn of holds ends with the longest", [] { return Spawn::create(delays(3, 0.1)); }, 6},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> fired;
        const int start = frameNumber();
        addNode()->runAction(Sequence::create(c.make(), noteFrame(fired)));
        // Five spare frames let a slightly late call show up as a wrong number, and a second call
        // as a wrong count.
        run(c.expectedFrame + 5);
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0] - start, c.expectedFrame);
    }
}

TEST_F(ActionTiming, CallsInsideALongSequenceLandOnTheirOwnFrames)
{
    // A call after every hold: each lands on the frame its running total says.
    std::vector<int> fired;
    // The holds and calls alternate, so time left over from one hold has to pass through a call
    // into the next hold.
    std::vector<FiniteTimeAction*> chain;
    for (int i = 0; i < 100; ++i) {
        chain.push_back(DelayTime::create(0.05));
        chain.push_back(noteFrame(fired));
    }
    addNode()->runAction(Sequence::create(chain));
    const int start = frameNumber();
    // The last call is due on frame 300; the other ten frames would reveal extra calls.
    run(310);
    ASSERT_EQ(fired.size(), 100u);
    // A hold is three frames long, so call 0 lands on frame 3 and call 99 on frame 300. One late
    // hold would shift all calls after it.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(fired[i] - start, 3 * (i + 1)) << "call " << i;
}

TEST_F(ActionTiming, AnActionStartedBetweenFramesGetsTheWholeNextDelta)
{
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0, {100, 0}));
    // A quarter of the one second move covers 25 of its 100 units at once; an action that spent
    // its first step on starting would still be at 0. The deltas 0.25, 0.5 and 0.25 are exact in
    // binary and add up to exactly 1.
    frame(0.25);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 25);
    frame(0.5);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 75);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frame(0.25);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, AnActionStartedDuringAnUpdateCountsFromTheNextOne)
{
    // The starter runs on `first`; the started action goes on `first` itself,
    // on a node whose actions come later in the same update, or on a node
    // with no actions yet.
    enum class Where { SameNode, LaterNode, FreshNode };
    for (Where where : {Where::SameNode, Where::LaterNode, Where::FreshNode}) {
        SCOPED_TRACE(static_cast<int>(where));
        Node* first = addNode();
        Node* later = addNode();
        Node* fresh = addNode();
        Node* host = where == Where::SameNode ? first : where == Where::LaterNode ? later : fresh;

        std::vector<int> fired;
        const int start = frameNumber();
        // The starter's hold of 0.05 s ends on the third update, and its callback adds two actions
        // to the host while that update is still running.
        first->runAction(
            Sequence::create(DelayTime::create(0.05), CallFunc::create([&] {
                                 host->runAction(MoveBy::create(0.05, {30, 0}));
                                 host->runAction(Sequence::create(DelayTime::create(0.05), noteFrame(fired)));
                             })));
        // Started after `first`'s, so the manager visits `later` after the starter.
        later->runAction(DelayTime::create(100));
        // Ends with the update in which the callback runs.
        run(3);
        EXPECT_DOUBLE_EQ(host->getPositionX(), 0) << "nothing counted in the update that started it";
        run(1);
        // A third of the 0.05 s move is done after one frame, hence 10 of 30.
        EXPECT_DOUBLE_EQ(host->getPositionX(), 10) << "its first update is a whole frame";
        run(5);
        ASSERT_EQ(fired.size(), 1u);
        // Three frames for the starter's hold and three for the new one; counting the starting
        // update as well would give 5.
        EXPECT_EQ(fired[0] - start, 6);
        EXPECT_DOUBLE_EQ(host->getPositionX(), 30);
    }
}

struct ZeroCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;
    // Tells from the node's state whether the action has taken effect.
    std::function<bool(const Node*)> applied;
};

TEST_F(ActionTiming, ZeroLengthActionsCompleteOnTheFirstUpdateWithWhatFollows)
{
    const std::vector<ZeroCase> cases = {
        {"move to",
         [] {
             return MoveTo::create(0, {40, 50});
         },
         [](const Node* n) {
             return n->getPosition() == Point{40, 50};
         }},
        {"move by",
         [] {
             return MoveBy::create(0, {40, 50});
         },
         [](const Node* n) {
             return n->getPosition() == Point{40, 50};
         }},
        {"fade to", [] { return FadeTo::create(0, 10); },
         [](const Node* n) { return n->getOpacity() == 10; }},
        {"fade out", [] { return FadeOut::create(0); }, [](const Node* n) { return n->getOpacity() == 0; }},
        {"scale to", [] { return ScaleTo::create(0, 2, 3); },
         [](const Node* n) { return n->getScaleX() == 2 && n->getScaleY() == 3; }},
        {"negative duration counts as zero",
         [] {
             return MoveTo::create(-1, {40, 50});
         },
         [](const Node* n) {
             return n->getPosition() == Point{40, 50};
         }},
        {"eased",
         [] {
             return EaseInOut::create(MoveTo::create(0, {40, 50}), 2);
         },
         [](const Node* n) {
             return n->getPosition() == Point{40, 50};
         }},
        {"repeated",
         [] {
             // Two moves of {20, 25} add up to {40, 50}; running the inner action just once would
             // leave the node halfway.
             return Repeat::create(MoveBy::create(0, {20, 25}), 2);
         },
         [](const Node* n) {
             return n->getPosition() == Point{40, 50};
         }},
        {"spawned",
         [] {
             return Spawn::create(MoveTo::create(0, {40, 50}), FadeTo::create(0, 10));
         },
         [](const Node* n) {
             return n->getPosition() == Point{40, 50} && n->getOpacity() == 10;
         }},
    };
    // On a normal frame and on a frame of zero length (the first after a resume).
    for (double dt : {testing_support::kFrameSeconds, 0.0}) {
        for (const ZeroCase& c : cases) {
            SCOPED_TRACE(c.name + (dt == 0 ? " (zero delta)" : ""));
            Node* node = addNode();
            bool appliedWhenCalled = false;
            int calls = 0;
            node->runAction(Sequence::create(c.make(), CallFuncN::create([&](Node* n) {
                                                 // The effect is read inside the following step,
                                                 // because a check after the frame could not tell
                                                 // whether the move or fade came before the call.
                                                 appliedWhenCalled = c.applied(n);
                                                 ++calls;
                                             })));
            frame(dt);
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(appliedWhenCalled);
            EXPECT_EQ(node->numberOfRunningActions(), 0u);
        }
    }
}

TEST_F(ActionTiming, AZeroLengthActionAloneCompletesOnItsFirstStep)
{
    Node* node = addNode();
    node->runAction(FadeTo::create(0, 0));
    // Callbacks without a function still count as steps and complete, so this sequence ends in the
    // same update as the fade.
    node->runAction(Sequence::create(CallFunc::create(nullptr), CallFunc::create(nullptr)));
    frame();
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, HandAdvancingTheSchedulerRunsActionsWhileTheDirectorIsPaused)
{
    Node* node = addNode();
    std::vector<int> fired;
    node->runAction(Sequence::create(MoveBy::create(1.0, {100, 0}), noteFrame(fired)));
    Director* director = Director::getInstance();
    director->pause();
    run(30);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 0) << "paused frames advance nothing";

    // The direct call does not go through the director's frames, so its pause has no say here. Two
    // halves complete the one second move, and the call behind it fires in the second.
    director->getScheduler()->update(0.5);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 50);
    director->getScheduler()->update(0.5);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 100);
    EXPECT_EQ(fired.size(), 1u);
    director->resume();
}

TEST_F(ActionTiming, ANegativeDeltaAdvancesNothing)
{
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0, {100, 0}));
    Director::getInstance()->getScheduler()->update(-0.5);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 0);
    // Had the negative step been subtracted, this half second would only bring the move back to 0
    // instead of 50.
    frame(0.5);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 50);
}

} // namespace
} // namespace actions_test
