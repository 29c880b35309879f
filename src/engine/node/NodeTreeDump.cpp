/*
 * Walks a tree depth first and writes each node's line before those of its children, siblings in
 * their stored draw order.
 */
#include "engine/node/NodeTreeDump.h"

#include "engine/node/Node.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {

std::string number(double value)
{
    char text[32];
    // Negative zero compares equal to 0 and so prints as "0", not "-0". Six significant digits
    // turn 1234.5678 into 1234.57.
    std::snprintf(text, sizeof text, "%.6g", value == 0 ? 0.0 : value);
    return text;
}

void dumpInto(std::string& out, const Node& node, int depth, DumpScope scope)
{
    // Returning here drops the whole subtree, even children that are visible themselves.
    if (scope == DumpScope::VisibleOnly && !node.isVisible()) return;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += nodeClassName(node);
    out += " tag=" + std::to_string(node.getTag());
    out += " z=" + std::to_string(node.getZOrder());
    out += " pos=(" + number(node.getPositionX()) + "," + number(node.getPositionY()) + ")";
    out += " opacity=" + std::to_string(node.getDisplayedOpacity());
    if (!node.isVisible()) out += " hidden";
    const std::string extra = node.dumpAttributes();
    if (!extra.empty()) out += " " + extra;
    out += "\n";
    for (const Node* child : node.getChildren())
        dumpInto(out, *child, depth + 1, scope);
}

} // namespace

std::string nodeClassName(const Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // A failed demangling falls back to the raw type name.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string dumpNodeTree(const Node* root, DumpScope scope)
{
    std::string out;
    // A null root gives an empty string.
    if (root) dumpInto(out, *root, 0, scope);
    return out;
}

} // namespace engine
