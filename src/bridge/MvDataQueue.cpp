#include "bridge/MvDataQueue.h"

#include "core/MusicUtility.h"
#include "core/NotificationNames.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <utility>

namespace {

constexpr const char* kPopTimer = "startPopQueue";

/// Seconds from `earlier` to `later`, negative when the clock went back.
double secondsBetween(const engine::WallTime& earlier, const engine::WallTime& later)
{
    return static_cast<double>(later.seconds - earlier.seconds) +
           static_cast<double>(later.microseconds - earlier.microseconds) / 1000000.0;
}

} // namespace

MvDataQueue* MvDataQueue::create(const void* target, Handler handler)
{
    return engine::makeAutoreleased<MvDataQueue>(target, std::move(handler));
}

MvDataQueue::MvDataQueue(const void* target, Handler handler) : target_(target), handler_(std::move(handler))
{
    // Never part of a scene: running by hand, so the replay timer counts.
    onEnter();
    enterBackground_ =
        engine::ObserverRegistration(this, notification_names::NotifyGameEnterBackground,
                                     [this](engine::RefCounted*) { notifyGameEnterBackground(); });
    enterForeground_ =
        engine::ObserverRegistration(this, notification_names::NotifyGameEnterForeground,
                                     [this](engine::RefCounted*) { notifyGameEnterForeground(); });
}

MvDataQueue::~MvDataQueue()
{
    // Balances the constructor's onEnter; without a director there is nothing left to pause.
    if (isRunning() && engine::Director::getInstanceIfExists()) onExit();
}

bool MvDataQueue::queueSocketKeyAddValue(SocketKey key, const char* text)
{
    if (inBackground_ && target_) stored_.push_back({key, text ? text : "", engine::getWallClock().now()});
    return inBackground_;
}

void MvDataQueue::notifyGameEnterBackground()
{
    inBackground_ = true;
    stopAllActions();
    // Leaving again during the wait: the replay waits for the next return.
    unschedule(kPopTimer);
    storedTime_ = engine::getWallClock().now();
}

void MvDataQueue::notifyGameEnterForeground()
{
    scheduleOnce(
        kPopTimer, [this](double) { startPopQueue(); }, kReplayDelay);
}

void MvDataQueue::startPopQueue()
{
    // A handler may end up releasing the table data and with it this queue.
    engine::RefPtr<MvDataQueue> keepAlive(this);
    inBackground_ = false;
    MusicUtility::setReconnectNotPlayAnything(true);
    unscheduleAllSelectors();

    // Replayed from a moved-out list: what the handlers do cannot disturb it.
    std::vector<MvDataParam> messages = std::exchange(stored_, {});
    for (const MvDataParam& message : messages) {
        if (!target_) break;
        if (storedTime_.seconds > 0) {
            // A clock set back gives a negative gap, which advances nothing.
            advanceScheduler(secondsBetween(storedTime_, message.arrival), kGapSteps);
            storedTime_ = message.arrival;
        }
        if (handler_) handler_(message.key, message.text.c_str());
    }

    if (storedTime_.seconds > 0 && !messages.empty()) {
        advanceScheduler(secondsBetween(storedTime_, engine::getWallClock().now()), kCatchUpSteps);
    }
    MusicUtility::setReconnectNotPlayAnything(false);
    storedTime_ = {};
}

void MvDataQueue::clearTarget()
{
    // The handler stays (it may be running right now); it is never called again.
    target_ = nullptr;
}

void MvDataQueue::advanceScheduler(double seconds, int steps)
{
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (int i = 0; i < steps; ++i) {
        scheduler->update(seconds / steps);
    }
}
