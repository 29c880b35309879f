// Sequences, spawns, repeats and endless repeats: how long they last and what they leave behind.
#include "ActionTestSupport.h"

#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"

#include <functional>
#include <string>

namespace actions_test {
namespace {

using namespace engine;

// Checks how composite actions share out time: a sequence adds its parts up, a spawn takes its
// longest track, and repeats carry leftover time into the next cycle. Apart from the factory
// checks, a test starts an action on a node in the running scene and moves time on by run(), by
// frame() with a chosen length, or by handAdvance() for steps longer than a frame may be.
// Positions, call counts and noted frame numbers then show which parts ran and when. Only run()
// moves the frame number, so tests that compare frame numbers advance with it.
class CompositeActions : public ActionTest {};

void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// Durations show the rule of each composite: 0.5 + 0 + 0.5 = 1.0 for a sequence around an instant
// call, the maximum of 0.5, 2 and 0.5 for a spawn, 0.5 * 3 = 1.5 for a repeat. An empty list, or a
// null among the actions of a sequence, gives null instead of a partial composite.
TEST_F(CompositeActions, SequencesAreMadeFromAListOrArgumentsAndNeedOneActionOrMore)
{
    auto hold = [] { return DelayTime::create(0.5); };
    EXPECT_DOUBLE_EQ(Sequence::create({hold(), hold(), hold()})->getDuration(), 1.5);
    EXPECT_DOUBLE_EQ(Sequence::create(hold(), CallFunc::create(nullptr), hold())->getDuration(), 1.0);
    EXPECT_DOUBLE_EQ(Sequence::create(hold())->getDuration(), 0.5);
    EXPECT_DOUBLE_EQ(Sequence::create(std::vector<FiniteTimeAction*>{hold(), hold()})->getDuration(), 1.0);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Sequence::create({hold(), nullptr}), nullptr);

    EXPECT_DOUBLE_EQ(Spawn::create({hold(), DelayTime::create(2), hold()})->getDuration(), 2);
    EXPECT_DOUBLE_EQ(Spawn::create(hold(), CallFunc::create(nullptr))->getDuration(), 0.5);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_DOUBLE_EQ(Repeat::create(hold(), 3)->getDuration(), 1.5);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(CompositeActions, EachActionOfASequenceStartsFromWhereTheLastOneLeftTheNode)
{
    Node* node = addNode({0, 0});
    node->runAction(Sequence::create(MoveBy::create(0.5, {100, 0}), MoveBy::create(0.5, {0, 100}),
                                     MoveTo::create(0.5, {0, 0})));
    // At each boundary the next move may already hold a sliver of the frame.
    run(30);
    expectNear(node->getPosition(), {100, 0});
    run(15);
    expectNear(node->getPosition(), {100, 50});
    run(15);
    expectNear(node->getPosition(), {100, 100});
    run(30);
    EXPECT_EQ(node->getPosition(), (Point{0, 0}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, TheNextActionOfASequenceGetsTheRestOfTheUpdate)
{
    // One long frame ends the first move and runs 0.15 s into the second.
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.1, {10, 0}), MoveBy::create(0.3, {0, 30})));
    // The first move takes 0.1 s and leaves 0.15 s, half of the second move's 0.3 s, so y is 30 /
    // 2 = 15. Had the second move waited for the next frame, y would still be 0.
    frame(0.25);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 15, 1e-9);
}

TEST_F(CompositeActions, ASpawnLastsAsLongAsItsLongestTrackAndShorterOnesHoldTheirEnd)
{
    Node* node = addNode();
    std::vector<int> fired;
    const int start = frameNumber();
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.5, {100, 0}), FadeTo::create(1.0, 55),
                      Sequence::create(DelayTime::create(0.25), noteFrame(fired)), noteFrame(fired)),
        noteFrame(fired)));
    run(45);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 100) << "the move ended at 0.5 s and holds";
    EXPECT_EQ(node->getOpacity(), 105) << "the fade is three quarters of the way from 255 to 55";
    // The move ended at frame 30; a spawn that still applied it at its end value would put x back
    // to 100 over this marker.
    node->setPositionX(-1);
    run(15);
    EXPECT_DOUBLE_EQ(node->getPositionX(), -1) << "an ended track is not applied again";
    EXPECT_EQ(node->getOpacity(), 55);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0] - start, 1) << "the instant track, once";
    EXPECT_EQ(fired[1] - start, 15) << "the short track's call";
    EXPECT_EQ(fired[2] - start, 60) << "what follows the spawn waits for its longest track";
}

TEST_F(CompositeActions, ARepeatRestartsItsActionEachCycleAndCarriesTheTimeOver)
{
    Node* node = addNode();
    std::vector<int> fired;
    node->runAction(
        Sequence::create(Repeat::create(Sequence::create(MoveBy::create(0.1, {60, 0}), noteFrame(fired)), 3),
                         noteFrame(fired)));
    // frame() does not touch the frame number, so this half of the test looks at how many calls
    // were noted, not at their values. The updates reach 0.15, 0.25 and 0.3 s, which is 1.5, 2.5
    // and 3 cycles of 60 points.
    frame(0.15);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 90) << "one cycle and half of the next in one update";
    frame(0.1);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 150);
    frame(0.05);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 180);
    EXPECT_EQ(fired.size(), 4u) << "three cycles and the call after the repeat";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // On 1/60 s frames each cycle ends on its own frame.
    fired.clear();
    const int second = frameNumber();
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1), noteFrame(fired)), 5));
    // A cycle of 0.1 s is 6 frames, so the fifth ends at frame 30; the 10 frames beyond it would
    // show a sixth.
    run(40);
    EXPECT_EQ(fired, (std::vector<int>{second + 6, second + 12, second + 18, second + 24, second + 30}));
}

