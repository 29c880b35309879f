// The player's own profile strip at the lobby's bottom left. Stand-in until the profile panel is built.
#pragma once

#include "engine/node/Node.h"

/// The strip as the lobby's main layer makes it.
class LobbyProfileNode : public engine::Node {
public:
    /// A new autoreleased instance; null when it cannot be built.
    static LobbyProfileNode* create();
};
