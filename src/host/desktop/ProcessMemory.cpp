/*
 * Finds this process's resident memory in the status text that Linux offers under /proc. Reading
 * the file is kept apart from parsing, which works on any text given to it.
 */
#include "host/desktop/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace desktop {

std::optional<long> residentKilobytesIn(std::string_view status)
{
    constexpr std::string_view kField = "VmRSS:";
    std::size_t at = 0;
    while (at < status.size()) {
        // A last line without a line break is still examined: `npos` is clamped to the text's
        // size.
        const std::size_t end = std::min(status.find('\n', at), status.size());
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, kField.size()) != kField) continue;
        line.remove_prefix(kField.size());
        // `from_chars` doesn't skip leading blanks itself.
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        long kilobytes = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // The unit must follow exactly: "5120 kB" gives 5120, "5120 MB" nothing.
        if (error != std::errc() || rest == line.data() ||
            std::string_view(rest, line.data() + line.size()) != " kB")
            return std::nullopt;
        return kilobytes;
    }
    return std::nullopt;
}

std::optional<long> residentKilobytes()
{
    std::ifstream file("/proc/self/status");
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return residentKilobytesIn(text.str());
}

} // namespace desktop
