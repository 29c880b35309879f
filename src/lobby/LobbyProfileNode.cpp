/*
 * Builds the profile strip as an autoreleased node, and records the call once it succeeds.
 */
#include "lobby/LobbyProfileNode.h"

#include "core/StandInRecorder.h"

LobbyProfileNode* LobbyProfileNode::create()
{
    auto* made = engine::makeAutoreleased<LobbyProfileNode>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
