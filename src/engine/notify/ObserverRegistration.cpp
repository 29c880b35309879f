// Ties an observation's lifetime to the object that holds it.
#include "engine/notify/ObserverRegistration.h"

#include <utility>

namespace engine {

ObserverRegistration::ObserverRegistration(const void* owner, std::string name, NotificationCallback callback)
    : owner_(owner), name_(std::move(name))
{
    if (!callback) return;
    NotificationCenter* centre = NotificationCenter::getInstance();
    // The centre would drop the duplicate silently; this registration must
    // then not end the observation it does not hold.
    if (centre->isObserving(owner_, name_)) return;
    centre->addObserver(owner_, std::move(callback), name_);
    observing_ = true;
}

ObserverRegistration::ObserverRegistration(ObserverRegistration&& other) noexcept
    : owner_(other.owner_), name_(std::move(other.name_)), observing_(std::exchange(other.observing_, false))
{
}

ObserverRegistration& ObserverRegistration::operator=(ObserverRegistration&& other) noexcept
{
    if (this != &other) {
        reset();
        owner_ = other.owner_;
        name_ = std::move(other.name_);
        observing_ = std::exchange(other.observing_, false);
    }
    return *this;
}

void ObserverRegistration::reset()
{
    if (!std::exchange(observing_, false)) return;
    if (NotificationCenter* centre = NotificationCenter::getInstanceIfExists())
        centre->removeObserver(owner_, name_);
}

} // namespace engine
