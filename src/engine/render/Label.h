// The text label: a string in a font and size, measured through the font-metrics backend.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/node/Node.h"
#include "engine/render/FontMetrics.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// A text in one font, size and colour, laid out in an optional box.
///
/// The text is measured (through `fontMetrics()`) whenever it, the font or the
/// box changes. With a box width, lines wrap to it. The content size is the
/// box where its sides are set (non-zero) and the measured text size where
/// they are not, so a box of (200, 0) is 200 points wide and as high as the
/// wrapped text. The anchor is the centre.
///
/// It draws with the installed FreeType fonts' glyphs and nothing without
/// them (the fixed-advance metrics have no glyphs). A stroke is drawn as the
/// glyphs in the stroke colour shifted by its width in eight directions,
/// under the fill; the measured size does not include it.
class Label : public Node {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, double fontSize);
    static Label* create(const std::string& text, const std::string& fontName, double fontSize,
                         Size dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment = TextVAlignment::Top);

    Label();
    bool initWithString(const std::string& text, const std::string& fontName, double fontSize,
                        Size dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Left,
                        TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    /// Sizes that are not positive count as 0 (the text then measures 0 x 0).
    void setFontSize(double fontSize);
    double getFontSize() const { return fontSize_; }
    /// The layout box in points; a zero side follows the text.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }

    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    /// Outlines the glyphs with `width` points (negative counts as 0) of `color`.
    void enableStroke(Color3B color, double width);
    void disableStroke();
    bool isStrokeEnabled() const { return strokeEnabled_; }
    Color3B getStrokeColor() const { return strokeColor_; }
    double getStrokeWidth() const { return strokeWidth_; }

    /// False for an empty text, which draws nothing.
    bool hasRenderedTexture() const { return !text_.empty(); }
    /// The measured text size in points (without the box).
    Size getRenderedSize() const { return rendered_.size; }
    int getLineCount() const { return rendered_.lineCount; }

    /// `text="..."`.
    std::string dumpAttributes() const override;

    void draw(Renderer& renderer, const AffineTransform& toPixels) const override;

private:
    void remeasure();

    std::string text_;
    std::string fontName_;
    double fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    bool strokeEnabled_ = false;
    Color3B strokeColor_ = colors::black;
    double strokeWidth_ = 0;
    TextMeasure rendered_;
};

} // namespace engine
