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

/// Where the session's pictures come from (an offscreen context of the frame
/// size, current while the session runs, or the window's) and the folder they
/// go to.
class FramePictures {
public:
    /// Null, with one line on `diagnostics` saying why, where no offscreen
    /// context can be had (the session then runs headless).
    static std::unique_ptr<FramePictures> open(const std::string& folder, int width, int height,
                                               std::FILE* diagnostics);
    /// Pictures of what a context already current draws (the window's back
    /// buffer, read before it is shown), of the frame size.
    static std::unique_ptr<FramePictures> ofCurrentContext(const std::string& folder, int width, int height);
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
    int width_ = 0;
    int height_ = 0;
    /// Null when the pictures come from a context someone else holds.
    std::unique_ptr<offscreen::OffscreenContext> context_;
};

} // namespace desktop
