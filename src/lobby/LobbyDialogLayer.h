// The lobby's modal message dialog. Stand-in until the lobby's dialogs are built.
#pragma once

#include "data/LobbyDialogParam.h"
#include "engine/node/Layer.h"

/// A dialog of one kind with one text, as the scenes open it.
class LobbyDialogLayer : public engine::Layer {
public:
    /// A new autoreleased dialog of `type` showing `text` (null: the empty text).
    static LobbyDialogLayer* create(LobbyDialogType type, const char* text);
};
