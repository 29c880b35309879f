// The server's log: one line per event, and a throttle for events a client can
// repeat as fast as it likes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace server {

/// Writes `line` and a line feed to `log` (nothing when `log` is null).
void writeLogLine(std::FILE* log, std::string_view line);

/// Lets one line through per `interval` seconds of the server's clock; the
/// next line that passes says how many were left out in between.
class LogThrottle {
public:
    explicit LogThrottle(double interval = 1) : interval_(interval) {}
    void write(std::FILE* log, double now, std::string_view line);

private:
    double interval_;
    double lastWritten_ = -1e300;
    int leftOut_ = 0;
};

/// The leading word of a client's line for a log line about a command nobody
/// knows: letters, digits, '_' and '!' up to anything else, at most 40 of them.
/// Whatever follows (a password, say) never reaches the log.
std::string printableWord(std::string_view line);

} // namespace server
