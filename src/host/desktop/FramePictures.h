// The desktop host's pictures: frames drawn offscreen and written as PNG files.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace engine {
class Scene;
}
namespace offscreen {
class OffscreenContext;
}

namespace desktop {

/// An offscreen context of the frame size, current while the session runs,
/// and the folder its pictures go to.
class FramePictures {
public:
    /// Null, with one line on `diagnostics` saying why, where no offscreen
    /// context can be had (the session then runs headless).
    static std::unique_ptr<FramePictures> open(const std::string& folder, int width, int height,
                                               std::FILE* diagnostics);
    ~FramePictures();

    /// The file name of the frame at `seconds` showing `scene`: the time with
    /// two decimals in seven places, then the scene's class
    /// ("0003.50-GameScene.png").
    static std::string fileName(double seconds, const engine::Scene* scene);
    /// Writes what the frame holds now; false (and one line on `diagnostics`) when it cannot.
    bool write(double seconds, const engine::Scene* scene, std::FILE* diagnostics);

private:
    FramePictures() = default;
    std::string folder_;
    std::unique_ptr<offscreen::OffscreenContext> context_;
};

} // namespace desktop
