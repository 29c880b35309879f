// One progress step of the start-up screen: the text under the bar, its new fill and how long it moves.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>

/// Posted with "NotifyUpdataLoading"; the big loading screen moves its bar to
/// the percent over the animation time and shows the text under it.
class MvAdBigLoadingParam : public engine::RefCounted {
public:
    /// A new autoreleased step. A null text counts as the empty text.
    static MvAdBigLoadingParam* create(const char* text, float percent, float aniTime);

    /// The text shown under the bar.
    virtual const std::string& getLoadingString() const { return loadingString_; }
    /// Copies the text; null counts as the empty text.
    virtual void setLoadingString(const char* text) { loadingString_ = text ? text : ""; }
    /// The bar's new fill, 0 (empty) to 1 (full).
    virtual float getLoadingPercent() const { return loadingPercent_; }
    virtual void setLoadingPercent(float percent) { loadingPercent_ = percent; }
    /// Seconds over which the bar moves to the new fill.
    virtual float getAniTime() const { return aniTime_; }
    virtual void setAniTime(float seconds) { aniTime_ = seconds; }

private:
    std::string loadingString_;
    float loadingPercent_ = 0;
    float aniTime_ = 0;
};
