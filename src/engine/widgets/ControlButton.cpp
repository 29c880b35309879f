// The control button: per-state look, size and the press machine.
#include "engine/widgets/ControlButton.h"

#include "engine/render/DumpText.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Draws a button from per-state titles, colours, labels and backgrounds, and turns touches into
// highlight changes and control events. The setters store a value in the state's slot and call
// needsLayout, which picks what is visible, computes the size and centres the children. Touch
// methods go through setHighlighted, which triggers the same layout and the zoom. Layout does
// nothing until initWithLabelAndBackgroundSprite has run, so a button has to be initialised before
// use.
constexpr int kBackgroundZ = 0;
constexpr int kTitleZ = 1;

const char* stateName(ControlState state)
{
    switch (state) {
    case ControlState::Normal:
        return "normal";
    case ControlState::Highlighted:
        return "highlighted";
    case ControlState::Disabled:
        return "disabled";
    case ControlState::Selected:
        return "selected";
    }
    // Reached only for a value outside the enumerators. Having no default case lets compilers warn
    // when a new state is not handled.
    return "normal";
}

} // namespace

ControlButton::ControlButton() = default;

ControlButton* ControlButton::create()
{
    return create(nullptr, nullptr);
}

ControlButton* ControlButton::create(Node* titleLabel, Scale9Sprite* background)
{
    return initAutoreleased<ControlButton>([&](ControlButton& button) {
        return button.initWithLabelAndBackgroundSprite(titleLabel, background);
    });
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, double fontSize)
{
    return create(Label::create(title, fontName, fontSize), nullptr);
}

ControlButton* ControlButton::create(Scale9Sprite* background)
{
    return create(nullptr, background);
}

bool ControlButton::initWithLabelAndBackgroundSprite(Node* titleLabel, Scale9Sprite* background)
{
    Node* label = titleLabel ? titleLabel : Label::create("", kDefaultFontName, kDefaultFontSize);
    // Checked before anything is stored or added, so a refused call leaves the button unchanged.
    if (!label || label->getParent() || (background && background->getParent())) return false;
    // The label's text is copied first because layout writes the stored title back into the label;
    // without the copy the text would be replaced by an empty string.
    if (const auto* text = dynamic_cast<const Label*>(label))
        titles_[slot(ControlState::Normal)] = text->getString();
    setTitleLabelForState(label, ControlState::Normal);
    if (background) setBackgroundSpriteForState(background, ControlState::Normal);
    // Holds layout back until the normal label and background are both in place, so the setters
    // above cause no half-built passes.
    ready_ = true;
    needsLayout();
    return true;
}

