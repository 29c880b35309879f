// An OpenGL ES 2 context without a screen: EGL on Mesa's surfaceless platform, drawing into a framebuffer
// object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace offscreen {

/// RGBA pixels, 8 bits a channel, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// What the bound framebuffer of the current context holds, `width` x
/// `height` from its lower-left corner, rows from the top.
Pixels readFramebuffer(int width, int height);

/// A context of its own on Mesa's software rasterizer, current on the calling
/// thread while it lives, with a framebuffer object (colour and stencil) of
/// the frame size bound, so whatever draws into framebuffer 0 of a device
/// draws here.
///
/// The software rasterizer is forced (LIBGL_ALWAYS_SOFTWARE=1, set before
/// EGL starts) and checked (the renderer string names llvmpipe), so a machine
/// with a GPU draws the very same pixels as one without.
class OffscreenContext {
public:
    /// A current context, or null with `why` set (no EGL, no surfaceless
    /// platform, not llvmpipe, no framebuffer). EGL starts once per process,
    /// at the first request; later contexts share its display.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& why);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Makes this context current again (after another one was).
    bool makeCurrent();
    /// What the framebuffer holds now, rows from the top.
    Pixels readPixels() const;

private:
    OffscreenContext() = default;
    bool init(int width, int height, std::string& why);

    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned stencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace offscreen
