/*
 * Writes log lines with control bytes masked, holds back repeated ones by the caller's clock, and
 * cuts a client's line down to its first word.
 */
#include "server/game/ServerLog.h"

#include <string>

namespace server {

void writeLogLine(std::FILE* log, std::string_view line)
{
    if (!log) return;
    // Account names come from clients: a control byte in one never starts a
    // line of its own.
    std::string text(line);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    std::fprintf(log, "blackjack-server: %s\n", text.c_str());
    // Flushed per line, so a line is not left in the buffer if the process dies.
    std::fflush(log);
}

void LogThrottle::write(std::FILE* log, double now, std::string_view line)
{
    // Measured from the last line written, so held-back lines do not prolong the wait. The very
    // low starting time lets the first line through.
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
