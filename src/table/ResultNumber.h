// Money in large glyphs: gold with a plus sign, silver with a minus sign.
#pragma once

#include "engine/node/Node.h"

#include <string>

/// Scaffold: the results work fills in the bodies.
class ResultNumber : public engine::Node {
public:
    static ResultNumber* createWithMoney(bool plus, const std::string& text)
    {
        auto* number = engine::makeAutoreleased<ResultNumber>();
        return number->initWithMoney(plus, text) ? number : nullptr;
    }
    bool initWithMoney(bool plus, const std::string& /*text*/)
    {
        plus_ = plus;
        return true;
    }

    virtual bool getIsPlus() const { return plus_; }
    virtual void setIsPlus(bool plus) { plus_ = plus; }
    virtual float getContentWidth() const { return 0; }
    /// The width as shown: half for a plus number, which is drawn at half size.
    float getContentSizeWidth() const { return plus_ ? getContentWidth() / 2 : getContentWidth(); }

private:
    bool plus_ = false;
};
