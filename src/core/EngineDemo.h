// A short scene the desktop host plays until the start-up sequence exists.
#pragma once

#include <string>

namespace core {

/// Runs a small animated scene for `seconds` of simulated 1/60 s frames on
/// the current director and returns the node-tree dump of the last frame.
std::string runEngineDemo(double seconds);

} // namespace core
