// The progress timer: a sprite shown in part, as a bar that fills or empties.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine {

enum class ProgressTimerType { Radial, Bar };

/// Shows a part of its sprite given by a percentage.
///
/// Bar: along each axis the shown share is (1 - rate) + rate x percentage /
/// 100, so a change rate of 0 keeps the axis whole and 1 makes it follow the
/// percentage. The shown span is centred on the midpoint (0..1 of the
/// sprite's size per axis) and pushed back inside the sprite where it would
/// stick out: midpoint (0, 1) with rate (1, 0) keeps the left end, so the bar
/// empties towards its left end. Radial timers are recorded only (a renderer
/// draws the sector); their visible rectangle is the whole sprite while the
/// percentage is above 0.
///
/// The content size is the sprite's, the anchor the centre; the sprite (not a
/// child) shows the timer's displayed colour and opacity.
class ProgressTimer : public Node {
public:
    /// Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);

    ProgressTimer();
    bool initWithSprite(Sprite* sprite);

    /// Null keeps the current sprite.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    /// Each coordinate clamped to [0, 1].
    void setMidpoint(Point midpoint);
    Point getMidpoint() const { return midpoint_; }
    /// Each coordinate clamped to [0, 1].
    void setBarChangeRate(Point rate);
    Point getBarChangeRate() const { return barChangeRate_; }
    /// Clamped to [0, 100]; not a number counts as 0.
    void setPercentage(double percentage);
    double getPercentage() const { return percentage_; }

    /// The shown part in the timer's own space (y up, origin at the lower-left corner).
    Rect getVisibleRect() const;

    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(Color3B parentColor) override;

    /// A bar: the sprite cut to the visible rectangle. Radial: the sector
    /// clockwise from twelve o'clock around the midpoint, as far as the
    /// percentage goes.
    void draw(Renderer& renderer, const AffineTransform& toPixels) const override;

    /// The sprite's frame or file, `type=bar|radial` and `percentage=P`.
    std::string dumpAttributes() const override;

private:
    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    Point midpoint_{0.5, 0.5};
    Point barChangeRate_{1, 1};
    double percentage_ = 0;
};

} // namespace engine
