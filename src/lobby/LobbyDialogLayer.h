// The modal message dialog the lobby, the room list, the shop and the table share.
#pragma once

#include "core/ModalDialogLayer.h"
#include "data/LobbyDialogParam.h"
#include "lobby/LobbyDialogKinds.h"

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
} // namespace engine

/// A dialog of one kind (0 to 25) showing one text. The kind fixes the title,
/// the message the text is written into, one or two buttons and what they and
/// the close button do (`LobbyDialogKinds.h`); the actions are notifications
/// and navigation codes, so the dialog works the same in the lobby and at the
/// table, except for the kinds that only close in the lobby.
///
/// The layer dims the whole visible area and keeps every touch its buttons
/// leave; the body scales in. It claims the running scene's back key while it
/// is up; the back key acts like the close button. Closing (any button, the
/// close button, the back key) does the action, then scales the body to 0 in
/// 0.25 s, easing back in, while the background fades, and the layer removes
/// itself; nothing reacts while it closes.
class LobbyDialogLayer : public ModalDialogLayer {
public:
    /// The dialog's children, by tag.
    enum class Child : int {
        Body = 1,
        Frame,
        Light,
        Pattern,
        Avatar,
        Title,
        Message,
        Buttons,
        CloseMenu,
    };

    static constexpr engine::Color4B kDim{0, 0, 0, 150};
    static constexpr engine::Size kBodySize{300, 190};
    static constexpr engine::Size kButtonSize{100, 30};
    /// The layer takes every touch its buttons leave...
    static constexpr int kTouchPriority = engine::touch_priority::kModalDialog;
    /// ...and its buttons are asked just before it.
    static constexpr int kButtonTouchPriority = kTouchPriority - 1;

    /// A new autoreleased dialog of `type` showing `text` (null: the empty
    /// text); null when it cannot be built.
    static LobbyDialogLayer* create(LobbyDialogType type, const char* text);
    bool initWithType(LobbyDialogType type, const char* text);

    LobbyDialogType getDialogType() const { return type_; }
    const std::string& getDialogString() const { return text_; }
    /// The title as shown (empty for the kinds without one).
    const std::string& getTitle() const { return title_; }
    /// The message as shown, the text written in.
    const std::string& getMessage() const { return message_; }
    /// Null for a kind without that button.
    engine::MenuItemSprite* getRightButton() const { return rightButton_; }
    engine::MenuItemSprite* getLeftButton() const { return leftButton_; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }

    /// The right-hand (or only) button, the left-hand one, the close button.
    void rightButtonClicked();
    void leftButtonClicked();
    void closeButtonClicked();

    void keyBackClicked() override { closeButtonClicked(); }

private:
    void layOutBody(const LobbyDialogKind& kind);
    engine::MenuItemSprite* makeButton(const LobbyDialogButton& button, void (LobbyDialogLayer::*click)());
    /// Does `action` (what it means here) and starts closing; ignored while closing.
    void finish(LobbyDialogAction action);

    LobbyDialogType type_ = 0;
    std::string text_;
    std::string title_;
    std::string message_;
    const LobbyDialogKind* kind_ = nullptr;
    engine::MenuItemSprite* rightButton_ = nullptr;
    engine::MenuItemSprite* leftButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
};
