// The screen-layout globals every screen adds to its 432 x 288 design positions, set once at start-up.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

/// The layout globals and their setters.
class LayoutUtility {
public:
    /// Extra visible design width and height beyond the 432 x 288 layout.
    static float nScreen_Bonus_Width;
    static float nScreen_Bonus_Height;
    /// Tablet offsets (0 on phones).
    static float nScreen_X_Offset;
    static float nScreen_Y_Offset;
    /// The asset profile folder chosen at start-up: "HD" or "SD".
    static std::string s_szResourceFolder;

    /// Sets the two bonus globals from the visible size minus `size`.
    static void setScreenBonus(engine::Size size);
    static void setApplePadOffset(float x, float y);
};