void ControlButton::setTitleForState(const std::string& title, ControlState state)
{
    titles_[slot(state)] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(ControlState state) const
{
    // An empty string that was set counts as the state's own title; only an unset slot falls back
    // to normal.
    if (const auto& own = titles_[slot(state)]) return *own;
    return titles_[slot(ControlState::Normal)].value_or(std::string());
}

void ControlButton::setTitleColorForState(Color3B color, ControlState state)
{
    titleColors_[slot(state)] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const
{
    if (const auto& own = titleColors_[slot(state)]) return *own;
    return titleColors_[slot(ControlState::Normal)].value_or(colors::white);
}

// One node may serve several states, so both arrays are searched before a node is detached.
bool ControlButton::usesChild(const Node* node) const
{
    return std::any_of(titleLabels_.begin(), titleLabels_.end(),
                       [&](const RefPtr<Node>& n) { return n == node; }) ||
           std::any_of(backgrounds_.begin(), backgrounds_.end(),
                       [&](const RefPtr<Scale9Sprite>& n) { return n.get() == node; });
}

void ControlButton::releaseChild(Node* old)
{
    if (old && !usesChild(old) && old->getParent() == this) removeChild(old, true);
}

// The title text stays in titles_, apart from the label. A Label given here therefore shows the
// stored title once it is laid out, not the text it was created with.
void ControlButton::setTitleLabelForState(Node* label, ControlState state)
{
    RefPtr<Node>& own = titleLabels_[slot(state)];
    if (label == own.get()) return;
    if (!label && state == ControlState::Normal) return;
    if (label && label->getParent() && label->getParent() != this) return;
    // The old node is held here while the slot takes the new one. releaseChild must run after
    // that, since usesChild would otherwise still find the old node in this slot and leave it
    // attached.
    RefPtr<Node> old = std::move(own);
    own = label;
    releaseChild(old.get());
    // A node already shared with another state is a child of this button and must not be added
    // twice.
    if (label && !label->getParent()) addChild(label, kTitleZ);
    needsLayout();
}

Node* ControlButton::getTitleLabelForState(ControlState state) const
{
    if (const RefPtr<Node>& own = titleLabels_[slot(state)]) return own.get();
    return titleLabels_[slot(ControlState::Normal)].get();
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* background, ControlState state)
{
    RefPtr<Scale9Sprite>& own = backgrounds_[slot(state)];
    if (background == own.get()) return;
    if (background && background->getParent() && background->getParent() != this) return;
    RefPtr<Scale9Sprite> old = std::move(own);
    own = background;
    releaseChild(old.get());
    if (background && !background->getParent()) addChild(background, kBackgroundZ);
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const
{
    if (const RefPtr<Scale9Sprite>& own = backgrounds_[slot(state)]) return own.get();
    // Null when neither the state nor normal has a background; layout allows for that.
    return backgrounds_[slot(ControlState::Normal)].get();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state)
{
    // When no sprite can be made the present background stays, whereas passing null on would
    // remove it.
    if (Scale9Sprite* background = Scale9Sprite::createWithSpriteFrame(frame)) {
        setBackgroundSpriteForState(background, state);
    }
}

void ControlButton::setPreferredSize(Size size)
{
    preferredSize_ = Size{std::max(size.width, 0.0), std::max(size.height, 0.0)};
    needsLayout();
}

void ControlButton::setMargins(double horizontal, double vertical)
{
    marginH_ = std::max(horizontal, 0.0);
    marginV_ = std::max(vertical, 0.0);
    needsLayout();
}

void ControlButton::setZoomOnTouchDown(bool zoomOnTouchDown)
{
    zoomOnTouchDown_ = zoomOnTouchDown;
    // Switching the zoom off during a press restores the scale at once. Switching it on takes
    // effect at the next setHighlighted(true).
    if (!zoomOnTouchDown) zoom(false);
}

void ControlButton::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    // Removing the highlight always tries to unzoom, whatever the option says, so a button cannot
    // stay enlarged.
    if (zoomOnTouchDown_ || !highlighted) zoom(highlighted);
}

// The saved scale doubles as the zoomed flag. Each move inside the button highlights it again, and
// without the flag the scale would grow from 1.1 to 1.21 and on. A scale set from outside while
// zoomed is overwritten when the saved one returns.
void ControlButton::zoom(bool in)
{
    if (in && !unzoomedScale_) {
        unzoomedScale_ = Point{getScaleX(), getScaleY()};
        setScaleX(unzoomedScale_->x * kZoomScale);
        setScaleY(unzoomedScale_->y * kZoomScale);
    } else if (!in && unzoomedScale_) {
        setScaleX(unzoomedScale_->x);
        setScaleY(unzoomedScale_->y);
        unzoomedScale_.reset();
    }
}

void ControlButton::needsLayout()
{
    if (!ready_) return;
    const ControlState state = getState();

    Node* label = getTitleLabelForState(state);
    for (const RefPtr<Node>& each : titleLabels_) {
        // Compares nodes, not slots, so a label shared by several states stays visible in each of
        // them.
        if (each) each->setVisible(each.get() == label);
    }
    if (auto* text = dynamic_cast<Label*>(label)) text->setString(getTitleForState(state));
    if (label) label->setColor(getTitleColorForState(state));

    Scale9Sprite* background = getBackgroundSpriteForState(state);
    for (const RefPtr<Scale9Sprite>& each : backgrounds_) {
        if (each) each->setVisible(each.get() == background);
    }

    Size size = preferredSize_;
    // One side at 0 is enough to ignore the preferred size. With default margins a 40 by 12 title
    // gives 88 by 36; a normal background of 100 by 30 then raises the width, for 100 by 36.
    if (size.width <= 0 || size.height <= 0) {
        // A mirrored label has a negative scale; the absolute value keeps its size positive.
        const Size title = label ? Size{label->getContentSize().width * std::abs(label->getScaleX()),
                                        label->getContentSize().height * std::abs(label->getScaleY())}
                                 : Size{};
        size = Size{title.width + 2 * marginH_, title.height + 2 * marginV_};
        // The normal background sets the minimum in every state, even while another one is
        // showing.
        if (const Scale9Sprite* normal = backgrounds_[slot(ControlState::Normal)].get()) {
            size = Size{std::max(size.width, normal->getOriginalSize().width),
                        std::max(size.height, normal->getOriginalSize().height)};
        }
    }
    setContentSize(size);

    const Point centre{size.width / 2, size.height / 2};
    // Hidden backgrounds and labels are placed too, so all of them follow the current size.
    for (const RefPtr<Scale9Sprite>& each : backgrounds_) {
        if (!each) continue;
        each->setPreferredSize(size);
        each->setAnchorPoint(Point{0.5, 0.5});
        each->setPosition(centre);
    }
    for (const RefPtr<Node>& each : titleLabels_) {
        if (!each) continue;
        each->setAnchorPoint(Point{0.5, 0.5});
        each->setPosition(centre);
    }
}

bool ControlButton::ccTouchBegan(Touch* touch)
{
    // A second finger is refused while one is tracked, and returning false leaves that touch
    // unclaimed.
    if (!touch || isTrackingTouch() || !isEnabled() || !isVisibleInHierarchy() || !isTouchInside(touch)) {
        return false;
    }
    // Tracking starts before the callbacks run, so one that disables the button cancels this touch
    // properly. The touch is still claimed.
    startTracking(*touch);
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void ControlButton::ccTouchMoved(Touch* touch)
{
    if (!isTracking(touch)) return;
    // Read before setHighlighted, because the zoom changes the area being tested, and kept so that
    // highlight and event agree.
    const bool inside = isTouchInside(touch);
    setHighlighted(inside);
    sendActionsForControlEvents(inside ? ControlEvent::DragInside : ControlEvent::DragOutside);
}

void ControlButton::ccTouchEnded(Touch* touch)
{
    if (!isTracking(touch)) return;
    // Tracking ends before the callbacks, so they find the button idle and disabling it there has
    // no touch left to cancel.
    stopTracking();
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside
                                                     : ControlEvent::TouchUpOutside);
}

void ControlButton::ccTouchCancelled(Touch* touch)
{
    if (!isTracking(touch)) return;
    stopTracking();
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

std::string ControlButton::dumpAttributes() const
{
    std::string out = "title=" + dumpQuoted(getCurrentTitle());
    if (getState() != ControlState::Normal) out += std::string(" state=") + stateName(getState());
    return out;
}

} // namespace engine
