// The sound of a device: the host plays the music and the effects.
#pragma once

#include "engine/sound/SoundEngine.h"
#include "host/GlueReport.h"

#include <atomic>

namespace host {

/// Sends every sound operation to the host's surface (`GameSurface`'s
/// static sound methods, see bridge/HostClasses.h) with the paths as the
/// library names them, and keeps only what a caller reads back: whether the
/// track plays (as asked: the host does not report a track that ended), the
/// two volumes, and a counter for effect ids. Nothing grows with a session.
///
/// An effect's id is the host's when it gives one; when it gives 0 or lacks
/// the method, a fresh id of this engine's own, never 0. A host that lacks a
/// sound method gets one diagnostic line, at the first call that does not
/// reach it, for all of them. `preloadEffect` may be called from a worker
/// (the host-method table attaches it to the JVM); `end()` waits for every
/// preload hold, as the interface asks.
class HostSoundEngine final : public engine::SoundEngine {
public:
    HostSoundEngine() = default;
    /// Waits for running preloads.
    ~HostSoundEngine() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_.load(); }

    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_.load(); }

    void preloadEffect(const std::string& path) override;
    void end() override;

private:
    enum class Track { Stopped, Playing, Paused };

    /// Calls a sound method of the host (see GlueReport for one that does not reach it).
    void send(const HostMethod& method, const std::vector<HostArg>& args = {});

    GlueReport report_;
    std::atomic<Track> track_{Track::Stopped};
    std::atomic<float> musicVolume_{1.0f};
    std::atomic<float> effectsVolume_{1.0f};
    std::atomic<unsigned int> lastEffectId_{0};
};

} // namespace host
