// Quoting of texts for node-tree dumps.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` in double quotes, with quotes and backslashes escaped and control
/// bytes written as \n, \t or \xHH, so a dump stays one line per node
/// whatever the text (label texts and frame names come from server data).
std::string dumpQuoted(std::string_view text);

} // namespace engine
