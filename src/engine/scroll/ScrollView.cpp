// The scroll view: offsets, their range, the offset animation and dragging.
#include "engine/scroll/ScrollView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalAction.h"
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace engine {
namespace {

/// Calls a function with the progress of every step: the offset animation,
/// which must place the container through the view so that each step is heard.
class ProgressTween : public IntervalAction {
public:
    static ProgressTween* create(double duration, std::function<void(double)> apply)
    {
        return makeAutoreleased<ProgressTween>(duration, std::move(apply));
    }
    ProgressTween(double duration, std::function<void(double)> apply)
        : IntervalAction(duration), apply_(std::move(apply))
    {
    }

    ProgressTween* clone() const override { return create(getDuration(), apply_); }
    void update(double t) override
    {
        if (apply_) apply_(t);
    }

private:
    std::function<void(double)> apply_;
};

double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container)
{
    auto* view = makeAutoreleased<ScrollView>();
    return view->initWithViewSize(viewSize, container) ? view : nullptr;
}

ScrollView::ScrollView()
{
    touch_.setEnabled(true);
    // Never without a container, so no accessor has to check.
    setContainer(nullptr);
}

ScrollView::~ScrollView()
{
    // The animation's steps call back into this view.
    if (container_) container_->stopActionByTag(kOffsetActionTag);
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container)
{
    ignoreAnchorPointForPosition(true);
    setViewSize(viewSize);
    // A null container leaves the empty one made by the constructor in place.
    if (container) setContainer(container);
    return true;
}

void ScrollView::setViewSize(Size size)
{
    viewSize_ = Size{std::max(0.0, size.width), std::max(0.0, size.height)};
    // Calls the node's version by name, because this class's own setContentSize resizes the
    // container instead.
    Node::setContentSize(viewSize_);
}

void ScrollView::setContainer(Node* container)
{
    // Setting the current container again would otherwise remove it with cleanup and lose its
    // running actions. Null does not match here, so it does replace the container.
    if (container && container == container_.get()) return;
    if (container_) {
        // Must come before the swap: the animation runs on the old container, and without its
        // arrival animating_ would stay true.
        stopOffsetAnimation();
        removeChild(container_.get(), true);
    }
    container_ = container ? container : Node::create();
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Point{0, 0});
    addChild(container_.get());
}

void ScrollView::setContentSize(Size size)
{
    container_->setContentSize(Size{std::max(0.0, size.width), std::max(0.0, size.height)});
}

Size ScrollView::getContentSize() const
{
    return container_->getContentSize();
}

Size ScrollView::scaledContentSize() const
{
    const Size size = container_->getContentSize();
    // Scaling the container changes the range: content 400 wide at scale 0.5 scrolls as 200.
    return Size{size.width * container_->getScaleX(), size.height * container_->getScaleY()};
}

Point ScrollView::getMinContainerOffset() const
{
    const Size content = scaledContentSize();
    // Unlike x, y is not capped at 0, which puts short content at the top. With a view 100 high,
    // content 300 high has a lowest y of -200 (its top showing), while content 40 high has 60 here
    // and 60 as its maximum, so it cannot move.
    return Point{std::min(0.0, viewSize_.width - content.width), viewSize_.height - content.height};
}

Point ScrollView::getMaxContainerOffset() const
{
    const Size content = scaledContentSize();
    return Point{0, std::max(0.0, viewSize_.height - content.height)};
}

Point ScrollView::clampOffset(Point offset) const
{
    const Point low = getMinContainerOffset();
    const Point high = getMaxContainerOffset();
    // The low bound never exceeds the high one for ordinary sizes, as std::clamp requires; equal
    // bounds pin the axis.
    if (allowsX()) offset.x = std::clamp(offset.x, low.x, high.x);
    if (allowsY()) offset.y = std::clamp(offset.y, low.y, high.y);
    return offset;
}

Point ScrollView::getContentOffset() const
{
    return container_->getPosition();
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    const Point target = bounceable_ ? offset : clampOffset(offset);
    if (animated) {
        scrollTo(target, kAnimatedScrollDuration);
        return;
    }
    stopOffsetAnimation();
    placeContainer(target);
}

void ScrollView::setContentOffsetInDuration(Point offset, double seconds)
{
    scrollTo(bounceable_ ? offset : clampOffset(offset), seconds);
}

