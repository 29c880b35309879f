// A call of the engine's host glue that says once when the host cannot take it.
#pragma once

#include "host/HostMethods.h"

#include <atomic>
#include <optional>
#include <vector>

namespace host {

/// Remembers whether a service has reported a host that does not take its
/// calls, so a long session writes that one line, not one per call.
class GlueReport {
public:
    /// Calls `method` through the host-method table. When it does not reach
    /// the host (the host lacks it, or it threw), the first such call of this
    /// report writes one diagnostic line naming the method and what is lost
    /// (`lost`, e.g. "message boxes reach nobody"); later ones write nothing.
    /// Safe from any thread.
    std::optional<HostResult> call(const HostMethod& method, const std::vector<HostArg>& args,
                                   const char* lost);

    bool reported() const { return reported_.load(); }

private:
    std::atomic<bool> reported_{false};
};

} // namespace host
