/*
 * Checks when counted objects die: at the pool's drain, at the end of a RefPtr's scope, or at the
 * last release(). Probes count their destructions in an int owned by the test, which stays
 * readable after the object is gone.
 */
#include "engine/base/RefCounted.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct CountedProbe : engine::RefCounted {
    explicit CountedProbe(int* destroyed) : destroyed_(destroyed) {}
    ~CountedProbe() override { ++*destroyed_; }
    int* destroyed_;
};

TEST(RefCounted, AutoreleasedObjectKeepsCountOneUntilTheDrain)
{
    int destroyed = 0;
    engine::AutoreleasePool pool;
    auto* probe = engine::makeAutoreleased<CountedProbe>(&destroyed);
    EXPECT_EQ(probe->refCount(), 1u);
    // This second reference carries the probe past the drain, which gives back only the pool's
    // one.
    probe->retain();
    EXPECT_EQ(probe->refCount(), 2u);
    pool.drain();
    EXPECT_EQ(probe->refCount(), 1u);
    EXPECT_EQ(destroyed, 0);
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCounted, RefPtrRetainsForItsLifetime)
{
    int destroyed = 0;
    auto* probe = new CountedProbe(&destroyed);
    {
        engine::RefPtr<CountedProbe> held(probe);
        EXPECT_EQ(probe->refCount(), 2u);
        // Gives up the creating reference, so the RefPtr is now the sole owner and its scope's end
        // destroys the probe.
        probe->release();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCounted, DrainReleasesObjectsAutoreleasedByDestructors)
{
    struct Chain : engine::RefCounted {
        explicit Chain(int* count) : count_(count) {}
        ~Chain() override
        {
            // Adds a new object to the pool while it drains. The destructors raise the count to 1,
            // 2 and 3, and the third adds nothing, so one drain() call must keep going until the
            // pool is empty.
            if (++*count_ < 3) engine::makeAutoreleased<Chain>(count_);
        }
        int* count_;
    };
    int count = 0;
    engine::AutoreleasePool pool;
    engine::makeAutoreleased<Chain>(&count);
    pool.drain();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(RefCounted, EachThreadHasItsOwnPool)
{
    int destroyed = 0;
    engine::AutoreleasePool mainPool;
    engine::AutoreleasePool* workerPool = nullptr;
    std::thread worker([&] {
        // Ends with the lambda, so the worker's probe is destroyed before join() returns and the
        // main thread can read the counter.
        engine::ScopedAutoreleasePool scoped;
        workerPool = &engine::AutoreleasePool::current();
        engine::makeAutoreleased<CountedProbe>(&destroyed);
        EXPECT_FALSE(mainPool.size() > 0);
    });
    worker.join();
    EXPECT_NE(workerPool, &mainPool);
    EXPECT_EQ(destroyed, 1) << "the worker's pool drains when its scope ends";
    EXPECT_EQ(mainPool.size(), 0u);
}

} // namespace
