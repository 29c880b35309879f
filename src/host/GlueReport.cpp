/*
 * Forwards host calls to the method table and logs the first that comes back empty, returning
 * every result to the caller unchanged.
 */
#include "host/GlueReport.h"

#include "engine/base/Log.h"

#include <string>

namespace host {

std::optional<HostResult> GlueReport::call(const HostMethod& method, const std::vector<HostArg>& args,
                                           const char* lost)
{
    std::optional<HostResult> result = HostMethods::tryCall(method, args);
    // The exchange sets the flag and reads its old value in one step, so of two threads failing
    // together only one logs.
    if (!result && !reported_.exchange(true)) {
        engine::logDiagnostic("host glue " + method.classPath + "." + method.name + " " + method.signature +
                              " not taken (missing, or it failed): " + lost);
    }
    return result;
}

} // namespace host
