// The sound backend that plays nothing and keeps what a player would hear.
#pragma once

#include "engine/sound/SoundEngine.h"

#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class MusicState { Stopped, Playing, Paused };

/// One operation asked of the engine (queries are not recorded).
struct SoundCall {
    enum class Kind {
        PlayBackgroundMusic,
        StopBackgroundMusic,
        PauseBackgroundMusic,
        ResumeBackgroundMusic,
        SetBackgroundMusicVolume,
        PlayEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        SetEffectsVolume,
        PreloadEffect,
        End,
    };
    Kind kind;
    /// The file of a play or a preload, empty otherwise.
    std::string path = {};
    /// Whether a play asked to loop.
    bool loop = false;
    /// The value a volume set asked for, before clamping.
    float volume = 0;
    bool operator==(const SoundCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SoundCall& call);

/// One effect started, with the id it was given.
struct EffectPlay {
    unsigned int id = 0;
    std::string path;
    bool loop = false;
    bool operator==(const EffectPlay&) const = default;
};
std::ostream& operator<<(std::ostream& out, const EffectPlay& effect);

/// Keeps the state of the track and the effects as a player would hear them,
/// and every call in order. The default backend, and the one the headless
/// host and tests read.
///
/// Every operation and every reader is safe from any thread (one lock guards
/// the whole state), so a worker's preloads never race the main thread;
/// readers return copies. A one-shot effect has no length here: it counts as
/// heard when started and is not kept sounding; a looping one sounds until the
/// effects are stopped or the engine ends.
class RecordingSoundEngine : public SoundEngine {
public:
    RecordingSoundEngine() = default;
    /// Waits for running preloads, as `end()` does.
    ~RecordingSoundEngine() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;

    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;

    void preloadEffect(const std::string& path) override;
    void end() override;

    /// Every call since construction or the last `clearCalls`, in order.
    std::vector<SoundCall> calls() const;
    void clearCalls();

    MusicState musicState() const;
    /// The track playing or paused; empty when stopped.
    std::string backgroundMusicPath() const;
    bool backgroundMusicLoops() const;

    /// Every effect started, in order.
    std::vector<EffectPlay> effects() const;
    /// The looping effects still sounding (paused ones included), in order.
    std::vector<EffectPlay> loopingEffects() const;
    /// True after `pauseAllEffects` until `resumeAllEffects`, a stop or the end.
    bool effectsPaused() const;

    /// The effects loaded and not yet freed by `end()`, each once, in the
    /// order they were first preloaded.
    std::vector<std::string> preloadedEffects() const;
    bool isPreloaded(const std::string& path) const;

    /// True after `end()` until the next operation starts the engine again.
    bool isEnded() const;

private:
    /// Records `call` and wakes an ended engine; the caller holds the lock.
    void record(SoundCall call);

    mutable std::mutex mutex_;
    std::vector<SoundCall> calls_;
    MusicState musicState_ = MusicState::Stopped;
    std::string musicPath_;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    std::vector<EffectPlay> effects_;
    std::vector<EffectPlay> loopingEffects_;
    bool effectsPaused_ = false;
    float effectsVolume_ = 1.0f;
    unsigned int lastEffectId_ = 0;
    std::vector<std::string> preloaded_;
    bool ended_ = false;
};

} // namespace engine
