// The scroll view: a window of a fixed size onto a larger container that a finger or the program moves.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/InputRegistration.h"
#include "engine/input/Touch.h"
#include "engine/node/Node.h"

#include <cstdint>
#include <memory>

namespace engine {

class ScrollView;

/// The axes along which a finger may move the container.
enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

/// Hears a scroll view move. Not retained; a delegate that goes away first
/// clears itself with `setDelegate(nullptr)`.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// After every change of the content offset (each placement by the
    /// program, each drag step that moves the container, each step of an
    /// animated offset).
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    /// When the view has come to rest after a drag (when the finger lifts, or
    /// when the bounce back or the page snap that follows it ends) or after an
    /// animated offset.
    virtual void scrollViewDidEndScroll(ScrollView* /*view*/) {}
};

/// A view of `viewSize` onto its container, a child node placed at the
/// content offset (the container's position; its anchor is its lower-left
/// corner). The view places its own lower-left corner at its position, as
/// layers do; its node content size is the view size, so its bounding box is
/// the visible rectangle.
///
/// Offsets. The range along each axis is [getMinContainerOffset(),
/// getMaxContainerOffset()]: the content's far edge may come up to the view's
/// edge, and content smaller than the view rests at the view's top-left
/// corner. Along the axes the direction lets the finger move, offsets set by
/// the program and by drags are clamped into that range unless the view is
/// bounceable; the other axis keeps whatever the program sets (centring short
/// content, say). Bounceable views let a drag go past the range and glide
/// back over kBounceBackDuration when the finger lifts.
///
/// Touches. The view is a targeted touch delegate. While it runs and touch is
/// enabled (the default) it is registered with the touch dispatcher at its
/// priority (0 by default) without swallowing, so the layers below still see
/// the touch; a panel may also forward touches to the public touch methods by
/// hand, registered or not. It claims a touch that begins inside the view
/// rectangle (world location through convertToNodeSpace) while the view and
/// every ancestor are visible, and follows one touch at a time (a second
/// finger is declined). The container follows the finger along the allowed
/// axes once the finger has moved more than kTapMoveTolerance points from
/// where it began (the offset then tracks the finger from its starting
/// point); less than that is a tap. A touch stops a running offset animation.
/// There is no inertia: a drag comes to rest where the finger lifts.
class ScrollView : public Node, public TouchDelegate {
public:
    /// How long `setContentOffset(offset, true)` takes.
    static constexpr double kAnimatedScrollDuration = 0.15;
    /// How long a bounceable view takes to glide back into its range.
    static constexpr double kBounceBackDuration = 0.15;
    /// How far (points, view space) a finger may move and still be tapping.
    static constexpr double kTapMoveTolerance = 8;
    /// The tag of the offset animation on the container.
    static constexpr int kOffsetActionTag = 0x5C011;

    /// A view with a new empty container when `container` is null.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    ScrollView();
    ~ScrollView() override;
    bool initWithViewSize(Size viewSize, Node* container = nullptr);

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }

    /// Replaces the container (null makes an empty one); the offset is the new
    /// container's position.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    /// The container's content size (what the view scrolls over). The offset
    /// is not moved; the next placement or drag clamps it.
    void setContentSize(Size size) override;
    /// The container's content size. (Through a `Node*` the node's own content
    /// size, the view size, is read.)
    Size getContentSize() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    /// Recorded for a renderer (the view clips its content to its rectangle).
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    /// Places the container at `offset` (clamped, see above). Animated, it
    /// moves there over kAnimatedScrollDuration and then comes to rest. A
    /// placement stops a running offset animation without a rest callback.
    void setContentOffset(Point offset, bool animated = false);
    /// Moves the container to `offset` (clamped) over `seconds` of the frame
    /// clock, with a did-scroll call on every step and one did-end-scroll when
    /// it arrives. Zero seconds arrive on the next update.
    void setContentOffsetInDuration(Point offset, double seconds);
    Point getContentOffset() const;
    Point getMinContainerOffset() const;
    Point getMaxContainerOffset() const;

    /// True while an offset animation (animated offset, bounce back, page
    /// snap) runs.
    bool isAnimating() const { return animating_; }
    /// True while a finger is down on the view.
    bool isTouching() const { return tracked_ != nullptr; }
    /// True once the current (or last) touch moved past kTapMoveTolerance.
    bool isTouchMoved() const { return touchMoved_; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    /// Registration with the touch dispatcher while running (on by default).
    void setTouchEnabled(bool enabled) { touch_.setEnabled(enabled); }
    bool isTouchEnabled() const { return touch_.isEnabled(); }
    void setTouchPriority(int priority) { touch_.setPriority(priority); }
    int getTouchPriority() const { return touch_.getPriority(); }
    /// Off by default: a claimed touch still reaches the delegates after the view.
    void setSwallowsTouches(bool swallows) { touch_.setSwallowsTouches(swallows); }
    bool isSwallowsTouches() const { return touch_.isSwallowsTouches(); }

    /// True when the world point lies inside the view rectangle.
    bool containsWorldPoint(Point world) const;

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    /// `offset=(x,y)` and `view=(w,h)`.
    std::string dumpAttributes() const override;

    /// Draws the content cut to the view's rectangle while clipping to bounds.
    void visit(Renderer& renderer, const AffineTransform& parentToPixels) const override;

protected:
    /// Called after every change of the offset, before the delegate hears it
    /// (table views lay out their cells here).
    virtual void onOffsetChanged() {}
    /// The finger lifted after a drag (or after it stopped an animation):
    /// glides back into range, or comes to rest where it is.
    virtual void onDragEnded();
    /// The view came to rest: tells the delegate.
    virtual void onCameToRest();

    /// Moves the container to `offset` (not clamped here) over `seconds`,
    /// calling onCameToRest when it arrives.
    void scrollTo(Point offset, double seconds);
    /// Stops a running offset animation; true when one was running.
    bool stopOffsetAnimation();
    /// Places the container (not clamped here); did-scroll when it moved.
    void placeContainer(Point offset);
    /// The offset clamped into range along the allowed axes.
    Point clampOffset(Point offset) const;
    /// True when `touch` is the one the view follows.
    bool isTracking(const Touch* touch) const { return touch && touch == tracked_.get(); }
    /// The offset when the current (or last) touch began.
    Point getOffsetAtTouchStart() const { return offsetAtTouch_; }
    /// The container's content size times its scale.
    Size scaledContentSize() const;

private:
    void finishAnimation(std::uint64_t generation);
    void endTouch(Touch* touch);
    bool allowsX() const
    {
        return direction_ == ScrollViewDirection::Horizontal || direction_ == ScrollViewDirection::Both;
    }
    bool allowsY() const
    {
        return direction_ == ScrollViewDirection::Vertical || direction_ == ScrollViewDirection::Both;
    }

    Size viewSize_;
    RefPtr<Node> container_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = false;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    TouchRegistration touch_{this, touch_priority::kDefault, false};

    RefPtr<Touch> tracked_;
    Point touchStart_;
    Point offsetAtTouch_;
    bool touchMoved_ = false;
    /// A drag or a stopped animation waits for the finger to lift to come to rest.
    bool restPending_ = false;

    bool animating_ = false;
    /// Identifies the running animation, so a stopped one never reports its end.
    std::uint64_t animationGeneration_ = 0;
    /// Lets the animation's steps, which the container runs, see whether the view still lives.
    std::shared_ptr<ScrollView*> self_ = std::make_shared<ScrollView*>(this);
};

} // namespace engine
