// The number label: the count, its saturated arithmetic and the text of a value.
#include "toolkit/QnNumberLabel.h"

#include "engine/scheduler/Scheduler.h"
#include "toolkit/CodeUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

/// 2^63, the first float above the 64-bit range (INT64_MAX rounds up to it).
constexpr float kTwoTo63 = 9223372036854775808.0f;

/// A float truncated toward zero into the 64-bit range, saturating at its ends.
std::int64_t saturatedTruncation(float value)
{
    if (std::isnan(value)) return 0;
    if (value >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
    if (value < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

QnNumberLabel* QnNumberLabel::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size{}, TextHAlignment::Left, TextVAlignment::Top);
}

QnNumberLabel* QnNumberLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                     Size box, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new QnNumberLabel();
    if (!label->initWithText(text, fontName, fontSize, box, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

void QnNumberLabel::setToNumber(std::int64_t value, bool animate)
{
    target_ = value;
    start_ = shown_;
    if (animate) {
        elapsed_ = 0;
        if (target_ != shown_)
            schedule(
                kUpdateKey, [this](double dt) { updateLabel(dt); }, 0);
    } else {
        updateLabel(kJumpStep);
    }
}

void QnNumberLabel::updateLabel(double dt)
{
    elapsed_ += static_cast<float>(dt);
    if (elapsed_ < duration_ - static_cast<float>(engine::kTimeTolerance)) {
        shown_ = countedValue(start_, target_, elapsed_ / duration_);
    } else {
        unschedule(kUpdateKey);
        shown_ = target_;
    }
    setString(textFor(shown_));
}

std::int64_t QnNumberLabel::countedValue(std::int64_t start, std::int64_t target, float progress)
{
    std::int64_t difference = 0;
    // The difference as the 64-bit arithmetic gives it, or, when it leaves the
    // 64-bit range (opposite extremes), in double precision.
    const float span = __builtin_sub_overflow(target, start, &difference)
                           ? static_cast<float>(static_cast<double>(target) - static_cast<double>(start))
                           : static_cast<float>(difference);
    const float value = static_cast<float>(start) + span * progress;
    return std::clamp(saturatedTruncation(value), std::min(start, target), std::max(start, target));
}

std::string QnNumberLabel::textFor(std::int64_t value) const
{
    std::string text = isCurrency ? CodeUtility::getCurrencyString(value)
                                  : CodeUtility::stringWithFormat("%lld", static_cast<long long>(value));
    if (addMoneySymbol_) text.insert(0, "$");
    return text;
}
