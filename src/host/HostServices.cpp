#include "host/HostServices.h"

#include "engine/net/HttpClient.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SilentServices.h"
#include "engine/sound/SoundEngine.h"
#include "host/HostHttpClient.h"
#include "host/HostMessageBox.h"
#include "host/HostSoundEngine.h"

#include <memory>

namespace host {

void installHostServices()
{
    // Every service starts silent; those with a route to the host then take it.
    engine::installSilentServices();
    engine::setSoundEngine(std::make_unique<HostSoundEngine>());
    engine::setMessageBoxBackend(std::make_unique<HostMessageBox>());
    engine::setHttpClient(std::make_unique<HostHttpClient>());
}

} // namespace host
