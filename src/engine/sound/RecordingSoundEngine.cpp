/*
 * Simulates a player without sound: an operation takes the state lock, appends itself to the call
 * log through record, then updates the state that readers copy out under the same lock. The log
 * keeps a request as it was made, even when it changes nothing, while the state keeps its effect.
 * Shutdown uses two locks in a fixed order, first the hold lock from waitForPreloads and then the
 * state lock.
 */
#include "engine/sound/RecordingSoundEngine.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace engine {
namespace {

using Kind = SoundCall::Kind;

const char* kindName(Kind kind)
{
    // With no default case, a compiler can warn about a kind left out; the return after the switch
    // covers values outside the enumeration.
    switch (kind) {
    case Kind::PlayBackgroundMusic:
        return "PlayBackgroundMusic";
    case Kind::StopBackgroundMusic:
        return "StopBackgroundMusic";
    case Kind::PauseBackgroundMusic:
        return "PauseBackgroundMusic";
    case Kind::ResumeBackgroundMusic:
        return "ResumeBackgroundMusic";
    case Kind::SetBackgroundMusicVolume:
        return "SetBackgroundMusicVolume";
    case Kind::PlayEffect:
        return "PlayEffect";
    case Kind::StopAllEffects:
        return "StopAllEffects";
    case Kind::PauseAllEffects:
        return "PauseAllEffects";
    case Kind::ResumeAllEffects:
        return "ResumeAllEffects";
    case Kind::SetEffectsVolume:
        return "SetEffectsVolume";
    case Kind::PreloadEffect:
        return "PreloadEffect";
    case Kind::End:
        return "End";
    }
    return "?";
}

} // namespace

std::ostream& operator<<(std::ostream& out, const SoundCall& call)
{
    out << kindName(call.kind);
    // Only the fields a kind uses are printed: a looping effect a.wav gives PlayEffect("a.wav",
    // loop 1), while a stop gives just its name.
    switch (call.kind) {
    case Kind::PlayBackgroundMusic:
    case Kind::PlayEffect:
        return out << "(\"" << call.path << "\", loop " << call.loop << ")";
    case Kind::PreloadEffect:
        return out << "(\"" << call.path << "\")";
    case Kind::SetBackgroundMusicVolume:
    case Kind::SetEffectsVolume:
        return out << "(" << call.volume << ")";
    default:
        return out;
    }
}

std::ostream& operator<<(std::ostream& out, const EffectPlay& effect)
{
    return out << "#" << effect.id << " \"" << effect.path << "\" loop " << effect.loop;
}

RecordingSoundEngine::~RecordingSoundEngine()
{
    // A worker may still be preloading into this engine; its members must
    // outlive that. (A subclass whose own members a preload touches waits in
    // its own destructor too.)
    auto closed = waitForPreloads();
}

void RecordingSoundEngine::record(SoundCall call)
{
    calls_.push_back(std::move(call));
    ended_ = false;
}

void RecordingSoundEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    std::lock_guard lock(mutex_);
    record({Kind::PlayBackgroundMusic, path, loop});
    musicState_ = MusicState::Playing;
    musicPath_ = path;
    musicLoops_ = loop;
}

void RecordingSoundEngine::stopBackgroundMusic()
{
    std::lock_guard lock(mutex_);
    record({Kind::StopBackgroundMusic});
    musicState_ = MusicState::Stopped;
    musicPath_.clear();
    musicLoops_ = false;
}

