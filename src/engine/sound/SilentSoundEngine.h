// The sound backend of a build with no audio route yet: it plays and keeps nothing.
#pragma once

#include "engine/sound/SoundEngine.h"

#include <atomic>

namespace engine {

/// Plays nothing and remembers nothing that could grow: no call list, no
/// effect list, no preloads. It keeps only what a caller reads back (the two
/// volumes) and a counter for effect ids, so a long session costs no memory.
/// Nothing is ever audible: `isBackgroundMusicPlaying` is always false.
/// Safe from any thread.
class SilentSoundEngine : public SoundEngine {
public:
    SilentSoundEngine() = default;
    /// Waits for running preloads, as `end()` does.
    ~SilentSoundEngine() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_.load(); }

    /// A fresh id each time (never 0, wrapping around), as a real player gives.
    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_.load(); }

    void preloadEffect(const std::string& path) override;
    void end() override;

private:
    std::atomic<float> musicVolume_{1.0f};
    std::atomic<float> effectsVolume_{1.0f};
    std::atomic<unsigned int> lastEffectId_{0};
};

} // namespace engine
