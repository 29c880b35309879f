// A text rendering of a node tree, for snapshots in tests and the desktop host.
#pragma once

#include <string>

namespace engine {

class Node;

enum class DumpScope { All, VisibleOnly };

/// One line per node, indented two blanks per level:
/// `Class tag=T z=Z pos=(x,y) opacity=O [hidden] extra...`, where the extras
/// come from `Node::dumpAttributes` (frame names, label texts).
std::string dumpNodeTree(const Node* root, DumpScope scope = DumpScope::All);

/// The node's class name without namespaces.
std::string nodeClassName(const Node& node);

} // namespace engine
