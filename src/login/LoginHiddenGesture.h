// The testers' hidden gesture on the login screen: two corners tapped in a set order.
#pragma once

#include <vector>

/// The taps of the two invisible corner buttons, kept until a second passes
/// without one. The gesture is complete when the first four taps kept are
/// top-left, top-left, bottom-left, bottom-left; later taps never undo that.
class LoginHiddenGesture {
public:
    enum class Corner { TopLeft, BottomLeft };
    /// The list is cleared this long after the latest tap.
    static constexpr double kClearSeconds = 1.0;

    /// Records a tap; true when the taps kept now complete the gesture.
    bool tap(Corner corner);
    void clear() { taps_.clear(); }
    const std::vector<Corner>& getTaps() const { return taps_; }

private:
    std::vector<Corner> taps_;
};
