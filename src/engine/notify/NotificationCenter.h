// Named broadcasts from data objects to the screens that observe them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class RefCounted;

using NotificationCallback = std::function<void(RefCounted* object)>;

/// Observers are registered by (target, name); the target is an address that
/// identifies the owner and is never dereferenced. An owner's observers must
/// not outlive it: it holds them as `ObserverRegistration` members, which
/// remove them when it goes away.
///
/// A post calls the observers of its name in registration order. Changes made
/// while a post is running are safe and take effect as follows: an observer
/// removed (by any callback, itself included) is not called afterwards, in
/// this post or any other; an observer added is not called by the posts that
/// are already running. A callback may post again, the same name or another.
/// The posted object is handed through untouched: the centre never retains it,
/// so the poster keeps it alive for the duration of the post. Main thread only.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    /// Null when the centre does not exist (before first use, after `destroyInstance`).
    static NotificationCenter* getInstanceIfExists();
    /// Destroys the centre with every observer (test isolation, process end).
    /// Never called from inside a post.
    static void destroyInstance();

    NotificationCenter() = default;
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    /// Registers `callback` for `name` under `target`. When the target already
    /// observes the name, the first registration stays and this one is dropped.
    /// An empty callback registers nothing.
    void addObserver(const void* target, NotificationCallback callback, const std::string& name);
    /// Removes the target's observer of `name`, if any.
    void removeObserver(const void* target, const std::string& name);
    /// Removes every observer of the target; returns how many there were.
    std::size_t removeAllObservers(const void* target);

    /// Calls every observer of `name` with `object` (which may be null).
    void postNotification(const std::string& name, RefCounted* object = nullptr);

    /// How many observers `name` has now.
    std::size_t observerCount(const std::string& name) const;

    /// Sees every post, observed or not, before its observers (a trace for
    /// tests and the desktop host). Null removes it.
    using PostListener = std::function<void(const std::string& name, RefCounted* object)>;
    void setPostListener(PostListener listener) { postListener_ = std::move(listener); }
    bool isObserving(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        NotificationCallback callback;
        bool alive = true;
    };
    using ObserverList = std::vector<std::unique_ptr<Observer>>;
    // Observers live on the heap so a running callback keeps its address while
    // the list grows. A removed observer stays in the list, marked dead, while
    // a post of its name runs (so the post's indices stay valid) and is swept
    // out when the last such post ends.
    struct Channel {
        ObserverList observers;
        std::size_t liveCount = 0;
        unsigned postDepth = 0;
        bool hasDead = false;
    };
    class PostScope;

    static Observer* findLive(const Channel& channel, const void* target);
    void kill(Channel& channel, Observer& observer);
    /// Moves the dead observers of a channel that no post is walking into
    /// `graveyard`. The caller destroys the graveyard only after its own
    /// bookkeeping is done: a callback's captures may release objects whose
    /// destructors call back into the centre.
    static void sweep(Channel& channel, ObserverList& graveyard);

    // Channels are kept once created, even when empty: names are a small fixed
    // vocabulary, and a post that is running holds a reference to its channel
    // (the node-based map keeps that address while callbacks add names).
    std::unordered_map<std::string, Channel> channels_;
    // Live observers per target, so an owner that observes nothing (most nodes)
    // is done in `removeAllObservers` without a walk over every channel.
    std::unordered_map<const void*, std::size_t> liveByTarget_;
    PostListener postListener_;
};

} // namespace engine
