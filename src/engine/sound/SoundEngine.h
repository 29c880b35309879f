// Background music and sound effects, behind a replaceable backend.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

/// One background track at a time and any number of short effects.
///
/// Everything runs on the main thread except `preloadEffect`, which a worker
/// may call while the main thread uses the engine: backends make it safe
/// against every other operation. A worker that preloads takes a
/// `PreloadHold` first (on the thread that starts it) and releases it when it
/// is done with the engine; `end()` waits for every hold, so shutting down
/// never tears down under a running preload, and a backend's destructor waits
/// the same way, so the engine outlives its workers.
class SoundEngine {
public:
    class PreloadHold;

    SoundEngine() = default;
    virtual ~SoundEngine() = default;
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    /// Starts `path` from its beginning, replacing the current track (also a
    /// paused one).
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    /// Stops and forgets the current track; resuming afterwards plays nothing.
    virtual void stopBackgroundMusic() = 0;
    /// Holds a playing track where it is; nothing happens when none plays.
    virtual void pauseBackgroundMusic() = 0;
    /// Continues a paused track; nothing happens when none is paused.
    virtual void resumeBackgroundMusic() = 0;
    /// True while a track is audible: a paused or stopped track is not playing.
    virtual bool isBackgroundMusicPlaying() const = 0;
    /// Volumes are in [0, 1]; values outside are clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    /// Starts an effect and returns its sound id, never 0. A looping effect
    /// sounds until the effects are stopped.
    virtual unsigned int playEffect(const std::string& path, bool loop) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    /// Loads an effect ahead of its first use. Safe to call from a worker
    /// thread while the main thread uses the engine.
    virtual void preloadEffect(const std::string& path) = 0;

    /// Shuts the engine down: stops the music and the effects and frees what
    /// was preloaded. Waits first until every PreloadHold is released. A later
    /// call starts the engine again, as on the platform.
    virtual void end() = 0;

    /// Keeps `end()` (and the backend's destructor) waiting until it is
    /// released, so a worker can use the engine for as long as it holds one.
    /// Take it on the thread that starts the worker, before starting it.
    [[nodiscard]] PreloadHold holdForPreloads();

protected:
    /// Blocks until no PreloadHold is active and returns a lock that keeps
    /// new holds from being taken while the caller tears down. Backends call
    /// it at the start of `end()` and in their destructor.
    [[nodiscard]] std::unique_lock<std::mutex> waitForPreloads();

    /// The volume a backend keeps for one it is given: [0, 1], NaN as silence.
    static float clampVolume(float volume);

private:
    void releaseHold();

    std::mutex holdMutex_;
    std::condition_variable holdsReleased_;
    std::size_t activeHolds_ = 0;
};

/// A claim on a SoundEngine by a worker that preloads into it (see
/// `SoundEngine::holdForPreloads`). Releasing twice, or an empty hold, does
/// nothing. Not itself shared between threads: one thread releases it.
class SoundEngine::PreloadHold {
public:
    PreloadHold() = default;
    PreloadHold(PreloadHold&& other) noexcept;
    PreloadHold& operator=(PreloadHold&& other) noexcept;
    ~PreloadHold() { release(); }

    /// The engine held, or null once released.
    SoundEngine* engine() const { return engine_; }
    /// Lets a waiting `end()` go on. The engine must not be used afterwards.
    void release();

private:
    friend class SoundEngine;
    explicit PreloadHold(SoundEngine* engine) : engine_(engine) {}

    SoundEngine* engine_ = nullptr;
};

/// The current engine (a RecordingSoundEngine until one is set).
SoundEngine& getSoundEngine();
/// Installs `engine` and returns the previous one; null installs a fresh
/// RecordingSoundEngine.
std::unique_ptr<SoundEngine> setSoundEngine(std::unique_ptr<SoundEngine> engine);

} // namespace engine
