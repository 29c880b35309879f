// The drawing surface: frame size in pixels and the design-resolution arithmetic.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
    /// Scale uniformly by the larger of the two ratios so the design area
    /// covers the whole frame; the parts that stick out are not visible.
    NoBorder,
    /// Scale uniformly by the smaller ratio; the whole design area shows.
    ShowAll,
    /// Scale each axis on its own.
    ExactFit,
};

/// What a view's frames are drawn on.
enum class ViewSurface {
    /// Nothing: frames update and draw nothing, silently (tests, the headless
    /// desktop host).
    Headless,
    /// A GL surface the host owns, whose context the host makes current on
    /// the thread that runs frames (a device's surface, an offscreen or window
    /// context on the desktop). A frame without a current context skips
    /// drawing.
    HostContext,
};

/// The frame (in pixels) the host reports and how design points map onto it.
/// A headless view draws nothing: it is the surface of tests and of the
/// headless desktop host; a window derives from it.
class View {
public:
    explicit View(Size frameSize, ViewSurface surface = ViewSurface::Headless)
        : frameSize_(frameSize), surface_(surface)
    {
        recompute();
    }
    virtual ~View() = default;

    ViewSurface getSurface() const { return surface_; }
    bool drawsFrames() const { return surface_ == ViewSurface::HostContext; }

    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size frameSize);

    void setDesignResolutionSize(double width, double height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    /// Pixels per design point.
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    /// The part of the design area that is on screen, in design points.
    Size getVisibleSize() const { return visibleSize_; }
    Point getVisibleOrigin() const { return visibleOrigin_; }

    /// A frame pixel (from the top-left corner, as the host reports touches)
    /// in design points.
    Point frameToDesign(Point pixel) const;
    /// The inverse: a design point as the frame pixel (from the top-left
    /// corner) a touch there would report.
    Point designToFrame(Point design) const;

    int getMaxTextureSize() const { return maxTextureSize_; }
    void setMaxTextureSize(int size) { maxTextureSize_ = size; }

    /// Shows the drawn frame; nothing on a headless view.
    virtual void swapBuffers() {}

private:
    void recompute();

    Size frameSize_;
    ViewSurface surface_ = ViewSurface::Headless;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    bool hasDesign_ = false;
    double scaleX_ = 1;
    double scaleY_ = 1;
    Size visibleSize_;
    Point visibleOrigin_;
    int maxTextureSize_ = 4096;
};

} // namespace engine
