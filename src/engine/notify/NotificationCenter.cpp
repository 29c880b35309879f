#include "engine/notify/NotificationCenter.h"

#include <cassert>
#include <utility>

namespace engine {
namespace {

NotificationCenter* sharedNotificationCenter = nullptr;

} // namespace

/// Marks a channel as being walked by a post and, when the outermost post of
/// the channel ends (also by an exception from a callback), sweeps the
/// observers removed meanwhile.
class NotificationCenter::PostScope {
public:
    explicit PostScope(Channel& channel) : channel_(channel) { ++channel_.postDepth; }
    ~PostScope()
    {
        ObserverList graveyard;
        if (--channel_.postDepth == 0) sweep(channel_, graveyard);
    }
    PostScope(const PostScope&) = delete;
    PostScope& operator=(const PostScope&) = delete;

private:
    Channel& channel_;
};

NotificationCenter* NotificationCenter::getInstance()
{
    if (!sharedNotificationCenter) sharedNotificationCenter = new NotificationCenter();
    return sharedNotificationCenter;
}

NotificationCenter* NotificationCenter::getInstanceIfExists()
{
    return sharedNotificationCenter;
}

void NotificationCenter::destroyInstance()
{
    // Detach first: destructors of captured objects may look for the centre
    // and must find none rather than the one being destroyed.
    delete std::exchange(sharedNotificationCenter, nullptr);
}

NotificationCenter::~NotificationCenter()
{
#ifndef NDEBUG
    for (const auto& entry : channels_) {
        assert(entry.second.postDepth == 0 && "the centre is destroyed from inside a post");
    }
#endif
}

void NotificationCenter::addObserver(const void* target, NotificationCallback callback,
                                     const std::string& name)
{
    if (!callback) return;
    Channel& channel = channels_[name];
    if (findLive(channel, target)) return;
    channel.observers.push_back(std::make_unique<Observer>(Observer{target, std::move(callback)}));
    ++channel.liveCount;
    ++liveByTarget_[target];
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    const auto found = channels_.find(name);
    if (found == channels_.end()) return;
    Channel& channel = found->second;
    Observer* observer = findLive(channel, target);
    if (!observer) return;
    kill(channel, *observer);
    ObserverList graveyard;
    if (channel.postDepth == 0) sweep(channel, graveyard);
}

std::size_t NotificationCenter::removeAllObservers(const void* target)
{
    const auto counted = liveByTarget_.find(target);
    if (counted == liveByTarget_.end()) return 0;
    const std::size_t total = counted->second;
    std::size_t removed = 0;
    ObserverList graveyard;
    for (auto& entry : channels_) {
        Channel& channel = entry.second;
        // A target observes a name at most once.
        if (Observer* observer = findLive(channel, target)) {
            kill(channel, *observer);
            if (channel.postDepth == 0) sweep(channel, graveyard);
            if (++removed == total) break;
        }
    }
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, RefCounted* object)
{
    if (postListener_) {
        PostListener listener = postListener_;
        listener(name, object);
    }
    const auto found = channels_.find(name);
    if (found == channels_.end()) return;
    Channel& channel = found->second;
    // Observers added from here on sit past this count and are left to the
    // next post; removed ones stay in place, marked dead, until the sweep.
    const std::size_t count = channel.observers.size();
    PostScope scope(channel);
    for (std::size_t i = 0; i < count; ++i) {
        Observer& observer = *channel.observers[i];
        if (observer.alive) observer.callback(object);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const
{
    const auto found = channels_.find(name);
    return found == channels_.end() ? 0 : found->second.liveCount;
}

bool NotificationCenter::isObserving(const void* target, const std::string& name) const
{
    const auto found = channels_.find(name);
    return found != channels_.end() && findLive(found->second, target) != nullptr;
}

NotificationCenter::Observer* NotificationCenter::findLive(const Channel& channel, const void* target)
{
    for (const auto& observer : channel.observers) {
        if (observer->alive && observer->target == target) return observer.get();
    }
    return nullptr;
}

void NotificationCenter::kill(Channel& channel, Observer& observer)
{
    // The callback itself is kept: it may be the one running right now.
    observer.alive = false;
    channel.hasDead = true;
    --channel.liveCount;
    const auto counted = liveByTarget_.find(observer.target);
    if (counted != liveByTarget_.end() && --counted->second == 0) liveByTarget_.erase(counted);
}

void NotificationCenter::sweep(Channel& channel, ObserverList& graveyard)
{
    if (!channel.hasDead) return;
    ObserverList& observers = channel.observers;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < observers.size(); ++i) {
        if (!observers[i]->alive) {
            graveyard.push_back(std::move(observers[i]));
        } else if (kept != i) {
            observers[kept++] = std::move(observers[i]);
        } else {
            ++kept;
        }
    }
    observers.resize(kept);
    channel.hasDead = false;
}

} // namespace engine
