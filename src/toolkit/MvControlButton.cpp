// The drag-aware button: the three replaced touch phases.
#include "toolkit/MvControlButton.h"

#include "engine/render/Label.h"

#include <cmath>

using engine::ScrollViewDirection;

// Lets a press on an engine button lapse once the finger has dragged too far along a chosen
// direction. The began phase records a start point and clears the cancel flag, the moved phase
// measures from that point and may set the flag, and the ended phase obeys it. The constructor
// passes the initial swallow flag to the engine, so the member and the registration agree from the
// start.
MvControlButton::MvControlButton()
{
    setSwallowsTouches(swallowTouches_);
}

MvControlButton* MvControlButton::make(engine::Node* label, engine::Scale9Sprite* background)
{
    auto* button = new MvControlButton();
    if (!button->initWithLabelAndBackgroundSprite(label, background)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

MvControlButton* MvControlButton::create(engine::Scale9Sprite* background)
{
    return make(nullptr, background);
}

MvControlButton* MvControlButton::create(engine::Node* label, engine::Scale9Sprite* background)
{
    return make(label, background);
}

MvControlButton* MvControlButton::create(const std::string& title, const std::string& fontName,
                                         float fontSize)
{
    return make(engine::Label::create(title, fontName, fontSize), nullptr);
}

void MvControlButton::setSwallowTouch(bool swallow)
{
    if (swallow == swallowTouches_) return;
    swallowTouches_ = swallow;
    setSwallowsTouches(swallow);
}

bool MvControlButton::ccTouchBegan(engine::Touch* touch)
{
    // A refused touch leaves the start point and the flag as they were.
    if (!ControlButton::ccTouchBegan(touch)) return false;
    touchStart_ = touch->getLocation();
    dragCancelled_ = false;
    return true;
}

void MvControlButton::ccTouchMoved(engine::Touch* touch)
{
    // Only the touch the button follows (a panel may forward others by hand).
    if (dragCancelled_ || !isTracking(touch)) return;
    const engine::Point d = touchStart_ - touch->getLocation();
    const bool alongX =
        direction_ == ScrollViewDirection::Horizontal || direction_ == ScrollViewDirection::Both;
    const bool alongY =
        direction_ == ScrollViewDirection::Vertical || direction_ == ScrollViewDirection::Both;
    // Measured from the start point, not the last move, so slow drags add up. With Vertical, a
    // move from y 200 to 206 gives d.y = -6 and cancels; exactly 5 does not.
    if ((alongX && std::abs(d.x) > kDragTolerance) || (alongY && std::abs(d.y) > kDragTolerance)) {
        dragCancelled_ = true;
        cancelTrackingTouch();
    }
}

void MvControlButton::ccTouchEnded(engine::Touch* touch)
{
    if (dragCancelled_) return;
    ControlButton::ccTouchEnded(touch);
}
