// Lines the desktop host prints about the library's state.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace desktop {

/// Frame size, design resolution, visible area, profile, content scale, search paths.
std::string startupReport();
/// "scene <Class> tag 0x... at <t> s" (or "no scene").
std::string sceneChangeLine(const engine::Scene* scene, double seconds);

} // namespace desktop