void ScrollView::placeContainer(Point offset)
{
    // An unchanged offset ends here, so neither the subclass hook nor the delegate hears a
    // placement that moved nothing.
    if (offset == container_->getPosition()) return;
    container_->setPosition(offset);
    onOffsetChanged();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::scrollTo(Point offset, double seconds)
{
    stopOffsetAnimation();
    // A fresh number for this run; the arrival call below carries it, and finishAnimation ignores
    // a call whose number is out of date.
    const std::uint64_t generation = ++animationGeneration_;
    const Point from = getContentOffset();
    // The steps run on the container; they reach the view only while it lives.
    std::weak_ptr<ScrollView*> view = self_;
    auto* tween = ProgressTween::create(seconds, [view, from, offset](double t) {
        if (auto alive = view.lock()) {
            // The did-scroll callback may drop the last outside reference to the view, so the step
            // holds one until it is done.
            RefPtr<ScrollView> hold(*alive);
            // The last step uses the target itself, not the sum, so rounding cannot leave the
            // container slightly off. Halfway from -100 to -300 the sum gives -200.
            hold->placeContainer(t >= 1 ? offset : from + (offset - from) * t);
        }
    });
    auto* arrive = CallFunc::create([view, generation] {
        if (auto alive = view.lock()) (*alive)->finishAnimation(generation);
    });
    // The arrival call follows the tween, so rest is reported only after the final placement.
    Sequence* animation = Sequence::create(tween, arrive);
    animation->setTag(kOffsetActionTag);
    animating_ = true;
    container_->runAction(animation);
}

bool ScrollView::stopOffsetAnimation()
{
    if (!animating_) return false;
    animating_ = false;
    // Outdates the number held by the stopped sequence, so its arrival call is ignored even if it
    // still runs.
    ++animationGeneration_;
    container_->stopActionByTag(kOffsetActionTag);
    return true;
}

void ScrollView::finishAnimation(std::uint64_t generation)
{
    // A stopped sequence may still finish the call that follows its last step.
    if (generation != animationGeneration_ || !animating_) return;
    RefPtr<ScrollView> hold(this);
    // Cleared before the callback, so a handler that starts another scroll keeps the flag that
    // scrollTo sets.
    animating_ = false;
    onCameToRest();
}

void ScrollView::onDragEnded()
{
    // clampOffset leaves the axes the finger may not move untouched, so an offset the program set
    // there does not cause a glide.
    const Point rest = clampOffset(getContentOffset());
    if (rest != getContentOffset()) {
        scrollTo(rest, kBounceBackDuration);
    } else {
        onCameToRest();
    }
}

void ScrollView::onCameToRest()
{
    if (delegate_) delegate_->scrollViewDidEndScroll(this);
}

bool ScrollView::containsWorldPoint(Point world) const
{
    // There is no local point when the view cannot be mapped back, as at scale 0, and then the
    // answer is false.
    const std::optional<Point> local = convertToNodeSpace(world);
    return local && Rect{Point{}, viewSize_}.containsPoint(*local);
}

void ScrollView::onEnter()
{
    // Ahead of the children, as layers do: a child at the same priority (a
    // cell's button) registers later and is asked first.
    touch_.enter();
    Node::onEnter();
}

void ScrollView::onExit()
{
    touch_.exit();
    // A finger still down is forgotten without a rest callback; its later moves and its end no
    // longer match tracked_ and are ignored.
    tracked_.reset();
    restPending_ = false;
    Node::onExit();
}

bool ScrollView::ccTouchBegan(Touch* touch)
{
    if (!touch || tracked_ || !isVisibleInHierarchy() || !containsWorldPoint(touch->getLocation()))
        return false;
    tracked_ = touch;
    touchStart_ = *convertToNodeSpace(touch->getLocation()); // it has a place: it is inside
    touchMoved_ = false;
    // A finger that stops an animation holds the content; it rests when the finger lifts.
    restPending_ = stopOffsetAnimation();
    offsetAtTouch_ = getContentOffset();
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch)
{
    if (!touch || touch != tracked_.get()) return;
    RefPtr<ScrollView> hold(this);
    // Scaled to 0 under the finger: the finger has no place in the view, so nothing moves.
    const std::optional<Point> at = convertToNodeSpace(touch->getLocation());
    if (!at) return;
    // Measured in view space, so in a view drawn at scale 2 a finger that travels 20 world points
    // moves the content by 10.
    const Point moved = *at - touchStart_;
    if (!touchMoved_) {
        // The straight distance from the start counts on both axes, even one the view may not
        // scroll. Exactly 8 is still a tap; at 9 the content follows by the full 9. Once passed,
        // the tolerance is not tested again, so a finger returning to its start still drags.
        if (distance(moved, Point{}) <= kTapMoveTolerance) return;
        touchMoved_ = true;
        restPending_ = true;
    }
    // Starts from the offset at touch down, not the current one, so clamped steps do not add up: a
    // finger 50 points past the edge has to come back those 50 before the content moves.
    Point target = offsetAtTouch_;
    if (allowsX()) target.x += moved.x;
    if (allowsY()) target.y += moved.y;
    placeContainer(bounceable_ ? target : clampOffset(target));
}

void ScrollView::ccTouchEnded(Touch* touch)
{
    endTouch(touch);
}

void ScrollView::ccTouchCancelled(Touch* touch)
{
    // A cancelled touch ends like a lifted one, so a drag still snaps, glides back or rests.
    endTouch(touch);
}

void ScrollView::endTouch(Touch* touch)
{
    if (!touch || touch != tracked_.get()) return;
    RefPtr<ScrollView> hold(this);
    tracked_.reset();
    // The flag is cleared before the call, and it is false after a plain tap, which therefore
    // reports no rest. A touch that stopped an animation set it without moving.
    if (std::exchange(restPending_, false)) onDragEnded();
}

std::string ScrollView::dumpAttributes() const
{
    const Point offset = getContentOffset();
    char text[96];
    std::snprintf(text, sizeof text, "offset=(%g,%g) view=(%g,%g)", offset.x, offset.y, viewSize_.width,
                  viewSize_.height);
    return text;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToPixels) const
{
    // Leaves before the clip is pushed, so each push below keeps its matching pop.
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentToPixels);
        return;
    }
    // The clip rectangle is in the view's own space, so it needs the view's transform added;
    // Node::visit is given the parent's transform as it came.
    renderer.pushClip(parentToPixels.after(nodeToParentTransform()), Rect{Point{}, viewSize_}, false);
    Node::visit(renderer, parentToPixels);
    renderer.popClip();
}

} // namespace engine
