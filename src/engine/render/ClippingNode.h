// The clipping node: its children show only inside a rectangle of its own space.
#pragma once

#include "engine/node/Node.h"

#include <string>

namespace engine {

/// Clips its children to a rectangular stencil, kept as a rectangle in the
/// node's own space (a renderer may use a stencil or a scissor box).
///
/// Until a rectangle is set nothing is clipped. Inverted, the children show
/// only outside the rectangle. The alpha threshold is kept as set but cuts
/// nothing: a threshold drops the stencil's pixels whose alpha is at or
/// below it (1, the default, means no test), and a rectangle's stencil is
/// opaque, above every threshold.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(const Rect& clippingRect);

    void setClippingRect(const Rect& rect);
    /// The rectangle as set; zero when none is.
    const Rect& getClippingRect() const { return clippingRect_; }
    bool hasClippingRect() const { return hasClippingRect_; }
    /// Back to clipping nothing.
    void clearClippingRect();

    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    /// Clamped to [0, 1].
    void setAlphaThreshold(double threshold);
    double getAlphaThreshold() const { return alphaThreshold_; }

    /// True when content at `local` (the node's own space) is drawn: inside
    /// the rectangle (edges included), or outside it when inverted; always
    /// when no rectangle is set.
    bool isPointShown(Point local) const;

    /// Draws the children inside the rectangle only (outside it when inverted).
    void visit(Renderer& renderer, const AffineTransform& parentToPixels) const override;

    /// `clip=(x,y,w,h)` plus `inverted`.
    std::string dumpAttributes() const override;

private:
    Rect clippingRect_;
    bool hasClippingRect_ = false;
    bool inverted_ = false;
    double alphaThreshold_ = 1;
};

} // namespace engine
