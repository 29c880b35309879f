/*
 * Keeps a stack of pools per thread and defers releases until a pool drains. Constructing a pool
 * pushes it and destroying it drains and pops it, so pools must die in reverse order of creation,
 * on the thread that made them.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/RefCounted.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace engine {
namespace {

struct ThreadPools {
    std::vector<AutoreleasePool*> stack;
    // Declared after `stack` so that it is destroyed first and can still pop itself.
    std::unique_ptr<AutoreleasePool> bottom;
};

ThreadPools& threadPools()
{
    thread_local ThreadPools pools;
    return pools;
}

} // namespace

AutoreleasePool::AutoreleasePool()
{
    threadPools().stack.push_back(this);
}

AutoreleasePool::~AutoreleasePool()
{
    drain();
    auto& stack = threadPools().stack;
    assert(!stack.empty() && stack.back() == this);
    if (!stack.empty() && stack.back() == this) {
        stack.pop_back();
    }
}

AutoreleasePool& AutoreleasePool::current()
{
    ThreadPools& pools = threadPools();
    if (pools.stack.empty()) {
        pools.bottom = std::make_unique<AutoreleasePool>();
    }
    return *pools.stack.back();
}

void AutoreleasePool::add(RefCounted* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    while (!objects_.empty()) {
        std::vector<RefCounted*> batch;
        // The swap keeps this iteration valid when a release calls `add`; the outer loop then
        // picks up the newcomers.
        batch.swap(objects_);
        for (RefCounted* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const RefCounted* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
