// One "Sit" button over an empty seat.
#pragma once

#include "engine/node/Layer.h"

namespace engine {
class Menu;
class MenuItemSprite;
} // namespace engine

/// The button that asks for its seat. While shown it bobs up and down.
class SitBtnLayer : public engine::LayerColor {
public:
    static constexpr const char* kButtonFrame = "btn_sit.png";
    /// The label's key in the "gameString" table.
    static constexpr const char* kLabelKey = "Sit";
    static constexpr const char* kLabelTable = "gameString";
    /// The bob: up 4 points in 0.25 s, back in 0.25 s, forever.
    static constexpr double kBobHeight = 4;
    static constexpr double kBobStepSeconds = 0.25;

    static SitBtnLayer* create();
    bool init() override;

    int getSitPos() const { return seat_; }
    void setSitPos(int seat) { seat_ = seat; }
    /// Builds the button for `seat` (replacing an earlier one) and stands for that seat.
    void setSitBtnByPos(int seat);
    /// Stops the bob; with true starts it again. The layer's visibility follows `show`.
    void showSitBtnWithAni(bool show);
    /// The button's handler: the sit request for this seat.
    void menuSitTouched();

    engine::MenuItemSprite* getSitButton() const { return button_; }
    engine::Menu* getSitMenu() const { return menu_; }
    engine::Point getBobBase() const { return bobBase_; }

private:
    int seat_ = 0;
    engine::Point bobBase_;
    // Children of this layer (the menu holds the button).
    engine::Menu* menu_ = nullptr;
    engine::MenuItemSprite* button_ = nullptr;
};
