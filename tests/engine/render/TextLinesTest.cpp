// The shared line breaker with kerning: pairs kern inside a line, never across a break.
#include "engine/render/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Every character is 10 units; "AV" kerns by -4, as in a face with a kerning table.
class KerningAdvances final : public engine::TextAdvances {
public:
    double advance(char32_t) const override { return 10; }
    double kerning(char32_t left, char32_t right) const override
    {
        return left == 'A' && right == 'V' ? -4 : 0;
    }
};

TEST(TextLines, KerningNarrowsAPairOnOneLineButNotTheStartOfTheNext)
{
    struct Case {
        const char* name;
        std::string text;
        double maxWidth;
        std::vector<std::string> lines;
        std::vector<double> units;
    };
    const Case cases[] = {
        {"kerned pair", "AVA", 0, {"AVA"}, {26}},
        {"the kerned pair makes it fit", "AVAV", 32, {"AVAV"}, {32}},
        {"one unit too narrow", "AVAV", 31, {"AVA", "V"}, {26, 10}},
        {"no kerning across a line break", "A\nV", 0, {"A", "V"}, {10, 10}},
        {"no kerning across a wrap at a blank", "AA AV", 20, {"AA", "AV"}, {20, 16}},
    };
    const KerningAdvances advances;
    for (const Case& c : cases) {
        const engine::TextLines laid = engine::breakTextLines(c.text, advances, 1, c.maxWidth);
        EXPECT_EQ(engine::lineTexts(c.text, laid), c.lines) << c.name;
        std::vector<double> units;
        for (const engine::TextLine& line : laid.lines)
            units.push_back(line.units);
        EXPECT_EQ(units, c.units) << c.name;
    }
}

} // namespace
