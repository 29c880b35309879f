/*
 * Counts the holds workers have on an engine and makes shutdown wait until the count is zero. A
 * non-empty PreloadHold stands for one count, which moves with it and is given back once. The
 * process-wide engine is kept non-null.
 */
#include "engine/sound/SoundEngine.h"

#include "engine/sound/RecordingSoundEngine.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::unique_ptr<SoundEngine>& currentEngine()
{
    static std::unique_ptr<SoundEngine> engine = std::make_unique<RecordingSoundEngine>();
    return engine;
}

} // namespace

float SoundEngine::clampVolume(float volume)
{
    // Written as a negation so that NaN, which fails every comparison, also ends here.
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

SoundEngine::PreloadHold SoundEngine::holdForPreloads()
{
    std::lock_guard lock(holdMutex_);
    ++activeHolds_;
    return PreloadHold(this);
}

std::unique_lock<std::mutex> SoundEngine::waitForPreloads()
{
    std::unique_lock lock(holdMutex_);
    holdsReleased_.wait(lock, [this] { return activeHolds_ == 0; });
    return lock;
}

void SoundEngine::releaseHold()
{
    // Notified under the lock: the waiter cannot return (and destroy the
    // engine) before this thread has stopped touching it.
    std::lock_guard lock(holdMutex_);
    --activeHolds_;
    if (activeHolds_ == 0) holdsReleased_.notify_all();
}

SoundEngine::PreloadHold::PreloadHold(PreloadHold&& other) noexcept
    : engine_(std::exchange(other.engine_, nullptr))
{
}

SoundEngine::PreloadHold& SoundEngine::PreloadHold::operator=(PreloadHold&& other) noexcept
{
    if (this != &other) {
        // Gives back the hold already owned; otherwise its count would never drop and end() would
        // wait forever.
        release();
        engine_ = std::exchange(other.engine_, nullptr);
    }
    return *this;
}

void SoundEngine::PreloadHold::release()
{
    // Clearing engine_ before the call turns a second release, or the destructor after it, into a
    // no-op.
    if (SoundEngine* held = std::exchange(engine_, nullptr)) held->releaseHold();
}

SoundEngine& getSoundEngine()
{
    return *currentEngine();
}

std::unique_ptr<SoundEngine> setSoundEngine(std::unique_ptr<SoundEngine> engine)
{
    if (!engine) engine = std::make_unique<RecordingSoundEngine>();
    return std::exchange(currentEngine(), std::move(engine));
}

} // namespace engine
