// The number label: an auto-size label that counts up or down to a new value in half a second.
#pragma once

#include "toolkit/AutoSizeLabel.h"

#include <cstdint>
#include <string>

/// Shows a 64-bit amount and counts to each new one.
///
/// `setToNumber(value, true)` counts from the value shown now to `value`
/// over 0.5 s of frames: every frame, shown = start + (target - start) x
/// (elapsed / 0.5), in single-precision floating point truncated toward zero,
/// and the text is set again (so the font refits each step). The count ends on
/// exactly the target on the first frame whose elapsed total reaches 0.5 s
/// (within the engine's 1e-6 s tolerance). `setToNumber(value, false)` jumps
/// to the value at once.
///
/// Results for awkward input:
/// - a new `setToNumber` during a count restarts it from the value shown at
///   that moment;
/// - `setToNumber(v, true)` with v equal to the shown value starts no count,
///   so the text given at creation stays until a value differs;
/// - counts between opposite 64-bit extremes (INT64_MIN to INT64_MAX and
///   back) never overflow: the difference is taken in double precision when
///   it leaves the 64-bit range, and every intermediate value is clamped to
///   the range between the start and the target (single precision cannot
///   hold large amounts exactly, so without the clamp a step could show a
///   value beyond either end); the last step is the target itself;
/// - the label counts only while it runs (in a running scene), like every
///   engine timer.
///
/// Text: `CodeUtility::getCurrencyString(shown)` when `isCurrency` is set,
/// else "%lld"; with the add-money-symbol flag a "$" in front.
class QnNumberLabel : public AutoSizeLabel {
public:
    /// Seconds a count takes.
    static constexpr float kCountDuration = 0.5f;
    /// The step that `setToNumber(value, false)` runs: longer than any count.
    static constexpr float kJumpStep = 999999.0f;
    /// The key of the per-frame count timer.
    static constexpr const char* kUpdateKey = "scheduleUpdateLabel";

    static QnNumberLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    static QnNumberLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                                 engine::Size box, engine::TextHAlignment hAlignment,
                                 engine::TextVAlignment vAlignment = engine::TextVAlignment::Top);

    /// Counts (animate) or jumps to `value`.
    void setToNumber(std::int64_t value, bool animate);

    virtual bool getAddMoneySymbol() const { return addMoneySymbol_; }
    /// Takes effect with the next value shown.
    virtual void setAddMoneySymbol(bool add) { addMoneySymbol_ = add; }

    std::int64_t getShownValue() const { return shown_; }
    std::int64_t getTargetValue() const { return target_; }
    bool isCounting() const { return isScheduled(kUpdateKey); }

    /// One step of the count: `dt` seconds more.
    void updateLabel(double dt);

    /// The value of a count from `start` to `target` after the fraction
    /// `progress` (0 to 1) of its time: single precision, truncated toward
    /// zero, clamped to the range between the two ends.
    static std::int64_t countedValue(std::int64_t start, std::int64_t target, float progress);

    /// Currency formatting (digits grouped with ","); users set it directly.
    bool isCurrency = false;

private:
    std::string textFor(std::int64_t value) const;

    std::int64_t target_ = 0;
    std::int64_t shown_ = 0;
    std::int64_t start_ = 0;
    float elapsed_ = 0;
    float duration_ = kCountDuration;
    bool addMoneySymbol_ = false;
};
