// What a soak does to a client besides playing: now and then its connection
// is lost as a network would lose it, and now and then it goes to the
// background in the middle of a round and comes back. Seeded, so a run can be
// repeated; it decides the moments, ServerSession carries them out.
#pragma once

#include <cstdint>
#include <random>

namespace desktop {

class SessionChaos {
public:
    enum class Action {
        None,
        /// Lose the socket as a failing network would: the library hears "disconnect".
        DropConnection,
        EnterBackground,
        EnterForeground,
    };

    /// At each new round: the chance of a connection loss in it, and of a trip to the background.
    static constexpr double kDropChance = 1.0 / 40;
    static constexpr double kBackgroundChance = 1.0 / 25;
    /// A planned moment falls this many seconds after the round starts.
    static constexpr double kEarliest = 0.5;
    static constexpr double kLatest = 6;
    /// A trip lasts this long: from a moment within the decision's time to one past it.
    static constexpr double kShortestTrip = 1;
    static constexpr double kLongestTrip = 20;

    /// Without `disconnects`, only the trips to the background.
    explicit SessionChaos(std::uint64_t seed, bool disconnects = true)
        : random_(seed), withDisconnects_(disconnects)
    {
    }

    /// One frame boundary at `now` (the session's clock); `inRound`: a round the
    /// user has a stake in is running. Plans at each round's start; returns what
    /// is due now. A planned loss or trip whose round ends first is dropped.
    Action step(double now, bool inRound);

    bool inBackground() const { return foregroundAt_ >= 0; }
    int disconnects() const { return disconnects_; }
    int backgroundTrips() const { return trips_; }

private:
    /// A draw from [0, 1), the same on every standard library.
    double uniform();

    std::mt19937_64 random_;
    bool withDisconnects_;
    bool wasInRound_ = false;
    /// Planned moments; negative: none.
    double dropAt_ = -1;
    double backgroundAt_ = -1;
    double tripLength_ = 0;
    double foregroundAt_ = -1;
    int disconnects_ = 0;
    int trips_ = 0;
};

} // namespace desktop
