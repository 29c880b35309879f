// The label that shrinks its font so its text fits the width of a box.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Label.h"

#include <string>

/// A text label laid out in a box whose font shrinks, in whole points, until
/// the text's natural width fits the box width.
///
/// Fitting (on `setString` and `autoSizeToFit`) always starts again from the
/// base font size, so a shorter text after a long one grows back:
/// - the text is measured at the base size without the box (width w);
/// - when w is greater than the box width, f = trunc(base x box width /
///   (w + 0.5)) in single precision; the font becomes f when f is at least the
///   minimum font size (and at least 1), otherwise it stays at the base size;
/// - the box is then set as the label's dimensions again, so the text is laid
///   out in it with the label's alignments.
///
/// Results for awkward input:
/// - an empty text has nothing rendered: no shrink, the base size stays;
/// - a text so long that f falls below the minimum keeps the base size (it
///   then wraps in the box at the base size rather than becoming unreadable);
/// - a box of zero width (the three-argument `create`) never shrinks, whatever
///   the minimum, even a minimum of 0;
/// - a minimum of 0 or below never lets the font reach 0 (the smallest shrunk
///   size is 1).
///
/// `setString` hides the engine label's (non-virtual) `setString`: a caller
/// holding the object as an `engine::Label*` sets the text without fitting.
class AutoSizeLabel : public engine::Label {
public:
    static constexpr float kDefaultMinimumFontSize = 8;
    /// The font of `create()`.
    static constexpr const char* kDefaultFontName = "Helvetica";
    static constexpr float kDefaultFontSize = 12;

    /// An empty label in "Helvetica" 12 with no box.
    static AutoSizeLabel* create();
    /// A label with no box (zero box: never shrinks).
    static AutoSizeLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    /// A label in a box, top-aligned unless `vAlignment` says otherwise.
    static AutoSizeLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                                 engine::Size box, engine::TextHAlignment hAlignment,
                                 engine::TextVAlignment vAlignment = engine::TextVAlignment::Top);

    /// Empty text, "Helvetica" 12, no box.
    bool init() override;
    /// Stores the box and the base size, resets the minimum to 8 and fits the text.
    bool initWithText(const std::string& text, const std::string& fontName, float fontSize, engine::Size box,
                      engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment);

    /// Sets the text and refits the font (see the class comment).
    virtual void setString(const std::string& text);
    /// Stores a new minimum font size and refits the current text.
    void autoSizeToFit(float minimumFontSize);

    engine::Size getBoxSize() const { return box_; }
    float getBaseFontSize() const { return baseFontSize_; }
    float getMinimumFontSize() const { return minimumFontSize_; }

private:
    void fit(const std::string& text);

    engine::Size box_;
    float baseFontSize_ = kDefaultFontSize;
    float minimumFontSize_ = kDefaultMinimumFontSize;
};
