#include "server/game/ServerLog.h"

#include <string>

namespace server {

void writeLogLine(std::FILE* log, std::string_view line)
{
    if (!log) return;
    std::fprintf(log, "blackjack-server: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(log);
}

void LogThrottle::write(std::FILE* log, double now, std::string_view line)
{
    if (now - lastWritten_ < interval_) {
        ++leftOut_;
        return;
    }
    std::string text(line);
    if (leftOut_ > 0) text += " (" + std::to_string(leftOut_) + " more like it left out)";
    writeLogLine(log, text);
    lastWritten_ = now;
    leftOut_ = 0;
}

std::string printableWord(std::string_view line)
{
    std::string word;
    for (char c : line) {
        const bool wordChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                              c == '_' || c == '!';
        if (!wordChar || word.size() == 40) break;
        word += c;
    }
    return word;
}

} // namespace server
