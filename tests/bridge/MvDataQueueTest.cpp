// The replay queue: storing in the background, the one-second wait, and the
// replay that advances the scheduler by each message's time gap.
#include "support/GameFixture.h"

#include "bridge/MvDataQueue.h"
#include "core/MusicUtility.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/WallClock.h"
#include "toolkit/QnNumberLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::WallTime;
using testing_support::GameFixture;

/// When the application leaves, in the tests below.
constexpr WallTime kDeparture{1'700'000'000, 250'000};

/// One message as the handler saw it, with the state of the world at that moment.
struct Replayed {
    SocketKey key;
    std::string text;
    int countdownTicks;
    bool soundsMuted;
    // Equality covers all four members, so one EXPECT_EQ on a vector of these checks order, key,
    // text, tick count and mute state together.
    bool operator==(const Replayed&) const = default;
};

// GoogleTest picks this up through argument-dependent lookup, so a failed comparison prints
// readable entries.
std::ostream& operator<<(std::ostream& out, const Replayed& r)
{
    return out << "{" << r.key << ", \"" << r.text << "\", ticks " << r.countdownTicks
               << (r.soundsMuted ? ", muted}" : ", audible}");
}

// The cast is to a reference, so a fixture with another clock type fails with std::bad_cast
// instead of yielding a null pointer.
engine::ManualWallClock& wallClock()
{
    return dynamic_cast<engine::ManualWallClock&>(engine::getWallClock());
}

void post(const char* name)
{
    engine::NotificationCenter::getInstance()->postNotification(name);
}

class ReplayQueue : public GameFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the clock, the queue and the node below all rely on
        // the engine it prepares.
        GameFixture::SetUp();
        wallClock().set(kDeparture);
        queue_ = MvDataQueue::create(&owner_, [this](SocketKey key, const char* text) {
            // The record is taken before the hook runs, so a hook that destroys the queue still
            // leaves its message counted.
            replayed_.push_back({key, text, ticks_, MusicUtility::bReconnectNotPlayAnything});
            if (onReplay_) onReplay_(key);
        });
        // A seat's turn countdown: one tick every 0.5 s.
        countdown_ = engine::Node::create();
        // The node is never added to a scene, so it is entered by hand.
        countdown_->onEnter();
        countdown_->schedule(
            "countdown", [this](double) { ++ticks_; }, 0.5);
    }

    void TearDown() override
    {
        // Members would otherwise outlive the base TearDown, because the fixture object is
        // destroyed only after it.
        queue_.reset();
        countdown_.reset();
        GameFixture::TearDown();
    }

    MvDataQueue& queue() { return *queue_; }
    // Usable only between a departure and the replay, since it expects the queue to accept the
    // message. The offset counts from kDeparture, not from the previous message, and may be
    // negative.
    void arriveAt(std::int64_t microsecondsAfterDeparture, SocketKey key, const char* text)
    {
        wallClock().set(kDeparture.plusMicroseconds(microsecondsAfterDeparture));
        EXPECT_TRUE(queue().queueSocketKeyAddValue(key, text)) << "stored in the background";
    }
    void setNow(std::int64_t microsecondsAfterDeparture)
    {
        // Only the wall clock moves here. The scheduler stands still, so ticks come from the
        // replay or from explicit frames.
        wallClock().set(kDeparture.plusMicroseconds(microsecondsAfterDeparture));
    }

    // Only the address of this member is used, as the identity of the queue's target.
    const char owner_ = 0;
    engine::RefPtr<MvDataQueue> queue_;
    engine::RefPtr<engine::Node> countdown_;
    int ticks_ = 0;
    std::vector<Replayed> replayed_;
    // Empty by default; a test sets it to act from inside the replay, once per message.
    std::function<void(SocketKey)> onReplay_;
};

