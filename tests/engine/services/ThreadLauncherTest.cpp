/*
 * Exercises three launchers through the same launch() call: one runs the work on the calling
 * thread, one refuses it and one hands it to another thread. The boolean result tells whether the
 * work was accepted. The last test swaps the launcher that getThreadLauncher() returns and ends
 * with nullptr, which leaves the default in place for later tests.
 */
#include "engine/services/ThreadLauncher.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefCounted.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

namespace {

struct Probe : engine::RefCounted {
    // The flag belongs to the caller and must outlive the probe, whose destructor writes to it.
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    bool* destroyed_;
};

TEST(ThreadLauncher, InlineRunsTheWorkBeforeReturningInItsOwnPool)
{
    // Would receive the probe if launch() opened no pool of its own, and then its size would be 1.
    engine::AutoreleasePool outer;
    engine::InlineThreadLauncher launcher;
    bool ran = false;
    bool destroyed = false;
    ASSERT_TRUE(launcher.launch([&] {
        ran = true;
        engine::makeAutoreleased<Probe>(&destroyed);
    }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(destroyed) << "what the work autoreleased is gone when it returns, as on a worker";
    EXPECT_EQ(outer.size(), 0u);
    EXPECT_EQ(launcher.launchCount(), 1u);
}

TEST(ThreadLauncher, FailingNeverRunsTheWork)
{
    engine::FailingThreadLauncher launcher;
    bool ran = false;
    EXPECT_FALSE(launcher.launch([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(launcher.attemptCount(), 1u);
}

TEST(ThreadLauncher, EmptyWorkIsNotLaunched)
{
    engine::InlineThreadLauncher inlineLauncher;
    engine::DetachedThreadLauncher detached;
    EXPECT_FALSE(inlineLauncher.launch({}));
    EXPECT_FALSE(detached.launch({}));
    EXPECT_EQ(inlineLauncher.launchCount(), 0u);
}

TEST(ThreadLauncher, DetachedRunsTheWorkOnAnotherThread)
{
    engine::DetachedThreadLauncher launcher;
    // The worker shares the promise, so it may outlive this test's frame safely.
    auto where = std::make_shared<std::promise<std::thread::id>>();
    std::future<std::thread::id> ran = where->get_future();
    ASSERT_TRUE(launcher.launch([where] { where->set_value(std::this_thread::get_id()); }));
    // get() blocks until the worker has set the value, so no sleep is needed.
    EXPECT_NE(ran.get(), std::this_thread::get_id());
}

TEST(ThreadLauncher, CurrentLauncherIsReplaceable)
{
    EXPECT_NE(dynamic_cast<engine::DetachedThreadLauncher*>(&engine::getThreadLauncher()), nullptr);
    auto previous = engine::setThreadLauncher(std::make_unique<engine::FailingThreadLauncher>());
    EXPECT_FALSE(engine::getThreadLauncher().launch([] {}));
    engine::setThreadLauncher(std::move(previous));
    EXPECT_NE(dynamic_cast<engine::DetachedThreadLauncher*>(&engine::getThreadLauncher()), nullptr);
    // Another launcher goes in first, so that nullptr is seen to restore the default.
    engine::setThreadLauncher(std::make_unique<engine::InlineThreadLauncher>());
    engine::setThreadLauncher(nullptr);
    EXPECT_NE(dynamic_cast<engine::DetachedThreadLauncher*>(&engine::getThreadLauncher()), nullptr);
}

} // namespace