void RecordingSoundEngine::pauseBackgroundMusic()
{
    std::lock_guard lock(mutex_);
    record({Kind::PauseBackgroundMusic});
    // A pause with nothing playing is logged but leaves the state alone; otherwise a later resume
    // would start a stopped track.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingSoundEngine::resumeBackgroundMusic()
{
    std::lock_guard lock(mutex_);
    record({Kind::ResumeBackgroundMusic});
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

bool RecordingSoundEngine::isBackgroundMusicPlaying() const
{
    std::lock_guard lock(mutex_);
    return musicState_ == MusicState::Playing;
}

void RecordingSoundEngine::setBackgroundMusicVolume(float volume)
{
    std::lock_guard lock(mutex_);
    // The log gets the requested volume and the state the clamped one: 1.5 is recorded as 1.5 but
    // reads back as 1.
    record({Kind::SetBackgroundMusicVolume, {}, false, volume});
    musicVolume_ = clampVolume(volume);
}

float RecordingSoundEngine::getBackgroundMusicVolume() const
{
    std::lock_guard lock(mutex_);
    return musicVolume_;
}

unsigned int RecordingSoundEngine::playEffect(const std::string& path, bool loop)
{
    std::lock_guard lock(mutex_);
    record({Kind::PlayEffect, path, loop});
    if (++lastEffectId_ == 0) ++lastEffectId_; // 0 means "nothing played"
    EffectPlay effect{lastEffectId_, path, loop};
    // The looping list takes its copy first, because the next line moves the path out of effect.
    if (loop) loopingEffects_.push_back(effect);
    effects_.push_back(std::move(effect));
    return lastEffectId_;
}

void RecordingSoundEngine::stopAllEffects()
{
    std::lock_guard lock(mutex_);
    record({Kind::StopAllEffects});
    // effects_ is left alone: it is the history of what was started, while loopingEffects_ is what
    // still sounds.
    loopingEffects_.clear();
    effectsPaused_ = false;
}

void RecordingSoundEngine::pauseAllEffects()
{
    std::lock_guard lock(mutex_);
    record({Kind::PauseAllEffects});
    effectsPaused_ = true;
}

void RecordingSoundEngine::resumeAllEffects()
{
    std::lock_guard lock(mutex_);
    record({Kind::ResumeAllEffects});
    effectsPaused_ = false;
}

void RecordingSoundEngine::setEffectsVolume(float volume)
{
    std::lock_guard lock(mutex_);
    record({Kind::SetEffectsVolume, {}, false, volume});
    effectsVolume_ = clampVolume(volume);
}

float RecordingSoundEngine::getEffectsVolume() const
{
    std::lock_guard lock(mutex_);
    return effectsVolume_;
}

void RecordingSoundEngine::preloadEffect(const std::string& path)
{
    std::lock_guard lock(mutex_);
    record({Kind::PreloadEffect, path});
    // The linear search keeps one entry per path in first-preload order; repeats still show up in
    // the call log.
    if (std::find(preloaded_.begin(), preloaded_.end(), path) == preloaded_.end()) preloaded_.push_back(path);
}

void RecordingSoundEngine::end()
{
    // Waits before taking mutex_: a worker with a hold needs that mutex to finish preloadEffect,
    // so the reverse order could deadlock. The returned lock must stay in scope to keep new holds
    // out until the reset is done.
    auto closed = waitForPreloads();
    std::lock_guard lock(mutex_);
    record({Kind::End});
    musicState_ = MusicState::Stopped;
    musicPath_.clear();
    musicLoops_ = false;
    loopingEffects_.clear();
    effectsPaused_ = false;
    // The volumes, the effect history, the call log and the id counter survive, so ids go on from
    // the last one after a restart.
    preloaded_.clear();
    // Set after record, which clears the flag for every call it logs, this one included.
    ended_ = true;
}

std::vector<SoundCall> RecordingSoundEngine::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

void RecordingSoundEngine::clearCalls()
{
    std::lock_guard lock(mutex_);
    // Empties only the log; the music, effects, preloads and ended flag stay as they are.
    calls_.clear();
}

MusicState RecordingSoundEngine::musicState() const
{
    std::lock_guard lock(mutex_);
    return musicState_;
}

std::string RecordingSoundEngine::backgroundMusicPath() const
{
    std::lock_guard lock(mutex_);
    return musicPath_;
}

bool RecordingSoundEngine::backgroundMusicLoops() const
{
    std::lock_guard lock(mutex_);
    return musicLoops_;
}

std::vector<EffectPlay> RecordingSoundEngine::effects() const
{
    std::lock_guard lock(mutex_);
    return effects_;
}

std::vector<EffectPlay> RecordingSoundEngine::loopingEffects() const
{
    std::lock_guard lock(mutex_);
    return loopingEffects_;
}

bool RecordingSoundEngine::effectsPaused() const
{
    std::lock_guard lock(mutex_);
    return effectsPaused_;
}

std::vector<std::string> RecordingSoundEngine::preloadedEffects() const
{
    std::lock_guard lock(mutex_);
    return preloaded_;
}

bool RecordingSoundEngine::isPreloaded(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    return std::find(preloaded_.begin(), preloaded_.end(), path) != preloaded_.end();
}

bool RecordingSoundEngine::isEnded() const
{
    std::lock_guard lock(mutex_);
    // Any recorded operation turns this false again, even a pause or a volume change; queries and
    // clearCalls do not.
    return ended_;
}

} // namespace engine
