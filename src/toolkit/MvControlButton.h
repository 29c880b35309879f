// The button that gives up its touch when the finger drags the scroll view it sits in.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scroll/ScrollView.h"
#include "engine/widgets/ControlButton.h"

#include <string>

/// A control button for lists: when the finger moves more than 5 points
/// along the list's scroll direction after pressing it, the button cancels
/// the touch (it loses its highlight and fires nothing, now or on lifting).
///
/// - Began: the engine's button decides; when it takes the touch, the start
///   point is remembered and the drag-cancelled flag cleared.
/// - Moved (the touch the button follows): d = start - current; cancels when |d.x| > 5 with direction
///   horizontal or both, or |d.y| > 5 with vertical or both. Nothing else
///   happens on a move: the engine's drag-inside / drag-outside handling
///   does not run, so the highlight stays until the touch ends or cancels.
///   Direction none (the default) never cancels.
/// - Ended: nothing after a drag cancel; otherwise the engine's button fires
///   touch-up-inside (or -outside) as usual.
/// - Registration: the button's touch priority and its swallow-touches flag
///   (true at construction). A swallowing button keeps the touch from the
///   scroll view under it; buttons that must let the list scroll set
///   `setSwallowTouch(false)`.
class MvControlButton : public engine::ControlButton {
public:
    /// Points the finger may move along the scroll direction before the press is given up.
    static constexpr double kDragTolerance = 5;

    /// A button on a nine-slice background.
    static MvControlButton* create(engine::Scale9Sprite* background);
    /// A button with a label node on a nine-slice background.
    static MvControlButton* create(engine::Node* label, engine::Scale9Sprite* background);
    /// A button with a text title.
    static MvControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

    MvControlButton();

    virtual void setDirection(engine::ScrollViewDirection direction) { direction_ = direction; }
    engine::ScrollViewDirection getDirection() const { return direction_; }

    /// When the value changes: stores it and re-registers for touches at once.
    void setSwallowTouch(bool swallow);
    bool isSwallowTouch() const { return swallowTouches_; }

    bool isDragCancelled() const { return dragCancelled_; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

private:
    static MvControlButton* make(engine::Node* label, engine::Scale9Sprite* background);

    engine::Point touchStart_;
    bool dragCancelled_ = false;
    engine::ScrollViewDirection direction_ = engine::ScrollViewDirection::None;
    bool swallowTouches_ = true;
};
