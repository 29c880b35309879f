/*
 * Turns fuzzer bytes into timed table messages and back into text. parseScript cuts the bytes into
 * lines, takes the delay and then the key off the front of each, and keeps what is left as the
 * message text. Each text is copied, so the lines stay usable after the mutator overwrites the
 * input buffer.
 */
#include "TableScript.h"

#include "TableMessageShapes.h"

#include <algorithm>
#include <cstdio>

namespace fuzz {
namespace {

/// A plain decimal number ("6", "0.25"); anything else reads as 0.
double readDelay(std::string_view token)
{
    double whole = 0;
    double fraction = 0;
    double scale = 1;
    bool inFraction = false;
    for (char c : token) {
        if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            if (inFraction) {
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                // The cap of 80 keeps a long run of digits small and still lies above the final
                // limit: "999" goes 9, 80, 80 and is clamped to 8.
                whole = std::min(whole * 10 + (c - '0'), kMaxDelaySeconds * 10);
            }
        } else {
            return 0;
        }
    }
    return std::clamp(whole + fraction, 0.0, kMaxDelaySeconds);
}

/// A decimal integer with an optional minus sign, saturated; false when the
/// token is not one.
bool readKey(std::string_view token, std::int64_t& out)
{
    bool negative = false;
    if (!token.empty() && token.front() == '-') {
        negative = true;
        token.remove_prefix(1);
    }
    if (token.empty()) return false;
    std::int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
        // Capping at each digit keeps the next multiplication by ten far from 64-bit overflow.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), 1'000'000'000);
    }
    out = negative ? -value : value;
    return true;
}

/// Splits off the text up to the first blank (all of it when there is none).
std::string_view takeToken(std::string_view& rest)
{
    const std::size_t blank = rest.find(' ');
    const std::string_view token = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    return token;
}

} // namespace

// The remainder of a negative offset is negative in C++, so one span of 93 is added back: 57 gives
// -1, then 92, then key 150. Going up, 151 wraps to 58.
int foldTableKey(std::int64_t key)
{
    constexpr std::int64_t span = kLastTableKey - kFirstTableKey + 1;
    std::int64_t offset = (key - kFirstTableKey) % span;
    if (offset < 0) offset += span;
    return static_cast<int>(kFirstTableKey + offset);
}

std::vector<ScriptLine> parseScript(std::string_view bytes)
{
    std::vector<ScriptLine> lines;
    while (!bytes.empty() && lines.size() < kMaxScriptLines) {
        const std::size_t end = bytes.find('\n');
        std::string_view rest = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);

        const double delay = readDelay(takeToken(rest));
        std::int64_t key = 0;
        // A skipped line does not count towards kMaxScriptLines.
        if (!readKey(takeToken(rest), key)) continue;
        ScriptLine line;
        line.delay = delay;
        line.key = foldTableKey(key);
        line.text.assign(rest.substr(0, rest.find('\0')));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string formatScript(const std::vector<ScriptLine>& lines)
{
    std::string out;
    for (const ScriptLine& line : lines) {
        char head[48];
        std::snprintf(head, sizeof head, "%g %d ", std::clamp(line.delay, 0.0, kMaxDelaySeconds), line.key);
        out += head;
        // Cut at a line break, as the remainder would otherwise be read back as another message.
        out.append(line.text, 0, line.text.find('\n'));
        out += '\n';
    }
    return out;
}

} // namespace fuzz
