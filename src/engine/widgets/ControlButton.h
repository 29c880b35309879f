// The control button: a nine-slice background and a title, per state, that fires on touch-up-inside.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/widgets/Control.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

class SpriteFrame;

/// A push button.
///
/// Per state (normal, highlighted, disabled, selected) it keeps a title, a
/// title colour, a title label node and a nine-slice background; a state
/// without its own value uses the normal state's (the title colour defaults
/// to white). Only the current state's label and background show; a title
/// label that is a `Label` shows the current state's title, in its colour.
/// The labels and backgrounds are children, centred on the button.
///
/// Size: the preferred size when one is set (both sides above 0); otherwise
/// the current title's size plus the margins on each side, at least the
/// normal background's original size. Every background is stretched to it.
///
/// Touch (one at a time, see `Control`): began on the button, while it is
/// enabled and it and all its ancestors are visible, claims the touch,
/// highlights the button and sends touch-down; moved highlights it while the
/// finger is on it and sends drag-inside or drag-outside; ended unhighlights
/// it and sends touch-up-inside or touch-up-outside; a dispatcher cancel
/// unhighlights it and sends touch-cancel. With zoom on touch down (the
/// default), a highlighted button is drawn 1.1 times its scale at once and
/// gets its scale back when the highlight goes.
class ControlButton : public Control {
public:
    static constexpr double kZoomScale = 1.1;
    static constexpr double kDefaultMarginH = 24;
    static constexpr double kDefaultMarginV = 12;
    /// The title label of a button made without one.
    static constexpr const char* kDefaultFontName = "Sans";
    static constexpr double kDefaultFontSize = 12;

    /// An empty title in the default font, no background.
    static ControlButton* create();
    /// The label (any node; a `Label` gives the normal title) and the normal
    /// background (may be null). A null label means an empty default one.
    /// Null when the label or the background already has a parent.
    static ControlButton* create(Node* titleLabel, Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName, double fontSize);
    static ControlButton* create(Scale9Sprite* background);

    ControlButton();
    bool initWithLabelAndBackgroundSprite(Node* titleLabel, Scale9Sprite* background);

    void setTitleForState(const std::string& title, ControlState state);
    /// The state's title, or the normal one's.
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(Color3B color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    /// Null removes the state's own label (the normal one's then shows;
    /// the normal label cannot be removed). A node with another parent is ignored.
    void setTitleLabelForState(Node* label, ControlState state);
    Node* getTitleLabelForState(ControlState state) const;
    /// Null removes the state's own background (the normal background can be
    /// removed). A node with another parent is ignored.
    void setBackgroundSpriteForState(Scale9Sprite* background, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    /// A nine-slice of the frame (default insets) as the state's background.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state);

    /// What shows now.
    std::string getCurrentTitle() const { return getTitleForState(getState()); }
    Color3B getCurrentTitleColor() const { return getTitleColorForState(getState()); }
    Node* getTitleLabel() const { return getTitleLabelForState(getState()); }
    Scale9Sprite* getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }

    /// A zero size (or side) goes back to following the title.
    void setPreferredSize(Size size);
    Size getPreferredSize() const { return preferredSize_; }
    void setMargins(double horizontal, double vertical);
    double getHorizontalMargin() const { return marginH_; }
    double getVerticalMargin() const { return marginV_; }

    void setZoomOnTouchDown(bool zoom);
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

    void setHighlighted(bool highlighted) override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    /// `title="..."` and `state=...` when it is not normal.
    std::string dumpAttributes() const override;

protected:
    void needsLayout() override;

private:
    static constexpr std::size_t kStates = 4;
    static constexpr std::size_t slot(ControlState state) { return static_cast<std::size_t>(state); }
    /// Detaches `old` unless another state still uses it.
    void releaseChild(Node* old);
    bool usesChild(const Node* node) const;
    void zoom(bool in);

    std::array<std::optional<std::string>, kStates> titles_;
    std::array<std::optional<Color3B>, kStates> titleColors_;
    std::array<RefPtr<Node>, kStates> titleLabels_;
    std::array<RefPtr<Scale9Sprite>, kStates> backgrounds_;
    Size preferredSize_;
    double marginH_ = kDefaultMarginH;
    double marginV_ = kDefaultMarginV;
    bool zoomOnTouchDown_ = true;
    /// The scale from before the zoom, while zoomed.
    std::optional<Point> unzoomedScale_;
    bool ready_ = false;
};

} // namespace engine
