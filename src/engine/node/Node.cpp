/*
 * Keeps the scene tree and derives draw order, transforms, displayed colours and running state
 * from it. A node retains its children, while the link to the parent is a plain pointer, cleared
 * on detach or destruction. Attaching sorts the child in, links it, refreshes its displayed values
 * and only then enters it; detaching runs the exit and cleanup handlers first and unlinks
 * afterwards. Actions and timers live in the director's action manager and scheduler, keyed by
 * node, and are added paused while the node is not running.
 */
#include "engine/node/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Each attach or reorder takes a new number, so among equal z-orders the child placed last draws
// last.
std::uint64_t nextArrival()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

// Compares rather than subtracts, since the difference of two extreme z-orders would overflow an
// int.
bool before(const Node* a, const Node* b)
{
    return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder()
                                            : a->getOrderOfArrival() < b->getOrderOfArrival();
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Multiplies in double and drops the fraction: 128 under 128 gives 16384 / 255 = 64.25, so 64. A
// parent of 255 leaves the own value unchanged.
std::uint8_t scaled(std::uint8_t parent, std::uint8_t own)
{
    return static_cast<std::uint8_t>(static_cast<double>(parent) * own / 255.0);
}

// Retains the children for the length of a walk, so a handler may add or remove siblings without
// leaving a dangling pointer or iterator. Callers check the parent again, because a child in the
// copy may have been detached meanwhile.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children)
{
    return {children.begin(), children.end()};
}

Scheduler* scheduler()
{
    return Director::getInstance()->getScheduler();
}

ActionManager* actionManager()
{
    return Director::getInstance()->getActionManager();
}

} // namespace

std::optional<Point> Node::convertToNodeSpace(Point world) const
{
    const std::optional<AffineTransform> toNode = worldToNodeTransform();
    if (!toNode) return std::nullopt;
    return toNode->apply(world);
}

std::optional<Point> Node::convertToNodeSpaceAR(Point world) const
{
    const std::optional<Point> local = convertToNodeSpace(world);
    if (!local) return std::nullopt;
    return *local - getAnchorPointInPoints();
}

