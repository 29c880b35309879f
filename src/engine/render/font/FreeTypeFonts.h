// Installing the FreeType font backend: the packed face, its metrics for every label and its glyph atlas.
#pragma once

#include "engine/render/font/FreeTypeFontMetrics.h"
#include "engine/render/font/GlyphAtlas.h"
#include "engine/render/font/LabelGlyphs.h"

#include <string>
#include <vector>

namespace engine {

class Label;

/// Where the resource pack keeps the labels' font.
inline constexpr const char* kLabelFontFile = "fonts/wqy-microhei.ttc";

/// What labels are drawn with once the backend is installed.
struct FreeTypeFonts {
    FreeTypeFontMetrics metrics;
    GlyphAtlas atlas;
};

/// Loads `fontFile` through the resource locator (as on a device: the pack,
/// never a system font folder) and makes its face measure every label from
/// now on; labels measured earlier keep their sizes until their text changes.
/// False with one diagnostic line when the file is missing or is not a font:
/// the metrics in use stay as they were.
bool installFreeTypeFonts(const std::string& fontFile = kLabelFontFile);
/// Back to the fixed-advance metrics, the glyph atlas dropped.
void uninstallFreeTypeFonts();
/// Null until installed.
FreeTypeFonts* installedFreeTypeFonts();

/// The quads of `label` with the installed face and atlas at the director's
/// content scale factor; none when the backend is not installed.
std::vector<GlyphQuad> layoutLabelGlyphs(const Label& label);

} // namespace engine
