// The engine's diagnostic line: one line per failure, to a replaceable sink.
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

/// Writes one diagnostic line (stderr by default).
void logDiagnostic(const std::string& line);
/// Replaces the sink (tests count lines); an empty sink restores stderr.
/// Returns the previous sink.
LogSink setLogSink(LogSink sink);

} // namespace engine
