#include "host/desktop/SessionChaos.h"

namespace desktop {

double SessionChaos::uniform()
{
    // The top 53 bits as a fraction: std's distributions differ between libraries.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

SessionChaos::Action SessionChaos::step(double now, bool inRound)
{
    // Back from the background comes first: a trip always ends, whatever the round does.
    if (foregroundAt_ >= 0) {
        if (now < foregroundAt_) return Action::None;
        foregroundAt_ = -1;
        return Action::EnterForeground;
    }
    if (inRound && !wasInRound_) {
        const auto moment = [this] { return kEarliest + uniform() * (kLatest - kEarliest); };
        // Drawn either way, so the trips fall alike with and without the losses.
        const bool drop = uniform() < kDropChance;
        const double dropAt = now + moment();
        dropAt_ = drop && withDisconnects_ ? dropAt : -1;
        backgroundAt_ = uniform() < kBackgroundChance ? now + moment() : -1;
        tripLength_ = kShortestTrip + uniform() * (kLongestTrip - kShortestTrip);
    }
    wasInRound_ = inRound;
    if (!inRound) {
        dropAt_ = backgroundAt_ = -1;
        return Action::None;
    }
    if (dropAt_ >= 0 && now >= dropAt_) {
        dropAt_ = -1;
        ++disconnects_;
        return Action::DropConnection;
    }
    if (backgroundAt_ >= 0 && now >= backgroundAt_) {
        backgroundAt_ = -1;
        foregroundAt_ = now + tripLength_;
        ++trips_;
        return Action::EnterBackground;
    }
    return Action::None;
}

} // namespace desktop
