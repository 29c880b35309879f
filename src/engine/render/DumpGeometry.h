// Numbers, sizes and rectangles as node-tree dumps print them.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdio>
#include <string>

namespace engine {

/// Six significant digits, and never "-0", as the node-tree dump prints positions.
inline std::string dumpNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value == 0 ? 0.0 : value);
    return text;
}

/// `(w,h)`.
inline std::string dumpSize(Size size)
{
    return "(" + dumpNumber(size.width) + "," + dumpNumber(size.height) + ")";
}

/// `(x,y,w,h)`.
inline std::string dumpRect(const Rect& rect)
{
    return "(" + dumpNumber(rect.origin.x) + "," + dumpNumber(rect.origin.y) + "," +
           dumpNumber(rect.size.width) + "," + dumpNumber(rect.size.height) + ")";
}

/// `(x,y)`.
inline std::string dumpPoint(Point point)
{
    return "(" + dumpNumber(point.x) + "," + dumpNumber(point.y) + ")";
}

} // namespace engine
