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

/// The frame (in pixels) the host reports and how design points map onto it.
/// This base view draws nothing: it is the headless surface of tests and of
/// the desktop host; a window or a host surface derives from it.
class View {
public:
    explicit View(Size frameSize) : frameSize_(frameSize) { recompute(); }
    virtual ~View() = default;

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
