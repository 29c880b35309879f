// A node's or object's observation of one notification name, owned by it.
#pragma once

#include "engine/notify/NotificationCenter.h"

#include <string>

namespace engine {

/// Observes `name` under `owner` from construction until it is destroyed,
/// reset or moved from; a member of the owner, so an owner that goes away
/// leaves no observer behind:
///
///     class Photo : public Node {
///         ObserverRegistration pictureDone_;
///         bool init() override
///         {
///             pictureDone_ = ObserverRegistration(this, "PictureDone",
///                                                 [this](RefCounted* id) { show(id); });
///             return true;
///         }
///     };
///
/// The centre's rules hold: when the owner already observes the name (through
/// another registration), this one observes nothing, and its end leaves the
/// other's observation alone. Ending an observation during a post of its name
/// (from its own callback, too) is safe; the callback is not called again. A
/// registration that outlives the centre ends quietly.
class ObserverRegistration {
public:
    /// Observes nothing.
    ObserverRegistration() = default;
    /// Observes `name` with `callback` (an empty callback observes nothing).
    ObserverRegistration(const void* owner, std::string name, NotificationCallback callback);
    ~ObserverRegistration() { reset(); }
    ObserverRegistration(const ObserverRegistration&) = delete;
    ObserverRegistration& operator=(const ObserverRegistration&) = delete;
    /// The observation moves over; `other` observes nothing afterwards.
    ObserverRegistration(ObserverRegistration&& other) noexcept;
    /// Ends this registration's observation, then takes `other`'s.
    ObserverRegistration& operator=(ObserverRegistration&& other) noexcept;

    /// Ends the observation now; nothing when there is none.
    void reset();
    /// True while this registration holds an observation.
    bool isObserving() const { return observing_; }
    const std::string& getName() const { return name_; }

private:
    const void* owner_ = nullptr;
    std::string name_;
    bool observing_ = false;
};

} // namespace engine
