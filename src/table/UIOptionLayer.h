// The option menu under the table's back button: close, stand up, change table, back to the lobby.
#pragma once

#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <vector>

namespace engine {
class Menu;
class MenuItemSprite;
class Scale9Sprite;
} // namespace engine

/// A drop-down menu that grows out of the back button and shrinks back into
/// it. The layer stands on the back button's point, its children offset by
/// minus that point, so scaling it pivots on the button while the menu keeps
/// its screen layout. It takes the touches ahead of the table's menus while
/// it is open.
class UIOptionLayer : public engine::LayerColor {
public:
    /// Asked before the ordinary menus (-128), so an open menu sees a tap first.
    static constexpr int kTouchPriority = -132;
    /// Lobby dialogs that ask whether to wait for the hand to end.
    static constexpr int kStandUpDialog = 18;
    static constexpr int kChangeTableDialog = 19;
    static constexpr int kBackToLobbyDialog = 16;

    /// A new autoreleased menu, hidden, or null when initialisation fails.
    static UIOptionLayer* create();
    UIOptionLayer() = default;
    ~UIOptionLayer() override = default;
    UIOptionLayer(const UIOptionLayer&) = delete;
    UIOptionLayer& operator=(const UIOptionLayer&) = delete;

    bool init() override;

    /// Takes the items again and grows out of the back button after it has shrunk.
    void openMainOption();
    /// Shrinks into the back button and tells the action bar to bring it back;
    /// nothing while the menu is closed.
    void closeMainOption();
    bool isOpen() const { return open_; }
    /// "站起觀戰": stand up now when nothing is at stake, otherwise ask.
    void menuStandDown();
    /// "更換牌桌": change table now when nothing is at stake, otherwise ask.
    void menuReplaceDown();
    /// "返回大廳" (also the device's back key): leave now when nothing is at stake, otherwise ask.
    void menuBackDown();

    bool getIsCanReplace() const { return canReplace_; }
    void setIsCanReplace(bool can) { canReplace_ = can; }
    bool getIsCanStand() const { return canStand_; }
    void setIsCanStand(bool can) { canStand_ = can; }

    engine::Menu* getMenu() const { return menu_; }
    engine::MenuItemSprite* getCloseItem() const { return closeItem_; }
    engine::MenuItemSprite* getStandItem() const { return standItem_; }
    engine::MenuItemSprite* getReplaceItem() const { return replaceItem_; }
    engine::MenuItemSprite* getBackItem() const { return backItem_; }
    /// The menu's panel, whose box decides which touches the menu takes.
    engine::Scale9Sprite* getPanel() const { return panel_; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

private:
    /// Posts `now` with no object when nothing of the user's is at stake,
    /// otherwise the lobby dialog `dialog`, whose buttons post `now` later.
    void actNowOrAsk(const char* now, int dialog);
    bool insidePanel(engine::Point world) const;

    bool canReplace_ = false;
    bool canStand_ = false;
    bool tracking_ = false;
    /// Opened and not closed since: the back button is away.
    bool open_ = false;
    // Children of this layer (the menu holds the items).
    engine::Scale9Sprite* panel_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItemSprite* closeItem_ = nullptr;
    engine::MenuItemSprite* standItem_ = nullptr;
    engine::MenuItemSprite* replaceItem_ = nullptr;
    engine::MenuItemSprite* backItem_ = nullptr;
    std::vector<engine::ObserverRegistration> observers_;
};
