/*
 * Holds one replaceable launcher for the process and three answers to a launch: a detached thread,
 * a run on the calling thread, or a refusal. Both launchers that run work send it through the same
 * pool wrapper.
 */
#include "engine/services/ThreadLauncher.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <system_error>
#include <thread>
#include <utility>

namespace engine {
namespace {

std::unique_ptr<ThreadLauncher>& currentLauncher()
{
    static std::unique_ptr<ThreadLauncher> launcher = std::make_unique<DetachedThreadLauncher>();
    return launcher;
}

void runInOwnPool(const std::function<void()>& work)
{
    ScopedAutoreleasePool pool;
    work();
}

} // namespace

bool DetachedThreadLauncher::launch(std::function<void()> work)
{
    if (!work) return false;
    try {
        // The catch covers only the creation of the thread; an exception that leaves the work on
        // the new thread ends the process.
        std::thread([work = std::move(work)] { runInOwnPool(work); }).detach();
    } catch (const std::system_error& error) {
        logDiagnostic(std::string("DetachedThreadLauncher: no thread: ") + error.what());
        return false;
    }
    return true;
}

bool InlineThreadLauncher::launch(std::function<void()> work)
{
    if (!work) return false;
    ++launchCount_;
    runInOwnPool(work);
    return true;
}

bool FailingThreadLauncher::launch(std::function<void()> /*work*/)
{
    ++attemptCount_;
    return false;
}

ThreadLauncher& getThreadLauncher()
{
    return *currentLauncher();
}

std::unique_ptr<ThreadLauncher> setThreadLauncher(std::unique_ptr<ThreadLauncher> launcher)
{
    // Keeps the launcher non-null, so getThreadLauncher can dereference it unchecked.
    if (!launcher) launcher = std::make_unique<DetachedThreadLauncher>();
    return std::exchange(currentLauncher(), std::move(launcher));
}

} // namespace engine
