// The scene-graph node: tree, order, transform, colour, lifecycle, actions and timers.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class ShaderProgram;

inline constexpr int kInvalidNodeTag = -1;

/// A node of the scene graph.
///
/// Children stay sorted by (z-order, arrival) at all times, so scanning them
/// gives the same order before and after a frame; z-orders span the whole int
/// range. Colour and opacity cascade to the children when enabled: a child's
/// displayed value is the parent's displayed value x its own / 255, truncated,
/// also for children added later.
///
/// Lifecycle: `onEnter` when the node joins a running scene (or is marked
/// running by hand, for a node that never joins one), `onExit` when it leaves,
/// `cleanup` when it is removed with cleanup. Actions and timers run only while
/// the node is running; hiding a node does not stop them.
class Node : public RefCounted {
public:
    static Node* create();
    Node();
    ~Node() override;

    virtual bool init() { return true; }

    // Tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// True when `ancestor` is this node or one of its parents.
    bool isDescendantOf(const Node* ancestor) const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Moves the child behind every sibling of a greater z-order and in front
    /// of every sibling of the same or a lower one.
    virtual void reorderChild(Node* child, int zOrder);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    /// Reorders the node among its siblings (or just records it when detached).
    void setZOrder(int zOrder);
    std::uint64_t getOrderOfArrival() const { return arrival_; }

    // Geometry
    virtual void setPosition(Point position) { position_ = position; }
    void setPosition(double x, double y) { setPosition(Point{x, y}); }
    Point getPosition() const { return position_; }
    void setPositionX(double x) { setPosition(Point{x, position_.y}); }
    void setPositionY(double y) { setPosition(Point{position_.x, y}); }
    double getPositionX() const { return position_.x; }
    double getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(Point anchor) { anchorPoint_ = anchor; }
    Point getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const
    {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    Size getContentSize() const { return contentSize_; }
    /// Layers and scenes place their lower-left corner at the position (but
    /// still scale and rotate around the anchor); other nodes place the anchor.
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setScale(double scale) { scaleX_ = scaleY_ = scale; }
    void setScale(double scaleX, double scaleY) { setScaleX(scaleX), setScaleY(scaleY); }
    virtual void setScaleX(double scaleX) { scaleX_ = scaleX; }
    virtual void setScaleY(double scaleY) { scaleY_ = scaleY; }
    /// The X scale (the uniform scale when both agree).
    double getScale() const { return scaleX_; }
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    /// Degrees, clockwise.
    virtual void setRotation(double degrees) { rotation_ = degrees; }
    double getRotation() const { return rotation_; }
    virtual void setSkewX(double degrees) { skewX_ = degrees; }
    virtual void setSkewY(double degrees) { skewY_ = degrees; }
    double getSkewX() const { return skewX_; }
    double getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// True when the node and every ancestor are visible.
    bool isVisibleInHierarchy() const;

    AffineTransform nodeToParentTransform() const;
    /// None while the node (or, for the world, an ancestor) is scaled to 0,
    /// as a pop-in starts: nothing on screen maps back into it.
    std::optional<AffineTransform> parentToNodeTransform() const
    {
        return nodeToParentTransform().inverted();
    }
    AffineTransform nodeToWorldTransform() const;
    std::optional<AffineTransform> worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    /// The world point in the node's space, or none when the node has no
    /// inverse (see worldToNodeTransform): a touch there misses the node.
    std::optional<Point> convertToNodeSpace(Point world) const;
    Point convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }
    /// Like convertToNodeSpace, relative to the anchor point.
    std::optional<Point> convertToNodeSpaceAR(Point world) const;
    Point convertToWorldSpaceAR(Point local) const
    {
        return convertToWorldSpace(local + getAnchorPointInPoints());
    }
    /// The node's content rectangle in its parent's space.
    Rect boundingBox() const;

    // Colour and opacity
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    /// Recomputes the displayed opacity from the parent's and passes it on.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);

    // Lifecycle
    /// Marks the node (and its subtree) running and resumes its actions and
    /// timers. Public so a node that never joins a scene can be made to run.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    /// Stops the actions and timers of the whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // Timers. Keys name the callback, so scheduling the same key again keeps
    // the running timer and takes the new interval.
    void schedule(const std::string& key, TimerCallback callback, double interval = 0,
                  unsigned repeat = kRepeatForever, double delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback callback, double delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    /// Calls `update(dt)` every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(double /*dt*/) {}
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    /// An object the node keeps (retained) for its owner.
    void setUserObject(RefCounted* object) { userObject_ = object; }
    RefCounted* getUserObject() const { return userObject_.get(); }

    /// Extra `name=value` words for the node-tree dump (frame names, label texts).
    virtual std::string dumpAttributes() const { return {}; }

    // Drawing
    /// Draws the subtree in draw order: the children of z-order below 0, then
    /// the node itself, then the other children, each in (z-order, arrival)
    /// order; nothing of a hidden node. `parentToPixels` maps the parent's
    /// space to frame pixels. Nodes that change how their children draw (a
    /// clip) override it.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToPixels) const;
    /// Draws the node's own content; `toPixels` maps its space to frame
    /// pixels. A plain node draws nothing.
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*toPixels*/) const {}
    /// The program the node's own content is drawn with; null (the default)
    /// for the renderer's default program.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const;

protected:
    /// Called on a child just after it was attached (before `onEnter`).
    virtual void setParent(Node* parent) { parent_ = parent; }

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    std::uint8_t parentOpacityForChildren() const { return cascadeOpacity_ ? displayedOpacity_ : 255; }
    Color3B parentColorForChildren() const { return cascadeColor_ ? displayedColor_ : colors::white; }

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = kInvalidNodeTag;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double skewX_ = 0;
    double skewY_ = 0;
    bool visible_ = true;

    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B color_ = colors::white;
    Color3B displayedColor_ = colors::white;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    RefPtr<RefCounted> userObject_;
    RefPtr<ShaderProgram> shaderProgram_;
};

} // namespace engine
