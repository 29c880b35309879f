// The count badge: a nine-slice pill that widens with its text and hides when there is nothing to count.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"

#include <string>

/// The nine-slice frame "common_badge.png" (cap insets x 9.6, y 0.2, width
/// 0.8, height 19.6) with one label ("Sans:Bold" 10); colour and opacity
/// cascade to the label.
///
/// - `setString(text)`: the label shows the text; an empty text hides the
///   badge; otherwise the badge is (19 + max(0, label width - 6)) x 19 points,
///   the label sits at its centre raised by 1.2, and the badge is shown.
/// - `setNumber(n)`: `setString` with "%d"; then visible only when n >= 1.
///
/// With the test metrics (a digit is 5 points wide at size 10): "5" is 19
/// wide, "12" 23, "12345" 38 and the largest count, 2147483647, 63; the badge
/// has no upper bound of its own. Zero and negative counts hide the badge (it
/// is still sized for their text). A badge is created empty, so hidden.
/// A missing badge frame gives null (the frame cache writes its one line).
class BadgeNode : public engine::Scale9Sprite {
public:
    static constexpr const char* kFrame = "common_badge.png";
    static constexpr engine::Rect kCapInsets{9.6, 0.2, 0.8, 19.6};
    static constexpr const char* kFontName = "Sans:Bold";
    static constexpr double kFontSize = 10;
    static constexpr double kMinimumSide = 19;
    /// Text width the minimum size already holds.
    static constexpr double kTextAllowance = 6;
    static constexpr double kLabelRaise = 1.2;

    static BadgeNode* create();

    void setString(const std::string& text);
    void setNumber(int count);

    engine::Label* getLabel() const { return label_.get(); }

private:
    bool initBadge();

    engine::RefPtr<engine::Label> label_;
};
