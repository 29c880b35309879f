/*
 * Builds the two message bubbles as autoreleased nodes, recording each creation that succeeds.
 */
#include "lobby/MessageNodes.h"

#include "core/StandInRecorder.h"
#include "data/LobbyEventParam.h"

#include <string>

MessageNode* MessageNode::createWithEventMessage(LobbyEventParam* event)
{
    // Tested first because the event's item number is read for the record below.
    if (!event) return nullptr;
    auto* made = engine::makeAutoreleased<MessageNode>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "createWithEventMessage", std::to_string(event->getItem()));
    return made;
}

MessageCouponNode* MessageCouponNode::create()
{
    auto* made = engine::makeAutoreleased<MessageCouponNode>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}
