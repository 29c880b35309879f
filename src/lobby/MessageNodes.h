// The lobby's small message bubbles: the event prize and the coupon. Stand-ins until they are built.
#pragma once

#include "engine/node/Node.h"

class LobbyEventParam;

/// The bubble that shows an event's prize picture.
class MessageNode : public engine::Node {
public:
    /// A new autoreleased bubble for `event` (not kept); null for a null event.
    static MessageNode* createWithEventMessage(LobbyEventParam* event);
};

/// The bubble that tells a player of a coupon.
class MessageCouponNode : public engine::Node {
public:
    /// A new autoreleased bubble; null when it cannot be built.
    static MessageCouponNode* create();
};
