// Real shapes of the table's server messages, the raw material the table fuzzer mutates.
#pragma once

#include <span>
#include <string_view>

namespace fuzz {

/// One message as a server sends it: its key and its text.
struct TableMessageShape {
    int key = 0;
    std::string_view text;
};

/// The lowest and highest keys the table's data object takes.
inline constexpr int kFirstTableKey = 58;
inline constexpr int kLastTableKey = 150;

/// Every shape known, grouped by key in ascending order; each table key has at
/// least one (keys whose text the table never reads have an empty one).
std::span<const TableMessageShape> tableMessageShapes();

/// The shapes of one key (empty for a key outside the table's range).
std::span<const TableMessageShape> tableMessageShapesOf(int key);

/// Values that sit on the edges of what the readers accept, to put in place of
/// a number or a quoted text of a shape.
std::span<const std::string_view> edgeNumbers();
std::span<const std::string_view> edgeTexts();

} // namespace fuzz
