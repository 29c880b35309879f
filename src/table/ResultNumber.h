// Money in large glyphs: gold with a plus sign, silver with a minus sign.
#pragma once

#include "engine/node/Node.h"

#include <string>

/// A sign and a row of digit and comma glyphs, each glyph overlapping the one
/// before by a quarter of its width. The win marks show plus numbers at half
/// size, which `getContentSizeWidth` allows for.
class ResultNumber : public engine::Node {
public:
    static ResultNumber* createWithMoney(bool plus, const std::string& text)
    {
        auto* number = engine::makeAutoreleased<ResultNumber>();
        return number->initWithMoney(plus, text) ? number : nullptr;
    }
    /// Lays out the sign and one glyph per character of `text` (digits and
    /// commas; any other character takes its place without a glyph).
    bool initWithMoney(bool plus, const std::string& text);

    virtual bool getIsPlus() const { return plus_; }
    virtual void setIsPlus(bool plus) { plus_ = plus; }
    /// The laid-out width in points: the sign's share and three quarters of
    /// a zero for each character.
    virtual float getContentWidth() const { return contentWidth_; }
    /// The width as shown: half for a plus number, which is drawn at half size.
    float getContentSizeWidth() const { return plus_ ? getContentWidth() / 2 : getContentWidth(); }

private:
    bool plus_ = false;
    float contentWidth_ = 0;
};
