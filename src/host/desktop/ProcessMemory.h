// The process's resident memory, as a soak compares it between two moments.
#pragma once

#include <optional>
#include <string_view>

namespace desktop {

/// The "VmRSS:" figure (kB) of a /proc/<pid>/status text; nothing when it has none.
std::optional<long> residentKilobytesIn(std::string_view status);
/// This process's VmRSS from /proc/self/status; nothing where it cannot be read.
std::optional<long> residentKilobytes();

} // namespace desktop