TEST_F(CompositeActions, RepeatingAnInstantActionRunsAllCyclesInOneUpdateAndZeroTimesRunsNone)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    node->runAction(Repeat::create(CallFunc::create([&] { calls += 100; }), 0));
    frame();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, RepeatForeverLoopsOnTheGridOfItsAction)
{
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(1.0, {10, 0})));
    run(150);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-9) << "two cycles and a half";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// With no length to divide by, the elapsed time cannot give a number of cycles, so one update is
// one cycle. The case of two calls therefore reads 6 after three frames and 8 after the long
// advance.
TEST_F(CompositeActions, RepeatForeverOfAZeroLengthActionRunsOncePerUpdate)
{
    int calls = 0;
    auto count = [&] { return CallFunc::create([&] { ++calls; }); };
    struct Case {
        std::string name;
        std::function<FiniteTimeAction*()> make;
        int callsPerUpdate;
    };
    const std::vector<Case> cases = {
        {"a call", count, 1},
        {"a sequence of two calls", [&] { return Sequence::create(count(), count()); }, 2},
        {"a move of zero length",
         [&] {
             return Sequence::create(MoveBy::create(0, {1, 0}), count());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        Node* node = addNode();
        node->runAction(RepeatForever::create(c.make()));
        run(3);
        EXPECT_EQ(calls, 3 * c.callsPerUpdate);
        handAdvance(1000.0);
        EXPECT_EQ(calls, 4 * c.callsPerUpdate) << "a long update does not loop";
        // The node stays in the scene and the counter is shared, so an action left running would
        // add to the next case's count.
        node->stopAllActions();
    }
}

TEST_F(CompositeActions, RepeatForeverBoundsTheCyclesOfOneLongUpdateAndKeepsThePhase)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.001), CallFunc::create([&] { ++calls; }))));
    // 100 s hold 100,000 cycles of 0.001 s, but one update stops at kMaxTicksPerUpdate of them.
    // The rest are dropped, not kept for later frames, yet the position inside the cycle stays:
    // two steps of 0.0005 s afterwards make exactly one more call.
    handAdvance(100.0);
    EXPECT_EQ(calls, static_cast<int>(kMaxTicksPerUpdate));
    frame(0.0005);
    EXPECT_EQ(calls, static_cast<int>(kMaxTicksPerUpdate)) << "halfway through the next cycle";
    frame(0.0005);
    EXPECT_EQ(calls, static_cast<int>(kMaxTicksPerUpdate) + 1);
}

TEST_F(CompositeActions, RepeatForeverSurvivesHandAdvancesTooLongToCountItsCycles)
{
    // 1e300 s hold far more cycles of 0.25 s than an integer type can count. Two steps of 1e308
    // already add up past the largest double, about 1.8e308, so a plain running sum of the time
    // would turn infinite.
    const std::vector<std::vector<double>> cases = {{1e300}, {1e308, 1e308, 1e308}};
    for (const std::vector<double>& advances : cases) {
        SCOPED_TRACE(advances.size());
        Node* node = addNode();
        int calls = 0;
        node->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++calls; }))));
        int expected = 0;
        for (double seconds : advances) {
            handAdvance(seconds);
            expected += static_cast<int>(kMaxTicksPerUpdate);
            EXPECT_EQ(calls, expected) << "bounded, and the update ends";
        }
        run(15);
        EXPECT_EQ(calls, expected + 1) << "the cycles go on at their own length";
        // The call refers to a counter that ends with this pass of the loop while the node stays
        // in the scene, so the endless action has to stop first.
        node->stopAllActions();
    }
}

TEST_F(CompositeActions, AClonedCompositeRunsOnItsOwnAndRunsTheSame)
{
    Node* first = addNode();
    Node* second = addNode({100, 100});
    int calls = 0;
    // The call and its clone share one counter, which is why it reads 2 at the end. The clone
    // starts 15 frames after the original, on a node at (100, 100), and its relative move ends at
    // (110, 100), so it takes its start from its own node.
    auto* original = Sequence::create(MoveBy::create(0.5, {10, 0}), CallFunc::create([&] { ++calls; }),
                                      Spawn::create(FadeOut::create(0.5), ScaleTo::create(0.5, 2)));
    RefPtr<Sequence> copy = original->clone(); // it waits across a pool drain
    ASSERT_NE(copy.get(), original);
    EXPECT_NE(copy->getAction(0), original->getAction(0)) << "children are copied too";
    EXPECT_DOUBLE_EQ(copy->getDuration(), original->getDuration());
    first->runAction(original);
    run(15);
    second->runAction(copy.get());
    run(60);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(first->getPosition(), (Point{10, 0}));
    EXPECT_EQ(second->getPosition(), (Point{110, 100}));
    EXPECT_EQ(second->getOpacity(), 0);
    EXPECT_DOUBLE_EQ(second->getScale(), 2);
}

} // namespace
} // namespace actions_test
