// A request for the lobby's modal message dialog: its kind and its text.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>

/// The kind of a lobby dialog; the dialog layer fixes each kind's title,
/// message and buttons.
using LobbyDialogType = int;

/// Posted with "NotifyShowLobbyDialog"; the scene that shows the dialog reads
/// the kind and the text that goes into its message.
class LobbyDialogParam : public engine::RefCounted {
public:
    /// A new autoreleased record of `type`, with `text` when it is not null
    /// (the empty text otherwise).
    static LobbyDialogParam* create(LobbyDialogType type, const char* text);

    virtual LobbyDialogType getDialogType() const { return dialogType_; }
    virtual void setDialogType(LobbyDialogType type) { dialogType_ = type; }
    virtual const char* getDialogString() const { return dialogString_.c_str(); }
    /// Copies the text; null counts as the empty text.
    virtual void setDialogString(const char* text) { dialogString_ = text ? text : ""; }

private:
    LobbyDialogType dialogType_ = 0;
    std::string dialogString_;
};
