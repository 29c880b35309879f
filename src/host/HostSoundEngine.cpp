/*
 * Forwards the sound operations to methods of the host and keeps beside them the small state that
 * queries read back without asking it. Operations without a result go out through send, while
 * playEffect calls the host directly because it needs the returned id. The state sits in atomics
 * and is stored before the host is called, so it holds whether or not the call arrives. Teardown
 * waits for preloads before anything else.
 */
#include "host/HostSoundEngine.h"

#include "bridge/HostClasses.h"

#include <algorithm>
#include <cstdint>

namespace host {
namespace {

constexpr const char* kLost = "the sound the host lacks is heard by nobody";

} // namespace

HostSoundEngine::~HostSoundEngine()
{
    // The wait runs in this body because report_ is still alive here, and a preload on a worker
    // uses it through send.
    auto closed = waitForPreloads();
}

void HostSoundEngine::send(const HostMethod& method, const std::vector<HostArg>& args)
{
    report_.call(method, args, kLost);
}

void HostSoundEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    track_.store(Track::Playing);
    send(host_method::kPlayBackgroundMusic, {HostText{path}, loop});
}

void HostSoundEngine::stopBackgroundMusic()
{
    track_.store(Track::Stopped);
    send(host_method::kStopBackgroundMusic);
}

void HostSoundEngine::pauseBackgroundMusic()
{
    // The interface's "nothing happens" is kept here, so the host need not.
    if (track_.load() != Track::Playing) return;
    track_.store(Track::Paused);
    send(host_method::kPauseBackgroundMusic);
}

void HostSoundEngine::resumeBackgroundMusic()
{
    // Only a paused track resumes; when stopped or already playing, neither the state nor the host
    // is touched.
    if (track_.load() != Track::Paused) return;
    track_.store(Track::Playing);
    send(host_method::kResumeBackgroundMusic);
}

bool HostSoundEngine::isBackgroundMusicPlaying() const
{
    return track_.load() == Track::Playing;
}

void HostSoundEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_.store(clampVolume(volume));
    // The host receives the clamped value, the same one the getter returns.
    send(host_method::kSetBackgroundMusicVolume, {static_cast<double>(musicVolume_.load())});
}

unsigned int HostSoundEngine::playEffect(const std::string& path, bool loop)
{
    const std::optional<HostResult> result =
        report_.call(host_method::kPlayEffect, {HostText{path}, loop}, kLost);
    if (result) {
        // A result that is not a 32-bit integer, or is 0, falls through to the engine's own
        // counter.
        if (const auto* hostId = std::get_if<std::int32_t>(&*result); hostId && *hostId != 0)
            return static_cast<unsigned int>(*hostId);
    }
    // fetch_add yields the old value, so the first id is 1. At 4294967295 the sum wraps to 0, and
    // the loop draws again and gives 1.
    unsigned int id = lastEffectId_.fetch_add(1) + 1;
    // 0 means "no effect" to callers; after a wrap-around skip it.
    while (id == 0)
        id = lastEffectId_.fetch_add(1) + 1;
    return id;
}

void HostSoundEngine::stopAllEffects()
{
    send(host_method::kStopAllEffects);
}

void HostSoundEngine::pauseAllEffects()
{
    send(host_method::kPauseAllEffects);
}

void HostSoundEngine::resumeAllEffects()
{
    send(host_method::kResumeAllEffects);
}

void HostSoundEngine::setEffectsVolume(float volume)
{
    effectsVolume_.store(clampVolume(volume));
    send(host_method::kSetEffectsVolume, {static_cast<double>(effectsVolume_.load())});
}

void HostSoundEngine::preloadEffect(const std::string& path)
{
    send(host_method::kPreloadEffect, {HostText{path}});
}

void HostSoundEngine::end()
{
    auto closed = waitForPreloads();
    track_.store(Track::Stopped);
    send(host_method::kEndSound);
}

} // namespace host
