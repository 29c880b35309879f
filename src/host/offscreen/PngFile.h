// Writing pixels as a PNG file.
#pragma once

#include "host/offscreen/OffscreenContext.h"

#include <string>

namespace offscreen {

/// Writes the pixels as an 8-bit RGBA PNG; false with `why` set when the file
/// cannot be written.
bool writePng(const std::string& path, const Pixels& pixels, std::string& why);

} // namespace offscreen
