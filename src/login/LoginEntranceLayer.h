// The curtain over the login screen on its first showing in a run.
#pragma once

#include "engine/node/Layer.h"

/// A light grey sheet with the entrance logo that covers the login screen,
/// then slides up and away, posts "NotifyLoginEntranceDone" and removes
/// itself. It takes every touch while it is there; the back key passes it by
/// (it claims nothing).
class LoginEntranceLayer : public engine::LayerColor {
public:
    static constexpr engine::Color4B kColor{241, 241, 241, 255};
    /// The sheet reaches this far below the visible area, so its bottom edge never shows while it rises.
    static constexpr double kExtraHeight = 100;
    static constexpr double kRiseSeconds = 0.7;
    static constexpr double kRiseEaseRate = 2;
    /// The bottom picture's top edge sits this far above the sheet's bottom.
    static constexpr double kBottomPictureLift = 5;
    static constexpr int kTouchPriority = engine::touch_priority::kModalDialog;

    static LoginEntranceLayer* create();
    bool init() override;

    bool ccTouchBegan(engine::Touch* /*touch*/) override { return true; }

private:
    void riseDone();
};
