// Laying out the result money: sign, digits and commas from the gold or silver glyph set.
#include "table/ResultNumber.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

/// Commas sit on the baseline, lower than the centred digits; the gold glyphs are taller.
constexpr double kPlusCommaY = -10;
constexpr double kMinusCommaY = -5;
/// Each glyph covers the last quarter of the one before.
constexpr double kAdvanceShare = 0.75;

std::string glyphName(char c, const char* colour)
{
    if (c == ',') return std::string("game_num_comma_") + colour + ".png";
    return std::string("game_num_") + c + "_" + colour + ".png";
}

bool hasGlyph(char c)
{
    return c == ',' || (c >= '0' && c <= '9');
}

engine::Sprite* addGlyph(engine::Node& number, const std::string& frame, engine::Point at)
{
    engine::Sprite* glyph = engine::Sprite::createWithSpriteFrameName(frame);
    if (!glyph) return nullptr;
    glyph->setAnchorPoint(engine::Point{0, 0.5});
    glyph->setPosition(at);
    number.addChild(glyph);
    return glyph;
}

} // namespace

bool ResultNumber::initWithMoney(bool plus, const std::string& text)
{
    if (!engine::Node::init()) return false;
    plus_ = plus;
    setCascadeOpacityEnabled(true);
    const char* colour = plus ? "g" : "s";
    addGlyph(*this, plus ? "game_num_+.png" : "game_num_-.png", engine::Point{0, 0});

    const engine::SpriteFrame* zero =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(glyphName('0', colour));
    const int zeroWidth = zero ? static_cast<int>(zero->getOriginalSize().width) : 0;
    double x = zeroWidth;
    for (char c : text) {
        double width = 0;
        if (hasGlyph(c)) {
            const double y = c != ',' ? 0 : plus ? kPlusCommaY : kMinusCommaY;
            if (engine::Sprite* glyph =
                    addGlyph(*this, glyphName(c, colour),
                             engine::Point{static_cast<double>(static_cast<int>(x)), y})) {
                width = glyph->getContentSize().width;
            }
        }
        x += width * kAdvanceShare;
    }
    // Measured in whole zeros, as the glyphs were drawn for.
    const auto characters = static_cast<long long>(text.size());
    contentWidth_ = static_cast<float>(zeroWidth + characters * (3 * zeroWidth / 4));
    return true;
}
