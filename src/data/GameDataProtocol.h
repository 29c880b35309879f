// The table protocol in one place: for every key GameData handles, its step, its queueing and its needs.
#pragma once

#include "core/SocketKey.h"

#include <cstdint>
#include <span>

class GameData;
class TableMessage;

/// Whether a key's message goes on to the command engine's queue.
enum class Queueing : std::uint8_t {
    /// Handled at once only.
    Never,
    /// Queued after its step (if any), whatever the step made of the text.
    Always,
    /// Queued only when its step accepts the message.
    WhenAccepted,
    /// Queued only while a table layer is the target. Without one nobody
    /// would ever play the message (it would wait for the next table entry to
    /// discard it), so its step answers it at once instead: a refused join
    /// from the lobby raises its dialog there and then.
    WhileTargeted,
};

/// The scene in which a key counts.
enum class SceneNeed : std::uint8_t {
    Any,
    /// Only while the table scene runs.
    TableScene,
    /// Any scene but the lobby.
    NotLobby,
};

/// What a message needs before its key's step runs; one that lacks it is
/// ignored: neither handled nor queued.
struct KeyNeeds {
    SceneNeed scene = SceneNeed::Any;
    /// A table layer exists.
    bool tableLayer = false;
    /// At least this many blank-separated fields (every text has one).
    std::uint8_t fields = 1;
};

/// One row of the protocol: a run of keys handled alike.
struct KeyRule {
    /// Acts on a message at once; returns whether it accepted it (false: the
    /// text was unusable and changed nothing, or the step refused it).
    using Step = bool (GameData::*)(const TableMessage&);

    SocketKey first;
    SocketKey last;
    /// Null for a key that is only queued.
    Step step;
    Queueing queueing;
    KeyNeeds needs;
};

/// The rows of the table protocol. The keys that no row names, inside the
/// table's range of keys or outside it, are ignored.
struct GameDataProtocol {
    /// Every row, in key order, no key in two rows.
    static std::span<const KeyRule> rules();
    /// The row of `key`, in constant time; null for an ignored key.
    static const KeyRule* ruleFor(SocketKey key);

private:
    struct Table;
};
