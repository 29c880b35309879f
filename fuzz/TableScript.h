// The table fuzzer's input: a script of timed table messages, one per line, readable and writable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// One line of a script: `<delay> <key> <text>`, the delay in seconds of frames
/// played before the message arrives, the text the rest of the line after one
/// blank (it may be empty or missing). Lines end at '\n'.
struct ScriptLine {
    double delay = 0;
    int key = 0;
    std::string text;
};

/// Upper bounds that keep one input's run short: the engine holds the queue
/// at most a few seconds per message, so the lines and delays bound the frames.
inline constexpr std::size_t kMaxScriptLines = 64;
inline constexpr double kMaxDelaySeconds = 8.0;

/// Reads a script leniently: a delay that is not a plain decimal number counts
/// as 0 and is clamped to 0..kMaxDelaySeconds; a key is folded into the table's
/// keys (58 to 150) so that a mutated number still names a table message; a
/// line without a key is skipped; a NUL ends a text as it would at the host
/// boundary; lines past kMaxScriptLines are ignored.
std::vector<ScriptLine> parseScript(std::string_view bytes);

/// The script as text that parseScript reads back to the same lines (texts
/// lose anything from a '\n' on).
std::string formatScript(const std::vector<ScriptLine>& lines);

/// Folds any integer into the table's key range, keeping table keys as they are.
int foldTableKey(std::int64_t key);

} // namespace fuzz
