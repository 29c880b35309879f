// The application object: start-up, background and foreground, teardown.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

/// The asset profile chosen at start-up.
struct ResourceProfile {
    const char* folder; ///< "SD" or "HD"
    engine::Size referenceSize;
};

inline constexpr ResourceProfile kStandardProfile{"SD", {512, 288}};
inline constexpr ResourceProfile kHighDefinitionProfile{"HD", {1024, 576}};

class AppDelegate {
public:
    AppDelegate() = default;
    /// Ends the analytics session and destroys the registry.
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    /// The start-up sequence: design resolution, profile, search paths,
    /// registry, splash scene. The director's view must carry the frame size.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    /// The design height for a frame: 324 on tablets and screens taller than 3:2, else 288.
    static double designHeightFor(engine::Size frame, bool isTablet);
    /// High definition when the texture limit exceeds 2047 and the frame is taller than 320 pixels.
    static const ResourceProfile& profileFor(int maxTextureSize, double frameHeight);
};
