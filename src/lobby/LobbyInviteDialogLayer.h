// The invitation dialog: the player's code and a friend's. Stand-in until the dialog is built.
#pragma once

#include "engine/node/Layer.h"

/// The dialog as the lobby's invite button opens it.
class LobbyInviteDialogLayer : public engine::Layer {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static LobbyInviteDialogLayer* create();
};
