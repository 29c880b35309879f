// Animated gestures and their packages.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

/// Grows with the gestures. For now it reports the mood and motion list texts
/// the table data hands it to the stand-in recorder; the package requests come
/// with the gestures.
class MotionData : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    void processKeyValue(SocketKey key, const char* text) override;

    /// Makes sure the packages of every gesture and emoticon set in a mood or
    /// motion list text (a JSON array of objects) are on the device. For now
    /// the text is only reported (a null text as the empty one).
    void checkPlayerMotionParamArray(const char* text);
};