Node* Node::create()
{
    return makeAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node()
{
    // The managers know the node by its address, so their entries must go before it is freed; the
    // director itself may already be gone.
    if (Director* director = Director::getInstanceIfExists()) {
        director->getActionManager()->forgetTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    // The link is cleared before the release, which may destroy the child; one retained elsewhere
    // lives on without a parent.
    for (Node* child : children_) {
        child->setParent(nullptr);
        child->release();
    }
}

void Node::addChild(Node* child)
{
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidNodeTag);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->tag_ : kInvalidNodeTag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    // Silently ignores a child that is null, already has a parent, or is this node or one of its
    // ancestors, which would close a cycle.
    if (!child || child == this || child->parent_ || isDescendantOf(child)) return;
    child->retain();
    // The z-order and arrival number are the sort keys, so both must be set before the insertion.
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    insertChild(child);
    child->setParent(this);
    child->updateDisplayedOpacity(parentOpacityForChildren());
    child->updateDisplayedColor(parentColorForChildren());
    // Under a parent that is not running the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Needs the list sorted. A new child of z-order 0 among siblings 0, 0, 1 lands at index 2, behind
// its equals in the list.
void Node::insertChild(Node* child)
{
    children_.insert(std::upper_bound(children_.begin(), children_.end(), child, before), child);
}

// Looks at direct children only. With duplicate tags the one earliest in draw order wins.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

bool Node::isDescendantOf(const Node* ancestor) const
{
    for (const Node* node = this; node; node = node->parent_) {
        if (node == ancestor) return true;
    }
    return false;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Children that a handler adds during the walk are not in the snapshot and stay attached.
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) detachChild(child.get(), cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Holds the child to the end of the function, as a handler may drop the other references. The
    // handlers run before the unlinking, so they still find their parent.
    RefPtr<Node> keep(child);
    if (running_ && child->running_) {
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit handlers may already have moved the child elsewhere.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->setParent(nullptr);
    // 255 and white are the neutral parent values, so the detached child shows its own opacity and
    // colour again.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(colors::white);
    child->release();
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // The child leaves the list before its keys change, because insertChild's binary search needs
    // the rest sorted. Even an unchanged z-order moves it past its equals.
    children_.erase(it);
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    insertChild(child);
}

void Node::setZOrder(int zOrder)
{
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

bool Node::isVisibleInHierarchy() const
{
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

AffineTransform Node::nodeToParentTransform() const
{
    const Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    // With size 100x40, anchor (0.5, 0.5) and position (10, 20), the anchor goes to (60, 40),
    // which puts the unscaled, unrotated corner at (10, 20).
    if (ignoreAnchor_) origin = origin + anchor;

    // Around the anchor: scale, then skew, then rotate (clockwise), then move.
    const double r = -radians(rotation_);
    // The negated angle turns clockwise degrees into the matrix's counter-clockwise ones: 90
    // degrees gives a sine of -1.
    const double cosR = std::cos(r), sinR = std::sin(r);
    const AffineTransform scale{scaleX_, 0, 0, scaleY_, 0, 0};
    const AffineTransform skew{1, std::tan(radians(skewY_)), std::tan(radians(skewX_)), 1, 0, 0};
    const AffineTransform rotate{cosR, sinR, -sinR, cosR, 0, 0};
    return AffineTransform::translation(origin.x, origin.y)
        .after(rotate)
        .after(skew)
        .after(scale)
        .after(AffineTransform::translation(-anchor.x, -anchor.y));
}

// Works outwards, applying each ancestor's transform after those below it. Nothing is cached, so
// the cost grows with the depth.
AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform transform = nodeToParentTransform();
    for (const Node* node = parent_; node; node = node->parent_) {
        transform = node->nodeToParentTransform().after(transform);
    }
    return transform;
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(Rect{Point{}, contentSize_});
}

void Node::setOpacity(std::uint8_t opacity)
{
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ ? parent_->parentOpacityForChildren() : 255);
}

void Node::setColor(Color3B color)
{
    color_ = color;
    updateDisplayedColor(parent_ ? parent_->parentColorForChildren() : colors::white);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    // The flag is set first because parentOpacityForChildren reads it; switching off thus passes
    // 255 down and undoes the parent's share.
    cascadeOpacity_ = enabled;
    for (Node* child : children_)
        child->updateDisplayedOpacity(parentOpacityForChildren());
}

void Node::setCascadeColorEnabled(bool enabled)
{
    cascadeColor_ = enabled;
    for (Node* child : children_)
        child->updateDisplayedColor(parentColorForChildren());
}

// The recursion stops at a node that does not cascade, since its children's values do not depend
// on it.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    displayedOpacity_ = scaled(parentOpacity, opacity_);
    if (cascadeOpacity_) {
        for (Node* child : children_)
            child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::updateDisplayedColor(Color3B parentColor)
{
    displayedColor_ = Color3B{scaled(parentColor.r, color_.r), scaled(parentColor.g, color_.g),
                              scaled(parentColor.b, color_.b)};
    if (cascadeColor_) {
        for (Node* child : children_)
            child->updateDisplayedColor(displayedColor_);
    }
}

void Node::onEnter()
{
    // Set before the children enter, so a child added by a handler enters at once within addChild;
    // the running test below then keeps it from entering twice.
    running_ = true;
    resumeSchedulerAndActions();
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish()
{
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by an exit handler is not entered.
    running_ = false;
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->cleanup();
    }
}

Action* Node::runAction(Action* action)
{
    // Added paused on a node that is not running; onEnter resumes it.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

std::size_t Node::numberOfRunningActions() const
{
    return actionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::schedule(const std::string& key, TimerCallback callback, double interval, unsigned repeat,
                    double delay)
{
    scheduler()->schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, double delay)
{
    scheduler()->scheduleOnce(this, key, std::move(callback), delay, !running_);
}

void Node::unschedule(const std::string& key)
{
    scheduler()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler()->isScheduled(this, key);
}

void Node::unscheduleAllSelectors()
{
    // The paused state is read before the timers are dropped and set again afterwards, so clearing
    // them does not unpause the node.
    const bool paused = scheduler()->isTargetPaused(this);
    scheduler()->unscheduleAllForTarget(this);
    if (paused) scheduler()->pauseTarget(this);
}

void Node::scheduleUpdate(int priority)
{
    // The callback holds a plain `this` without retaining the node; the destructor unschedules it.
    scheduler()->scheduleUpdate(
        this, priority, [this](double dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdate(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToPixels) const
{
    if (!visible_) return;
    const AffineTransform toPixels = parentToPixels.after(nodeToParentTransform());
    // Children stay sorted by (z-order, arrival), so those below 0 come first.
    auto child = children_.begin();
    // The iterator carries on after the draw, so draw must not change the child list. With
    // z-orders -1, 0 and 2, only the first is drawn beneath the node.
    for (; child != children_.end() && (*child)->zOrder_ < 0; ++child)
        (*child)->visit(renderer, toPixels);
    draw(renderer, toPixels);
    for (; child != children_.end(); ++child)
        (*child)->visit(renderer, toPixels);
}

void Node::setShaderProgram(ShaderProgram* program)
{
    shaderProgram_ = program;
}

ShaderProgram* Node::getShaderProgram() const
{
    return shaderProgram_.get();
}

} // namespace engine
