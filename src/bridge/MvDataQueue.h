// The table's replay queue: messages that arrive in the background, replayed on return.
#pragma once

#include "core/SocketKey.h"
#include "engine/node/Node.h"
#include "engine/notify/ObserverRegistration.h"
#include "engine/services/WallClock.h"

#include <functional>
#include <string>
#include <vector>

/// One message stored while the application was in the background.
struct MvDataParam {
    int key = 0;
    std::string text;
    /// Wall-clock time of its arrival.
    engine::WallTime arrival;
};

/// Holds the table's messages while the application is in the background and
/// replays them one second after it returns, advancing the engine's scheduler
/// by each message's time gap first, so countdowns and animations show the
/// time that passed while the game was away.
///
/// A node so it can run its one timer; it never joins a scene and marks itself
/// running instead. It keeps no reference to its target (the table data, which
/// owns it); the owner clears the target before it goes away.
class MvDataQueue : public engine::Node {
public:
    /// Receives a stored message at replay time.
    using Handler = std::function<void(SocketKey key, const char* text)>;

    /// Seconds between the return to the foreground and the replay.
    static constexpr double kReplayDelay = 1.0;
    /// Hand advances per message gap, and after the last message.
    static constexpr int kGapSteps = 5;
    static constexpr int kCatchUpSteps = 20;

    /// A new autoreleased queue that hands replayed messages to `handler` and
    /// observes the host's background and foreground notifications. `target`
    /// only tells whether the receiver still exists (see `clearTarget`).
    static MvDataQueue* create(const void* target, Handler handler);
    /// The same with a member function of the target as handler.
    template <class Target>
    static MvDataQueue* create(Target* target, void (Target::*handler)(SocketKey, const char*))
    {
        return create(
            static_cast<const void*>(target),
            Handler([target, handler](SocketKey key, const char* text) { (target->*handler)(key, text); }));
    }

    MvDataQueue(const void* target, Handler handler);
    ~MvDataQueue() override;

    /// Offers one message. In the background it is stored (a null text as the
    /// empty text) with the current wall-clock time. Returns whether the
    /// application is in the background, that is whether the caller must leave
    /// the message alone.
    bool queueSocketKeyAddValue(SocketKey key, const char* text);

    /// The application left: store from now on, and remember when it left.
    void notifyGameEnterBackground();
    /// The application is back: replay in one second. Messages that arrive
    /// meanwhile are still stored and replayed.
    void notifyGameEnterForeground();
    /// The replay: leaves the background state, then hands every stored
    /// message to the handler in arrival order, each after advancing the
    /// scheduler by the time since the previous one (or since the departure),
    /// and finally by the time since the last one. Sounds stay muted meanwhile.
    /// Run by the queue's timer, the advances count only where the scheduler
    /// accepts a hand advance from inside a timer callback.
    void startPopQueue();

    /// Stops replaying to the target (its owner is going away).
    void clearTarget();

    bool getiOSNeedQueue() const { return iOSNeedQueue_; }
    void setiOSNeedQueue(bool need) { iOSNeedQueue_ = need; }

    bool isInBackground() const { return inBackground_; }
    const std::vector<MvDataParam>& getStoredMessages() const { return stored_; }
    /// The departure time, later the arrival time of the last replayed message; zero when clear.
    engine::WallTime getStoredTime() const { return storedTime_; }

private:
    static void advanceScheduler(double seconds, int steps);

    const void* target_;
    Handler handler_;
    std::vector<MvDataParam> stored_;
    bool inBackground_ = false;
    engine::WallTime storedTime_;
    bool iOSNeedQueue_ = false;
    engine::ObserverRegistration enterBackground_;
    engine::ObserverRegistration enterForeground_;
};
