#include "core/MusicUtility.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ThreadLauncher.h"
#include "engine/sound/SoundEngine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

bool MusicUtility::bCanPlayAllMusic = true;
bool MusicUtility::bReconnectNotPlayAnything = false;
bool MusicUtility::bPauseBackgroundMusic = false;
std::string MusicUtility::szOldPlayBGMusicName;

namespace {

constexpr const char* kEffectFolder = "Music/Effect/";
/// Effect paths are limited to 255 bytes: a longer name is cut, never refused.
constexpr std::size_t kMaxEffectPathBytes = 255;

/// The table's effects, loaded at start so the first deal does not stutter.
/// "yourturn" appears twice; the second load finds it loaded already.
constexpr std::array<std::string_view, 22> kPreloadedEffects = {
    "chipone", "clockhurry", "yourturn", "levelUp",  "mood_00",   "mood_01", "mood_02", "mood_03",
    "mood_04", "washCard",   "sendCard", "yourturn", "turnCard",  "win",     "777",     "5dragon",
    "sf",      "burst",      "bj",       "applause", "win_small", "betChip",
};

/// True when neither the master switch nor the replay mute blocks sound and
/// the user's effects switch is on.
bool effectsAllowed()
{
    return MusicUtility::bCanPlayAllMusic && !MusicUtility::bReconnectNotPlayAnything &&
           MusicUtility::canPlayMusicEffect();
}

/// The worker's whole job: it touches nothing but the engine's preloads.
void preloadEffects(engine::SoundEngine& sound)
{
    for (std::string_view name : kPreloadedEffects) {
        std::string path(kEffectFolder);
        path.append(name).append(".mp3");
        sound.preloadEffect(path);
    }
}

} // namespace

void MusicUtility::setCanPlayMusic(bool canPlay)
{
    bCanPlayAllMusic = canPlay;
}

void MusicUtility::setReconnectNotPlayAnything(bool mute)
{
    bReconnectNotPlayAnything = mute;
}

bool MusicUtility::canPlayBackgrondMusic()
{
    return engine::UserDefault::getInstance()->getBoolForKey(kMusicSwitchKey, true);
}

bool MusicUtility::canPlayMusicEffect()
{
    return engine::UserDefault::getInstance()->getBoolForKey(kEffectSwitchKey, true);
}

void MusicUtility::playBackgroundMusic(const char* name, bool play, bool loop)
{
    if (!bCanPlayAllMusic || bReconnectNotPlayAnything) return;
    engine::SoundEngine& sound = engine::getSoundEngine();
    const bool musicOn = canPlayBackgrondMusic();

    if (!name) {
        // The user toggled the music switch: follow it.
        if (musicOn && bPauseBackgroundMusic) {
            sound.resumeBackgroundMusic();
            // No longer held: the foreground return must resume it again.
            bPauseBackgroundMusic = false;
        } else if (!musicOn && sound.isBackgroundMusicPlaying()) {
            sound.pauseBackgroundMusic();
            bPauseBackgroundMusic = true;
        }
        return;
    }

    if (!play) {
        bPauseBackgroundMusic = false;
        sound.stopBackgroundMusic();
        szOldPlayBGMusicName.clear();
        return;
    }

    if (musicOn) {
        if (bPauseBackgroundMusic) {
            sound.resumeBackgroundMusic();
        } else if (szOldPlayBGMusicName != name) {
            szOldPlayBGMusicName = name;
            sound.playBackgroundMusic(name, loop);
        }
        bPauseBackgroundMusic = false;
        return;
    }

    if (sound.isBackgroundMusicPlaying()) {
        sound.pauseBackgroundMusic();
    } else {
        // Started and held at once, so switching music on later resumes it;
        // remembered, so asking for it again once resumed does not restart it.
        szOldPlayBGMusicName = name;
        sound.playBackgroundMusic(name, loop);
        sound.pauseBackgroundMusic();
    }
    bPauseBackgroundMusic = true;
}

unsigned int MusicUtility::playEffect(const char* name, bool loop)
{
    if (!name || !effectsAllowed()) return 0;
    std::string path(kEffectFolder);
    path.append(name, std::min(std::strlen(name), kMaxEffectPathBytes - path.size()));
    return engine::getSoundEngine().playEffect(path, loop);
}

unsigned int MusicUtility::playDownloadEffect(const char* path)
{
    if (!path || !effectsAllowed()) return 0;
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    return engine::getSoundEngine().playEffect(fullPath, false);
}

void MusicUtility::preloadAllMusic()
{
    engine::SoundEngine& sound = engine::getSoundEngine();
    sound.stopAllEffects();
    // The hold keeps a shutdown waiting until the worker is done with the
    // engine; the worker releases it itself (copies of the work may outlive it).
    auto hold = std::make_shared<engine::SoundEngine::PreloadHold>(sound.holdForPreloads());
    const bool started = engine::getThreadLauncher().launch([hold] {
        preloadEffects(*hold->engine());
        hold->release();
    });
    if (!started) {
        preloadEffects(sound);
        hold->release();
    }
}

void MusicUtility::unloadAllMusic()
{
    bPauseBackgroundMusic = false;
    engine::getSoundEngine().end();
}

void MusicUtility::pauseForBackground()
{
    engine::SoundEngine& sound = engine::getSoundEngine();
    sound.pauseAllEffects();
    sound.setEffectsVolume(0.0f);
    if (sound.isBackgroundMusicPlaying()) sound.pauseBackgroundMusic();
}

void MusicUtility::resumeForForeground()
{
    engine::SoundEngine& sound = engine::getSoundEngine();
    sound.resumeAllEffects();
    sound.setEffectsVolume(1.0f);
    if (!bPauseBackgroundMusic) sound.resumeBackgroundMusic();
}

void MusicUtility::resetForTests()
{
    bCanPlayAllMusic = true;
    bReconnectNotPlayAnything = false;
    bPauseBackgroundMusic = false;
    szOldPlayBGMusicName.clear();
}
