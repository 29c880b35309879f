/*
 * Converts between host pixels, counted down from the top-left corner, and design points, counted
 * upwards. Both setters store their input and run the same recomputation, so scale, visible size
 * and visible origin change together. The two point conversions only read those results.
 */
#include "engine/director/View.h"

#include <algorithm>

namespace engine {

void View::setFrameSize(Size frameSize)
{
    frameSize_ = frameSize;
    recompute();
}

void View::setDesignResolutionSize(double width, double height, ResolutionPolicy policy)
{
    // Negated comparisons refuse NaN as well as zero; the earlier design size and policy then
    // stay.
    if (!(width > 0) || !(height > 0)) return;
    designSize_ = Size{width, height};
    policy_ = policy;
    hasDesign_ = true;
    recompute();
}

void View::recompute()
{
    // Keeps zero sizes out of the divisions below.
    if (!hasDesign_ || !(frameSize_.width > 0) || !(frameSize_.height > 0)) {
        scaleX_ = scaleY_ = 1;
        visibleSize_ = hasDesign_ ? designSize_ : frameSize_;
        if (!hasDesign_) designSize_ = frameSize_;
        visibleOrigin_ = Point{};
        return;
    }
    const double ratioX = frameSize_.width / designSize_.width;
    const double ratioY = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::NoBorder:
        scaleX_ = scaleY_ = std::max(ratioX, ratioY);
        break;
    case ResolutionPolicy::ShowAll:
        scaleX_ = scaleY_ = std::min(ratioX, ratioY);
        break;
    case ResolutionPolicy::ExactFit:
        scaleX_ = ratioX;
        scaleY_ = ratioY;
        break;
    }
    if (policy_ == ResolutionPolicy::NoBorder) {
        // A 1000x500 frame over a 500x500 design has ratios 2 and 1: scale 2 shows 500x250 points,
        // and the origin becomes (0, 125).
        visibleSize_ = Size{frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    } else {
        visibleSize_ = designSize_;
    }
    visibleOrigin_ =
        Point{(designSize_.width - visibleSize_.width) / 2, (designSize_.height - visibleSize_.height) / 2};
}

Point View::frameToDesign(Point pixel) const
{
    return {pixel.x / scaleX_ + visibleOrigin_.x, (frameSize_.height - pixel.y) / scaleY_ + visibleOrigin_.y};
}

Point View::designToFrame(Point design) const
{
    return {(design.x - visibleOrigin_.x) * scaleX_,
            frameSize_.height - (design.y - visibleOrigin_.y) * scaleY_};
}

} // namespace engine
