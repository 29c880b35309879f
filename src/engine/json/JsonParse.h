// Parsing and writing JSON text without exceptions: server text must never end the process.
#pragma once

#include <json/json.h>

#include <string>
#include <string_view>

namespace engine {

/// How many values may nest, the innermost one included (the parser recurses
/// once per value): 256 nested empty arrays parse, and so do 255 arrays around
/// a number, but 256 arrays around a number do not.
inline constexpr int kJsonNestingLimit = 256;

enum class JsonMode {
    /// Comments allowed, any value as the root, text after the root ignored.
    Lenient,
    /// As Lenient, but the root must be an object or an array and a comment
    /// where a value is expected is an error. (The parser still skips a
    /// comment that follows a member value; it has no setting for that.)
    Strict,
    /// As Strict, and the text must be one complete document: nothing but
    /// blanks after the root, no duplicate keys. For files the program writes
    /// itself, where anything else means the file is damaged.
    Document,
};

/// Parses `text` into `out`. On any failure (malformed text, nesting past
/// kJsonNestingLimit, or anything the parser throws) `out` becomes null,
/// `errors` (when given) receives the parser's message, and the result is
/// false. Never throws.
[[nodiscard]] bool parseJson(std::string_view text, Json::Value& out, JsonMode mode = JsonMode::Lenient,
                             std::string* errors = nullptr);

/// `value` as JSON text with no whitespace between tokens and no final newline.
std::string writeJsonCompact(const Json::Value& value);

} // namespace engine
