/*
 * Gives an in-process host its starting handlers: the working URL decoder, then one shared
 * do-nothing answer for the socket and login methods.
 */
#include "host/InProcessDefaults.h"

#include "bridge/HostClasses.h"
#include "host/InProcessHost.h"
#include "host/UrlDecode.h"

namespace host {

void registerPlatformDefaults(InProcessHost& host)
{
    registerUrlDecoder(host);
    const HostMethod answered[] = {
        host_method::kSendString,
        host_method::kDisconnect,
        host_method::kLoginByAccountAndPassword,
        host_method::kRegisterByString,
        host_method::kLoginByFacebook,
        host_method::kLoginByYahoo,
        host_method::kLoginByTwitter,
        host_method::kLoginByTrial,
    };
    for (const HostMethod& method : answered) {
        // Returning a default HostResult still counts as an answer; without a handler, the caller
        // would get nullopt instead.
        host.registerMethod(method, [](const std::vector<HostArg>&) { return HostResult{}; });
    }
}

} // namespace host
