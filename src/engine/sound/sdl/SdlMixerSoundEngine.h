// The sound backend a person hears on the desktop: music and effects through SDL2_mixer.
#pragma once

#include "engine/sound/SoundEngine.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

/// Plays the track and the effects through SDL2_mixer on the default audio
/// device (the `SDL_AUDIODRIVER` environment variable picks another driver;
/// tests use "dummy").
///
/// Audio opens on the first operation and closes at `end()`; the next
/// operation opens it again. When audio cannot be opened (no device, no
/// driver) one diagnostic line says so and the engine then behaves as silent
/// for the rest of its life: ids are still given, volumes still kept.
///
/// Paths go through the resource locator, as every file the library opens;
/// the format is found from the file's content, not its name (the pack's
/// ".mp3" and ".ogg" names hold WAV data). An effect is loaded once and kept
/// by path until `end()`; a file that cannot be loaded is one diagnostic line
/// per attempt and nothing is kept for it, so a file that appears later (a
/// download) plays then.
///
/// Every operation takes one lock, so a worker's preloads never race the
/// main thread. This backend needs SDL2 and is linked only into programs
/// that play sound themselves, never into the shipped library, whose host
/// plays the sound.
class SdlMixerSoundEngine final : public SoundEngine {
public:
    SdlMixerSoundEngine() = default;
    /// Waits for running preloads, then frees everything and closes audio.
    ~SdlMixerSoundEngine() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    /// False once a track that does not loop has played to its end.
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

    /// True while audio is open (between the first operation and `end()`).
    bool isAudioOpen() const;
    /// How many effects are loaded and kept.
    std::size_t loadedEffectCount() const;

private:
    enum class Audio { Closed, Open, Failed };

    /// Opens audio unless it is open or failed once; true when open. The
    /// caller holds the lock.
    bool openAudio();
    /// Frees the track and every effect and closes audio; the caller holds
    /// the lock.
    void closeAudio();
    /// The effect kept for `path`, loaded now if it is not; null (with one
    /// diagnostic) when it cannot be loaded. The caller holds the lock and
    /// audio is open.
    Mix_Chunk* effectFor(const std::string& path);
    void freeMusic();

    mutable std::mutex mutex_;
    Audio audio_ = Audio::Closed;
    _Mix_Music* music_ = nullptr;
    /// The track was paused by `pauseBackgroundMusic`, not yet resumed.
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int lastEffectId_ = 0;
    std::map<std::string, Mix_Chunk*, std::less<>> effects_;
};

} // namespace engine
