#include "lobby/RoomLayer.h"

#include "core/StandInRecorder.h"

RoomLayer* RoomLayer::create(bool quick)
{
    auto* list = engine::makeAutoreleased<RoomLayer>();
    if (!list->init()) return nullptr;
    list->setIsQuick(quick);
    recordStandInCall(list, "create", quick ? "quick" : "normal");
    return list;
}
