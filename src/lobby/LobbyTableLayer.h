// The lobby's two table buttons: the room list and quick play.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"

namespace engine {
class MenuItemSprite;
}

/// Two menu buttons, "btn_table_01.png" (the room list) on the left third and
/// "btn_table_02.png" (play) on the right; each shows a slightly larger copy
/// of its picture while pressed. A tap posts "NotifyTableSelect" with the
/// choice and the button's position; the lobby's main layer acts on it.
class LobbyTableLayer : public engine::Layer {
public:
    /// The pressed picture is this much larger.
    static constexpr double kPressedScale = 1.05;
    /// The two buttons' widths together, which the thirds of the screen leave room for.
    static constexpr double kButtonsWidth = 212;
    /// The buttons sit this high (plus half the extra height).
    static constexpr double kButtonsY = 140;

    static LobbyTableLayer* create();
    bool init() override;

    engine::MenuItemSprite* getRoomListButton() const { return roomList_.get(); }
    engine::MenuItemSprite* getPlayButton() const { return play_.get(); }

private:
    engine::RefPtr<engine::MenuItemSprite> roomList_;
    engine::RefPtr<engine::MenuItemSprite> play_;
};
