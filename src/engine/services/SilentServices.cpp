/*
 * Replaces four service backends in turn; the sound engine that setSoundEngine hands back is
 * destroyed within the same statement, once its running preloads have finished.
 */
#include "engine/services/SilentServices.h"

#include "engine/net/HttpClient.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "engine/sound/SilentSoundEngine.h"

#include <memory>

namespace engine {

void installSilentServices()
{
    setSoundEngine(std::make_unique<SilentSoundEngine>());
    setAnalytics(std::make_unique<SilentAnalytics>());
    setMessageBoxBackend(std::make_unique<SilentMessageBox>());
    setHttpClient(std::make_unique<SilentHttpClient>());
}

} // namespace engine
