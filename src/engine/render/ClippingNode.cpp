// The clipping node: the rectangle and flags a renderer reads.
#include "engine/render/ClippingNode.h"

#include "engine/render/DumpGeometry.h"
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps an optional rectangle and an inverted flag, and wraps the drawing of the node's subtree in
// a clip made from them. The setters only store state, which visit reads when drawing and
// isPointShown reads when testing a point. Without a rectangle, both act as if there were no clip.
ClippingNode* ClippingNode::create()
{
    return makeAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(const Rect& clippingRect)
{
    ClippingNode* node = create();
    node->setClippingRect(clippingRect);
    return node;
}

void ClippingNode::setClippingRect(const Rect& rect)
{
    clippingRect_ = rect;
    hasClippingRect_ = true;
}

void ClippingNode::clearClippingRect()
{
    clippingRect_ = Rect{};
    hasClippingRect_ = false;
}

void ClippingNode::setAlphaThreshold(double threshold)
{
    // NaN is caught first because clamp would pass it through unchanged.
    alphaThreshold_ = std::isnan(threshold) ? 1.0 : std::clamp(threshold, 0.0, 1.0);
}

bool ClippingNode::isPointShown(Point local) const
{
    if (!hasClippingRect_) return true;
    // Inside and inverted gives true != true, so hidden; outside and inverted gives shown.
    return clippingRect_.containsPoint(local) != inverted_;
}

std::string ClippingNode::dumpAttributes() const
{
    std::string out = hasClippingRect_ ? "clip=" + dumpRect(clippingRect_) : std::string();
    if (inverted_) out += out.empty() ? "inverted" : " inverted";
    return out;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToPixels) const
{
    if (!isVisible()) return;
    if (!hasClippingRect_) {
        Node::visit(renderer, parentToPixels);
        return;
    }
    // The rectangle is in this node's space, so its transform includes the node's own.
    renderer.pushClip(parentToPixels.after(nodeToParentTransform()), clippingRect_, inverted_);
    Node::visit(renderer, parentToPixels);
    renderer.popClip();
}

} // namespace engine
