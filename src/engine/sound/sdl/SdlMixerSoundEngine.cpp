/*
 * Plays through SDL_mixer, opening the device on demand for a play or a preload and keeping loaded
 * effects by path until it closes. The public operations serialise on mutex_, and the private
 * helpers expect it to be held. A failed open is remembered in audio_ and not retried, even after
 * end(), while a closed engine opens again on the next play or preload. Volumes are stored apart
 * from the device, so they can be set before it opens and survive a close.
 */
#include "engine/sound/sdl/SdlMixerSoundEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Enough channels that the table's overlapping effects (a deal, chips, a
/// turn, the celebration) all sound; a play beyond them is dropped.
constexpr int kEffectChannels = 16;
/// About 23 ms at 44.1 kHz: short enough that an effect starts with its tap.
constexpr int kChunkSamples = 1024;

int mixerVolume(float volume)
{
    // Scales [0, 1] to the mixer's 0 to 128, rounding to nearest: 0.7 gives 89.6 and so 90.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

std::string sdlError()
{
    const char* error = SDL_GetError();
    return error && *error ? error : "no reason given";
}

/// The file the library means by `path`; opened by content, whatever its name.
SDL_RWops* openSound(const std::string& path)
{
    return SDL_RWFromFile(FileUtils::getInstance()->fullPathForFilename(path).c_str(), "rb");
}

} // namespace

SdlMixerSoundEngine::~SdlMixerSoundEngine()
{
    auto closed = waitForPreloads();
    std::lock_guard lock(mutex_);
    closeAudio();
}

bool SdlMixerSoundEngine::openAudio()
{
    // A failed attempt is answered from here, so its diagnostic is logged once and not on each
    // play.
    if (audio_ != Audio::Closed) return audio_ == Audio::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logDiagnostic("sound: no audio (" + sdlError() + "); playing nothing");
        audio_ = Audio::Failed;
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkSamples) != 0) {
        logDiagnostic("sound: cannot open audio (" + sdlError() + "); playing nothing");
        // Balances the SDL_InitSubSystem above, which SDL counts by reference.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_ = Audio::Failed;
        return false;
    }
    // The mixer dates a pause by SDL's millisecond clock and takes a pause
    // dated 0 for none: one asked for in the first millisecond would be lost.
    if (SDL_GetTicks64() == 0) SDL_Delay(1);
    Mix_AllocateChannels(kEffectChannels);
    // Applies the volumes that were stored while the device was closed.
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    audio_ = Audio::Open;
    return true;
}

void SdlMixerSoundEngine::closeAudio()
{
    // A failed open has already undone its own steps, so only an open device leaves work here.
    if (audio_ != Audio::Open) return;
    freeMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : effects_)
        Mix_FreeChunk(chunk);
    // Without this, effectFor would hand out freed chunks after the engine opens again.
    effects_.clear();
    Mix_CloseAudio();
    // Decoders the loads initialised on demand.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_ = Audio::Closed;
}

void SdlMixerSoundEngine::freeMusic()
{
    // A closed device has no track, since closeAudio frees it first, so stopBackgroundMusic need
    // not test audio_.
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPaused_ = false;
}

// The chunk stays owned by effects_ and is valid until closeAudio. A failed load is not stored, so
// the next request for that path tries the file again.
Mix_Chunk* SdlMixerSoundEngine::effectFor(const std::string& path)
{
    if (const auto found = effects_.find(path); found != effects_.end()) return found->second;
    SDL_RWops* file = openSound(path);
    // The 1 hands the file over to the mixer, which closes it after the load.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) {
        logDiagnostic("sound: cannot load effect " + printableName(path) + " (" + sdlError() + ")");
        return nullptr;
    }
    effects_.emplace(path, chunk);
    return chunk;
}

void SdlMixerSoundEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    std::lock_guard lock(mutex_);
    if (!openAudio()) return;
    // The old track goes before the new one is loaded, so a failed load leaves silence and not the
    // previous music.
    freeMusic();
    SDL_RWops* file = openSound(path);
    music_ = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!music_) {
        logDiagnostic("sound: cannot load music " + printableName(path) + " (" + sdlError() + ")");
        return;
    }
    // A track that does not loop plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        logDiagnostic("sound: cannot play music " + printableName(path) + " (" + sdlError() + ")");
        freeMusic();
    }
}

void SdlMixerSoundEngine::stopBackgroundMusic()
{
    std::lock_guard lock(mutex_);
    freeMusic();
}

void SdlMixerSoundEngine::pauseBackgroundMusic()
{
    std::lock_guard lock(mutex_);
    // Without the last test, a track that has run out would be marked as paused.
    if (!music_ || musicPaused_ || !Mix_PlayingMusic()) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlMixerSoundEngine::resumeBackgroundMusic()
{
    std::lock_guard lock(mutex_);
    if (!music_ || !musicPaused_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlMixerSoundEngine::isBackgroundMusicPlaying() const
{
    std::lock_guard lock(mutex_);
    // Mix_PlayingMusic is also true for a paused track, hence the separate flag. A track that ran
    // out stays loaded in music_ but does not count as playing.
    return music_ && !musicPaused_ && Mix_PlayingMusic();
}

void SdlMixerSoundEngine::setBackgroundMusicVolume(float volume)
{
    std::lock_guard lock(mutex_);
    musicVolume_ = clampVolume(volume);
    if (audio_ == Audio::Open) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

float SdlMixerSoundEngine::getBackgroundMusicVolume() const
{
    std::lock_guard lock(mutex_);
    return musicVolume_;
}

unsigned int SdlMixerSoundEngine::playEffect(const std::string& path, bool loop)
{
    std::lock_guard lock(mutex_);
    // 0 means "no effect" to callers: an id is given even when nothing sounds.
    if (++lastEffectId_ == 0) ++lastEffectId_;
    if (!openAudio()) return lastEffectId_;
    if (Mix_Chunk* chunk = effectFor(path)) {
        // -1 when every channel sounds: this effect is dropped.
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel >= 0) Mix_Volume(channel, mixerVolume(effectsVolume_));
    }
    return lastEffectId_;
}

void SdlMixerSoundEngine::stopAllEffects()
{
    std::lock_guard lock(mutex_);
    // The chunks stay in effects_, so playing them again needs no file read.
    if (audio_ == Audio::Open) Mix_HaltChannel(-1);
}

void SdlMixerSoundEngine::pauseAllEffects()
{
    std::lock_guard lock(mutex_);
    if (audio_ == Audio::Open) Mix_Pause(-1);
}

void SdlMixerSoundEngine::resumeAllEffects()
{
    std::lock_guard lock(mutex_);
    if (audio_ == Audio::Open) Mix_Resume(-1);
}

void SdlMixerSoundEngine::setEffectsVolume(float volume)
{
    std::lock_guard lock(mutex_);
    effectsVolume_ = clampVolume(volume);
    if (audio_ == Audio::Open) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

float SdlMixerSoundEngine::getEffectsVolume() const
{
    std::lock_guard lock(mutex_);
    return effectsVolume_;
}

void SdlMixerSoundEngine::preloadEffect(const std::string& path)
{
    std::lock_guard lock(mutex_);
    // The device may open here on a worker's thread. The mutex is held through the load, so a play
    // that arrives meanwhile waits for it.
    if (openAudio()) effectFor(path);
}

void SdlMixerSoundEngine::end()
{
    // Comes before mutex_, which a worker needs to finish its preload and drop its hold.
    auto closed = waitForPreloads();
    std::lock_guard lock(mutex_);
    closeAudio();
}

bool SdlMixerSoundEngine::isAudioOpen() const
{
    std::lock_guard lock(mutex_);
    return audio_ == Audio::Open;
}

std::size_t SdlMixerSoundEngine::loadedEffectCount() const
{
    std::lock_guard lock(mutex_);
    // Counts distinct paths: repeated loads share one chunk and failed ones are not stored.
    return effects_.size();
}

} // namespace engine
