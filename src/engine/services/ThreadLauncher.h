// Starting worker threads through a replaceable launcher, so tests run the work inline.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

/// Runs `work` on a worker thread. The work must not throw. Each run opens its
/// own autorelease pool, drained when the work returns, as on a worker thread.
class ThreadLauncher {
public:
    virtual ~ThreadLauncher() = default;
    /// False when no thread could be started; the work then never runs, and
    /// the caller falls back (usually by reporting a failure).
    [[nodiscard]] virtual bool launch(std::function<void()> work) = 0;
};

/// A new detached std::thread per launch. The work must not use anything that
/// may go away before it ends.
class DetachedThreadLauncher : public ThreadLauncher {
public:
    [[nodiscard]] bool launch(std::function<void()> work) override;
};

/// Runs the work at once on the calling thread, before `launch` returns.
class InlineThreadLauncher : public ThreadLauncher {
public:
    [[nodiscard]] bool launch(std::function<void()> work) override;
    std::size_t launchCount() const { return launchCount_; }

private:
    std::size_t launchCount_ = 0;
};

/// Never starts anything: for testing what callers do when no thread can be had.
class FailingThreadLauncher : public ThreadLauncher {
public:
    [[nodiscard]] bool launch(std::function<void()> work) override;
    std::size_t attemptCount() const { return attemptCount_; }

private:
    std::size_t attemptCount_ = 0;
};

/// The current launcher (a DetachedThreadLauncher until one is set).
ThreadLauncher& getThreadLauncher();
/// Installs `launcher` and returns the previous one; null installs a fresh
/// DetachedThreadLauncher.
std::unique_ptr<ThreadLauncher> setThreadLauncher(std::unique_ptr<ThreadLauncher> launcher);

} // namespace engine
