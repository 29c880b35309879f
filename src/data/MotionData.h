// Animated gestures and their packages.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <string>
#include <vector>

/// Grows with the gestures. For now it records the mood and motion list texts
/// the table data hands it; the package requests come with the gestures.
class MotionData : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    void processKeyValue(SocketKey key, const char* text) override;

    /// Makes sure the packages of every gesture and emoticon set in a mood or
    /// motion list text (a JSON array of objects) are on the device. For now
    /// the text is only recorded (a null text as the empty one).
    void checkPlayerMotionParamArray(const char* text);

    /// The texts handed to `checkPlayerMotionParamArray`, in order.
    const std::vector<std::string>& getCheckedMotionTexts() const { return checkedMotionTexts_; }

private:
    std::vector<std::string> checkedMotionTexts_;
};
