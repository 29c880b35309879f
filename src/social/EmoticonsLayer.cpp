/*
 * Builds the panel and passes each create and show call to the recorder; a failed init() is not
 * recorded.
 */
#include "social/EmoticonsLayer.h"

#include "core/StandInRecorder.h"

EmoticonsLayer* EmoticonsLayer::create()
{
    auto* layer = engine::makeAutoreleased<EmoticonsLayer>();
    if (!layer->init()) return nullptr;
    recordStandInCall(layer, "create");
    return layer;
}

void EmoticonsLayer::show()
{
    recordStandInCall(this, "show");
}
