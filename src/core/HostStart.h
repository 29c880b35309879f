// The host's surface reports: the library starts on the first, recovers on later ones.
#pragma once

#include "engine/director/View.h"

namespace app {

/// The host's renderer reported its surface (pixels). The first report sets
/// the view's frame size and runs the start-up sequence; a later one (the
/// drawing context was recreated) reloads shaders and textures, posts the
/// engine's come-to-foreground event and restores the default drawing state.
/// `surface` says whether frames are drawn (a device's GL surface) or not (tests, a headless host);
/// a drawing surface installs the pack's FreeType fonts unless they are in
/// place already (`shutdown()` takes them away again).
void surfaceReady(int width, int height, engine::ViewSurface surface = engine::ViewSurface::Headless);
void appBackground();
void appForeground();
/// Destroys the application object (the registry with it); the next surface
/// report starts the library again.
void shutdown();
bool isStarted();

} // namespace app
