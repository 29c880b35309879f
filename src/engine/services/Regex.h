// POSIX extended regular expressions, for the few pattern checks on user and server text.
#pragma once

#include <string>

namespace engine {

/// True when `pattern` (POSIX extended syntax) matches anywhere in `text`;
/// anchor it with ^ and $ to match the whole text. Both are read as C strings,
/// so a NUL byte ends them. An invalid pattern matches nothing and writes one
/// diagnostic line.
bool regexSearch(const std::string& pattern, const std::string& text);

} // namespace engine
