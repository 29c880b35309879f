/*
 * Creates the page and records the call with its URL, null as empty.
 */
#include "lobby/EventLayer.h"

#include "core/StandInRecorder.h"

EventLayer* EventLayer::create(const char* url)
{
    auto* made = engine::makeAutoreleased<EventLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create", url ? url : "");
    return made;
}
