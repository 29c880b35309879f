// Per-thread autorelease pools: deferred releases, drained once per frame.
#pragma once

#include <vector>

namespace engine {

class RefCounted;

/// A pool of deferred releases. Every thread has its own stack of pools, so a
/// worker never shares one with the main thread; the bottom pool of a thread
/// exists as long as the thread does. `current()` is the top of the calling
/// thread's stack.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    static AutoreleasePool& current();

    void add(RefCounted* object);
    /// Releases every object added so far. Objects autoreleased by those
    /// releases (destructors that create records) are drained too.
    void drain();
    bool contains(const RefCounted* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<RefCounted*> objects_;
};

/// Opens a pool for the scope (a worker thread's body, a test case) and drains
/// it when the scope ends.
class ScopedAutoreleasePool {
public:
    ScopedAutoreleasePool() = default;
    ScopedAutoreleasePool(const ScopedAutoreleasePool&) = delete;
    ScopedAutoreleasePool& operator=(const ScopedAutoreleasePool&) = delete;

private:
    AutoreleasePool pool_;
};

} // namespace engine
