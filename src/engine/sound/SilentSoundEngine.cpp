#include "engine/sound/SilentSoundEngine.h"

#include <algorithm>

namespace engine {
SilentSoundEngine::~SilentSoundEngine()
{
    auto closed = waitForPreloads();
}

void SilentSoundEngine::playBackgroundMusic(const std::string& /*path*/, bool /*loop*/) {}

void SilentSoundEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_.store(clampVolume(volume));
}

unsigned int SilentSoundEngine::playEffect(const std::string& /*path*/, bool /*loop*/)
{
    unsigned int id = lastEffectId_.fetch_add(1) + 1;
    // 0 means "no effect" to callers; after a wrap-around skip it.
    while (id == 0)
        id = lastEffectId_.fetch_add(1) + 1;
    return id;
}

void SilentSoundEngine::setEffectsVolume(float volume)
{
    effectsVolume_.store(clampVolume(volume));
}

void SilentSoundEngine::preloadEffect(const std::string& /*path*/) {}

void SilentSoundEngine::end()
{
    // Shutting down still waits for preload workers, so the contract holds
    // for whoever replaces this backend right after.
    auto closed = waitForPreloads();
}

} // namespace engine
