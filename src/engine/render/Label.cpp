// The text label: state and measurement.
#include "engine/render/Label.h"

#include "engine/render/DumpText.h"

namespace engine {
namespace {

double nonNegative(double value)
{
    return value > 0 ? value : 0;
}

} // namespace

Label::Label()
{
    setAnchorPoint(Point{0.5, 0.5});
}

Label* Label::create()
{
    return create("", "", 0);
}

Label* Label::create(const std::string& text, const std::string& fontName, double fontSize)
{
    return create(text, fontName, fontSize, Size{}, TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, double fontSize, Size dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, double fontSize,
                           Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    text_ = text;
    fontName_ = fontName;
    fontSize_ = nonNegative(fontSize);
    dimensions_ = Size{nonNegative(dimensions.width), nonNegative(dimensions.height)};
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    remeasure();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    remeasure();
}

void Label::setFontName(const std::string& fontName)
{
    fontName_ = fontName;
    remeasure();
}

void Label::setFontSize(double fontSize)
{
    fontSize_ = nonNegative(fontSize);
    remeasure();
}

void Label::setDimensions(Size dimensions)
{
    dimensions_ = Size{nonNegative(dimensions.width), nonNegative(dimensions.height)};
    remeasure();
}

void Label::enableStroke(Color3B color, double width)
{
    strokeEnabled_ = true;
    strokeColor_ = color;
    strokeWidth_ = nonNegative(width);
}

void Label::disableStroke()
{
    strokeEnabled_ = false;
}

void Label::remeasure()
{
    rendered_ = fontMetrics().measure(text_, fontName_, fontSize_, dimensions_.width);
    setContentSize(Size{dimensions_.width > 0 ? dimensions_.width : rendered_.size.width,
                        dimensions_.height > 0 ? dimensions_.height : rendered_.size.height});
}

std::string Label::dumpAttributes() const
{
    return "text=" + dumpQuoted(text_);
}

} // namespace engine
