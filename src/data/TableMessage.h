// One table message on its way through the dispatch: its key, its text and, on demand, its fields.
#pragma once

#include "core/SocketKey.h"

#include <string>
#include <vector>

/// What a key's step reads of a message. Lives only for the dispatch of
/// that message and refers to its text.
class TableMessage {
public:
    TableMessage(SocketKey key, const std::string& text) : key_(key), text_(text) {}

    SocketKey key() const { return key_; }
    const std::string& text() const { return text_; }
    /// The text split on single blanks; there is always at least one field.
    /// Split on first use, since most keys are only queued and never read them.
    const std::vector<std::string>& fields() const;

private:
    SocketKey key_;
    const std::string& text_;
    /// Empty until the first split, which always yields a field.
    mutable std::vector<std::string> fields_;
};
