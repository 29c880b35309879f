// The auto-size label: creation and the shrink-to-fit rule.
#include "toolkit/AutoSizeLabel.h"

#include <cmath>

using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

// Creates labels and fits their font to the width of a box. Each create path ends in initWithText,
// which stores the box and base size before autoSizeToFit passes the text to fit; setString goes
// there too.
AutoSizeLabel* AutoSizeLabel::create()
{
    auto* label = new AutoSizeLabel();
    if (!label->init()) {
        // The new object holds one reference, so release destroys it.
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

AutoSizeLabel* AutoSizeLabel::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size{}, TextHAlignment::Left, TextVAlignment::Top);
}

AutoSizeLabel* AutoSizeLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                     Size box, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new AutoSizeLabel();
    if (!label->initWithText(text, fontName, fontSize, box, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool AutoSizeLabel::init()
{
    return initWithText("", kDefaultFontName, kDefaultFontSize, Size{}, TextHAlignment::Left,
                        TextVAlignment::Top);
}

bool AutoSizeLabel::initWithText(const std::string& text, const std::string& fontName, float fontSize,
                                 Size box, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    box_ = box;
    baseFontSize_ = fontSize;
    minimumFontSize_ = kDefaultMinimumFontSize;
    if (!initWithString(text, fontName, fontSize, Size{}, hAlignment, vAlignment)) return false;
    autoSizeToFit(kDefaultMinimumFontSize);
    return true;
}

void AutoSizeLabel::setString(const std::string& text)
{
    fit(text);
}

void AutoSizeLabel::autoSizeToFit(float minimumFontSize)
{
    minimumFontSize_ = minimumFontSize;
    // A copy: fitting sets the text again.
    const std::string text = getString();
    fit(text);
}

void AutoSizeLabel::fit(const std::string& text)
{
    // Box and font are reset before measuring; otherwise the width would reflect the old box or an
    // earlier shrink.
    setDimensions(Size{});
    setFontSize(baseFontSize_);
    // The qualified name is needed: a plain setString would call fit again without end.
    Label::setString(text);

    const auto boxWidth = static_cast<float>(box_.width);
    if (hasRenderedTexture() && boxWidth > 0) {
        const auto width = static_cast<float>(getRenderedSize().width);
        if (width > boxWidth) {
            const float size = static_cast<float>(getFontSize());
            // At base size 20, a text 150 wide in a box of 100 gives 2000 / 150.5 = 13.29, so 13.
            // With a minimum of 14 that is refused and the size stays 20.
            const float fitted = std::trunc(size * boxWidth / (width + 0.5f));
            if (fitted >= minimumFontSize_ && fitted >= 1) setFontSize(fitted);
        }
    }
    setDimensions(box_);
}
