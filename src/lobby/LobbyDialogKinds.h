// What each kind of lobby dialog shows and what its buttons do, as one table.
#pragma once

#include "data/LobbyDialogParam.h"

#include <string>
#include <vector>

class ProfileParam;

/// A text looked up in a string table; a null key is no text.
struct LobbyDialogWords {
    const char* key = nullptr;
    const char* table = nullptr;

    bool isEmpty() const { return key == nullptr; }
};

/// What a button (or the close button, or the back key) does before the
/// dialog closes. Every action closes the dialog.
enum class LobbyDialogAction {
    /// Only closes.
    Close,
    /// "GoQuickPlay".
    QuickPlay,
    /// "GoQuickPlay_quick".
    QuickPlayQuick,
    /// "GoQuickPlay" with half the suggested blind as a number string.
    QuickPlayHalfBlind,
    /// "GoQuickPlay_quick" with the suggested blind as a number string.
    QuickPlayQuickBlind,
    /// The purchase screen (navigation code 3).
    Purchase,
    /// The loading view, then the whole point balance converted to chips.
    ConvertAllPoints,
    /// "NotifyBackToLogin".
    BackToLogin,
    /// "NotifyGameBackToLobby" at once.
    BackToLobby,
    /// "NotifyGameBackToLobby" with true: after this hand.
    BackToLobbyAfterHand,
    /// "NotifyGameStandUp" at once.
    StandUp,
    /// "NotifyGameStandUp" with true: after this hand.
    StandUpAfterHand,
    /// "NotifyGameChangeRoom" at once.
    ChangeRoom,
    /// "NotifyGameChangeRoom" with true: after this hand.
    ChangeRoomAfterHand,
    /// The lobby opens the purchase screen on arrival, then "NotifyGameBackToLobby".
    TopUpInLobby,
};

/// One piece of a dialog's message, in reading order.
struct LobbyDialogPiece {
    enum class Kind {
        /// `words`, localised.
        Words,
        /// The dialog string the dialog was opened with.
        Text,
        /// A line break.
        NewLine,
        /// The profile's point balance.
        Points,
        /// What the whole point balance buys, as money.
        PointsInMoney,
        /// The profile's coupon offer and its time left, when a coupon is held.
        Coupon,
    };
    Kind kind = Kind::Words;
    LobbyDialogWords words;
};

/// A button: its caption and its action. A button without a caption is absent.
struct LobbyDialogButton {
    LobbyDialogWords caption;
    LobbyDialogAction action = LobbyDialogAction::Close;

    bool isPresent() const { return !caption.isEmpty(); }
};

/// The layout of a kind.
enum class LobbyDialogLook {
    /// Title, message and buttons.
    Standard,
    /// The dialog string alone, as a large label in the body.
    TextOnly,
};

/// Everything one kind fixes.
struct LobbyDialogKind {
    LobbyDialogLook look = LobbyDialogLook::Standard;
    LobbyDialogWords title;
    std::vector<LobbyDialogPiece> message;
    LobbyDialogButton right;
    LobbyDialogButton left;
    /// The close button and the back key.
    LobbyDialogAction close = LobbyDialogAction::Close;
    /// Raised at the table, and in the lobby when a join is refused: there
    /// nothing observes the table's notifications, so in the lobby every
    /// button of the kind only closes the dialog.
    bool onlyClosesInLobby = false;
};

/// How many kinds there are (0 to 25).
inline constexpr LobbyDialogType kLobbyDialogKindCount = 26;
/// The chips one point converts to.
inline constexpr long long kLobbyDialogMoneyPerPoint = 10000;

/// The kind's definition; a type outside 0 to 25 gets kind 13's (the text and "確定").
const LobbyDialogKind& lobbyDialogKind(LobbyDialogType type);

/// The kind's message with `text` and the profile's figures written in.
/// Without a profile its figures count as 0 and no coupon is held.
std::string composeLobbyDialogMessage(const LobbyDialogKind& kind, const std::string& text,
                                      const ProfileParam* profile);