TEST_F(ReplayQueue, StoresOnlyWhileInTheBackground)
{
    // In the foreground the call returns false and keeps nothing, which leaves delivery to the
    // caller.
    EXPECT_FALSE(queue().queueSocketKeyAddValue(82, "0 15"));
    EXPECT_TRUE(queue().getStoredMessages().empty());

    post("NotifyGameEnterBackground");
    EXPECT_EQ(queue().getStoredTime(), kDeparture);
    arriveAt(400'000, 82, "0 15");
    arriveAt(900'000, 84, nullptr);

    const auto& stored = queue().getStoredMessages();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].key, 82);
    EXPECT_EQ(stored[0].text, "0 15");
    EXPECT_EQ(stored[0].arrival, kDeparture.plusMicroseconds(400'000));
    EXPECT_EQ(stored[1].key, 84);
    EXPECT_EQ(stored[1].text, "") << "a null text is stored as the empty text";
    EXPECT_EQ(stored[1].arrival, kDeparture.plusMicroseconds(900'000));
    EXPECT_TRUE(replayed_.empty());
}

TEST_F(ReplayQueue, ReplaysInArrivalOrderAfterAdvancingEachGap)
{
    post("NotifyGameEnterBackground");
    arriveAt(1'200'000, 82, "0 15");
    arriveAt(2'000'000, 84, "0 1K");
    arriveAt(2'000'000, 85, "0 22");
    setNow(3'500'000);

    // Calling this directly skips the one-second wait, so every tick below comes from the gaps
    // between messages.
    queue().startPopQueue();

    // 1.2 s away: ticks at 0.5 and 1.0; 0.8 s more: 1.5 and 2.0; no gap; then
    // 1.5 s up to now: 2.5, 3.0 and 3.5.
    EXPECT_EQ(replayed_,
              (std::vector<Replayed>{{82, "0 15", 2, true}, {84, "0 1K", 4, true}, {85, "0 22", 4, true}}));
    EXPECT_EQ(ticks_, 7) << "the countdown shows the whole time away";
    EXPECT_FALSE(MusicUtility::bReconnectNotPlayAnything);
    EXPECT_FALSE(queue().isInBackground());
    EXPECT_TRUE(queue().getStoredMessages().empty());
    EXPECT_EQ(queue().getStoredTime(), WallTime{});
}

TEST_F(ReplayQueue, AReturnWithNothingStoredAdvancesNothingAndReenablesSounds)
{
    post("NotifyGameEnterBackground");
    setNow(30'000'000);
    // Raised by hand, because with no message there is no replay that would raise it, and the
    // check below needs something to be cleared.
    MusicUtility::setReconnectNotPlayAnything(true);

    queue().startPopQueue();

    // Thirty seconds away would be 60 ticks if the gap up to now were applied without any message.
    EXPECT_EQ(ticks_, 0);
    EXPECT_TRUE(replayed_.empty());
    EXPECT_FALSE(MusicUtility::bReconnectNotPlayAnything);
    EXPECT_FALSE(queue().isInBackground());
    EXPECT_EQ(queue().getStoredTime(), WallTime{});
}

TEST_F(ReplayQueue, AClockSetBackAdvancesNothingForThatGap)
{
    post("NotifyGameEnterBackground");
    // The arrival lies 3 s before the departure, so its gap is negative and counts as zero: the
    // handler sees 0 ticks. The next gap runs from -3 s to -2 s, which is 1 s or 2 ticks.
    arriveAt(-3'000'000, 82, "0 15");
    setNow(-2'000'000);

    queue().startPopQueue();

    EXPECT_EQ(replayed_, (std::vector<Replayed>{{82, "0 15", 0, true}}));
    EXPECT_EQ(ticks_, 2) << "only the second since that message counts";
}

TEST_F(ReplayQueue, TheReplayWaitsOneSecondAndStoresWhatArrivesMeanwhile)
{
    post("NotifyGameEnterBackground");
    arriveAt(5'000'000, 82, "0 15");
    post("NotifyGameEnterForeground");

    // 59 frames are 59/60 s, just short of the wait.
    frames(59);
    EXPECT_TRUE(replayed_.empty());
    EXPECT_TRUE(queue().isInBackground());
    // The foreground notification alone does not end storing; this message joins the same replay.
    arriveAt(5'500'000, 84, "0 1K");

    frame(); // 60 frames: 1.0 s
    ASSERT_EQ(replayed_.size(), 2u);
    EXPECT_EQ(replayed_[0].key, 82);
    EXPECT_EQ(replayed_[1].key, 84);
    EXPECT_TRUE(replayed_[0].soundsMuted && replayed_[1].soundsMuted);
    EXPECT_FALSE(MusicUtility::bReconnectNotPlayAnything);
    EXPECT_FALSE(queue().isInBackground());
    EXPECT_FALSE(queue().queueSocketKeyAddValue(85, "0 22")) << "back to normal delivery";
    EXPECT_TRUE(queue().getStoredMessages().empty());

    // Much longer than the wait, so a repeating timer would show up as extra messages.
    advance(5);
    EXPECT_EQ(replayed_.size(), 2u) << "the replay runs once";
}

/// A per-frame update that adds up the time it hears.
struct FrameClock : engine::Node {
    double heard = 0;
    void update(double dt) override { heard += dt; }
};

TEST_F(ReplayQueue, TimersAnimationsAndCountsShowTheTimeAwayAfterTheReturn)
{
    // An animation that was running when the application left.
    engine::RefPtr<engine::Node> mover(engine::Node::create());
    mover->onEnter();
    // 100 units in 10 s is 10 units per second, so the 4.0 s that pass below put the node at 40.
    mover->runAction(engine::MoveBy::create(10, {100, 0}));
    // What the replayed message starts: a money count and a per-frame animation.
    engine::RefPtr<QnNumberLabel> money(QnNumberLabel::create("0", "Sans", 10));
    money->onEnter();
    engine::RefPtr<FrameClock> clock(engine::makeAutoreleased<FrameClock>());
    clock->onEnter();
    onReplay_ = [&](SocketKey) {
        money->setToNumber(1000, true);
        clock->scheduleUpdate();
    };

    // The replay runs from the queue's own timer, inside a frame's update: its
    // hand advances nest inside that update.
    post("NotifyGameEnterBackground");
    arriveAt(1'200'000, 82, "0 15");
    setNow(3'000'000);
    post("NotifyGameEnterForeground");
    advance(1.0); // two ticks of the wait itself; the wall clock stands still here

    // 1.0 s of waiting, then the 1.2 s gap: 2.2 s; then the 1.8 s since the message: 4.0 s.
    ASSERT_EQ(replayed_.size(), 1u);
    // 2.2 s have passed when the message is handled: ticks at 0.5, 1.0, 1.5 and 2.0. The full 4.0
    // s give the 8 ticks checked next.
    EXPECT_EQ(replayed_[0].countdownTicks, 4);
    EXPECT_EQ(ticks_, 8);
    EXPECT_NEAR(mover->getPositionX(), 40, 1e-9) << "the move ran through the wait and the whole replay";
    EXPECT_EQ(money->getShownValue(), 1000) << "the half-second count ended in the 1.8 s after its message";
    EXPECT_FALSE(money->isCounting());
    // 3.0 s minus 1.2 s. The step of the frame that the replay runs in is not added on top.
    EXPECT_NEAR(clock->heard, 1.8, 1e-9)
        << "scheduled between the replay's advances, moved by the later ones";
    frame();
    EXPECT_NEAR(clock->heard, 1.8 + 1.0 / 60, 1e-9) << "and by the frames after it";
}

TEST_F(ReplayQueue, LeavingAgainDuringTheWaitHoldsTheReplayUntilTheNextReturn)
{
    post("NotifyGameEnterBackground");
    arriveAt(1'000'000, 82, "0 15");
    post("NotifyGameEnterForeground");
    advance(0.5);
    post("NotifyGameEnterBackground");
    // Twice the length of the wait: a replay still pending from the first return would have run by
    // now.
    advance(2);
    EXPECT_TRUE(replayed_.empty());
    EXPECT_TRUE(queue().isInBackground());

    post("NotifyGameEnterForeground");
    // The wait starts afresh; the half second already spent does not count. The message stored
    // before the second departure is still there.
    advance(1);
    EXPECT_EQ(replayed_.size(), 1u);
}

TEST_F(ReplayQueue, AHandlerThatQueuesDuringTheReplayIsServedDirectly)
{
    // Starts as true so that the test also fails if the hook never runs.
    bool storedAgain = true;
    onReplay_ = [&](SocketKey key) {
        // Storing has already ended when handlers run, so this returns false and the list being
        // replayed does not grow.
        if (key == 82) storedAgain = queue().queueSocketKeyAddValue(83, "nested");
    };
    post("NotifyGameEnterBackground");
    arriveAt(100'000, 82, "0 15");
    arriveAt(200'000, 84, "0 1K");

    queue().startPopQueue();

    EXPECT_FALSE(storedAgain);
    ASSERT_EQ(replayed_.size(), 2u);
    EXPECT_EQ(replayed_[1].key, 84);
    EXPECT_TRUE(queue().getStoredMessages().empty());
}

TEST_F(ReplayQueue, AReceiverThatGoesAwayMidReplayGetsNoMore)
{
    onReplay_ = [&](SocketKey) {
        // The owner is destroyed: it clears the target and drops its reference.
        queue().clearTarget();
        queue_.reset();
    };
    // The hook empties queue_, so the call below goes through a raw pointer, which must not be
    // used once the replay returns.
    MvDataQueue* queue = queue_.get();
    // Without this frame the autorelease pool would keep the queue alive, and the hook would not
    // drop the last reference in the middle of the replay.
    frame(); // the creator's autoreleased reference is gone: the test holds the only one
    post("NotifyGameEnterBackground");
    arriveAt(100'000, 82, "0 15");
    arriveAt(200'000, 84, "0 1K");

    queue->startPopQueue();

    EXPECT_EQ(replayed_.size(), 1u);
    EXPECT_FALSE(MusicUtility::bReconnectNotPlayAnything) << "the replay still finishes";
    EXPECT_EQ(engine::NotificationCenter::getInstance()->observerCount("NotifyGameEnterBackground"), 0u)
        << "the queue is gone";
}

TEST_F(ReplayQueue, WithoutATargetNothingIsStoredOrReplayed)
{
    post("NotifyGameEnterBackground");
    arriveAt(100'000, 82, "0 15");
    queue().clearTarget();
    // The result reports only that the application is away; the message itself is dropped, so the
    // size stays 1.
    EXPECT_TRUE(queue().queueSocketKeyAddValue(84, "0 1K")) << "still in the background";
    EXPECT_EQ(queue().getStoredMessages().size(), 1u);

    queue().startPopQueue();
    EXPECT_TRUE(replayed_.empty());
    EXPECT_TRUE(queue().getStoredMessages().empty());
}

TEST_F(ReplayQueue, ADestroyedQueueStopsObserving)
{
    auto* centre = engine::NotificationCenter::getInstance();
    EXPECT_EQ(centre->observerCount("NotifyGameEnterBackground"), 1u);
    EXPECT_EQ(centre->observerCount("NotifyGameEnterForeground"), 1u);
    queue_.reset();
    // Lets the autorelease pool drop the creator's reference; until then resetting queue_ does not
    // destroy the queue.
    frame();
    EXPECT_EQ(centre->observerCount("NotifyGameEnterBackground"), 0u);
    EXPECT_EQ(centre->observerCount("NotifyGameEnterForeground"), 0u);
    post("NotifyGameEnterBackground");
    post("NotifyGameEnterForeground");
    // Longer than the one-second wait, so a leftover observer or timer would get its chance to
    // run.
    advance(1.5);
}

} // namespace
