/*
 * Equips an in-process host with handlers that tests can rely on, and reads back from its call
 * record what was sent to the server.
 */
#include "support/UsualHost.h"

#include "bridge/HostClasses.h"
#include "host/InProcessDefaults.h"

#include <cstdint>

namespace testing_support {
namespace {

// Accepts the call and does nothing, so no transfer takes place.
host::HostResult voidResult(const std::vector<host::HostArg>&)
{
    return {};
}

} // namespace

void registerUsualHost(host::InProcessHost& host)
{
    host::registerPlatformDefaults(host);
    for (const host::HostMethod& method :
         {host_method::kReadFileFromHttpURL, host_method::kWriteFileFromHttpURL,
          host_method::kWriteZipFileFromHttpURL}) {
        host.registerMethod(method, voidResult);
    }
}

std::vector<std::string> sentLines(const host::InProcessHost& host)
{
    std::vector<std::string> lines;
    for (const auto& call : host.callsOf(host_method::kSendString.name)) {
        // A call with no argument, one that isn't text or a null text still adds an empty string,
        // so the result keeps one entry per call.
        const auto* text = call.args.empty() ? nullptr : std::get_if<host::HostText>(&call.args[0]);
        lines.push_back(text && *text ? **text : std::string());
    }
    return lines;
}

} // namespace testing_support
