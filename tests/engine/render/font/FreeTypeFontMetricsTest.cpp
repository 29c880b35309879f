// The face's metrics: widths by script and weight, font names, line height, wrapping and bad UTF-8.
#include "engine/render/font/FreeTypeFontMetrics.h"

#include "PackedFont.h"

#include <string>
#include <vector>

namespace {

using engine::FreeTypeFontMetrics;
using engine::TextMeasure;

// Checks text measuring and line breaking against the packed font face. SetUp fetches the shared
// face and builds a fresh FreeTypeFontMetrics on it; the width helper goes through measure and the
// lines helper through layout, so both entry points are covered. Expected values are mostly
// derived from the face itself or from other measurements, which keeps the tests independent of
// the font's exact advances.
class FreeTypeMetrics : public ::testing::Test {
protected:
    void SetUp() override
    {
        face_ = testing_support::packedFace();
        ASSERT_TRUE(face_);
        metrics_ = std::make_unique<FreeTypeFontMetrics>(face_);
    }

    // A maximum width of 0 means no wrapping, so the result is the width of the widest line the
    // text has by itself.
    double width(const std::string& text, const std::string& font = "Sans", double size = 20) const
    {
        return metrics_->measure(text, font, size, 0).size.width;
    }
    // The layout describes where lines lie in the text, and lineTexts turns that back into strings
    // that are easy to compare.
    std::vector<std::string> lines(const std::string& text, double maxWidth,
                                   const std::string& font = "Sans") const
    {
        return engine::lineTexts(text, metrics_->layout(text, font, 20, maxWidth));
    }

    std::shared_ptr<const engine::FontFace> face_;
    std::unique_ptr<FreeTypeFontMetrics> metrics_;
};

TEST_F(FreeTypeMetrics, LatinIsNarrowerThanAsManyCjkCharacters)
{
    struct Case {
        std::string latin;
        std::string cjk;
    };
    // Both strings of a pair have the same number of characters (5, 3, 5 and 10), so only the
    // glyph widths can make the difference.
    const Case cases[] = {
        {"Hello", "你好世界啊"},
        {"WWW", "一二三"},
        {"Stand", "加倍下注吧"},
        {"0123456789", "〇一二三四五六七八九"},
    };
    for (const Case& c : cases) {
        EXPECT_GT(width(c.latin), 0) << c.latin;
        EXPECT_LT(width(c.latin), width(c.cjk)) << c.latin;
    }
    // The face's CJK glyphs are one em wide.
    EXPECT_DOUBLE_EQ(width("你好"), 40);
}

TEST_F(FreeTypeMetrics, BoldIsAtLeastAsWideAndEveryNameMapsToTheOneFace)
{
    for (const std::string text : {"Hello", "你好", "1,000,000", "a b"}) {
        EXPECT_GT(width(text, "Sans:Bold"), width(text, "Sans")) << text;
        for (const char* regular : {"Helvetica", "Arial", "Marker Felt", ""})
            EXPECT_DOUBLE_EQ(width(text, regular), width(text, "Sans")) << regular << " " << text;
        // Bold is recognised inside a name, after a dash or a colon and in either case, while the
        // family part makes no difference.
        for (const char* bold : {"Arial-BoldMT", "Helvetica-Bold", "sans:bold"})
            EXPECT_DOUBLE_EQ(width(text, bold), width(text, "Sans:Bold")) << bold << " " << text;
    }
    // Bold widens glyphs, so text without glyphs must stay at zero.
    EXPECT_EQ(width("", "Sans:Bold"), 0);
}

TEST_F(FreeTypeMetrics, LinesAreTheFaceLineHeightAndWidthsScaleWithTheSize)
{
    // The face gives its line height in font units; dividing by the units per em and multiplying
    // by 20 turns it into points at size 20.
    const double lineHeight = 20.0 * face_->lineHeight() / face_->unitsPerEm();
    EXPECT_GT(lineHeight, 20);
    EXPECT_LT(lineHeight, 30);
    const TextMeasure two = metrics_->measure("ab\ncde", "Sans", 20, 0);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_DOUBLE_EQ(two.size.height, 2 * lineHeight);
    EXPECT_DOUBLE_EQ(two.size.width, width("cde"));
    EXPECT_DOUBLE_EQ(width("Hello", "Sans", 40), 2 * width("Hello", "Sans", 20));
    // Empty text has no line at all, whereas text at size 0 still counts as one line that takes no
    // room.
    EXPECT_EQ(metrics_->measure("", "Sans", 20, 0), (TextMeasure{{0, 0}, 0}));
    EXPECT_EQ(metrics_->measure("abc", "Sans", 0, 100), (TextMeasure{{0, 0}, 1}));
    // A negative size must not produce a negative width.
    EXPECT_EQ(metrics_->measure("abc", "Sans", -3, 0).size.width, 0);
}

TEST_F(FreeTypeMetrics, WrapsAtBlanksAndBetweenCjkCharacters)
{
    // The limits are measured, so a case can sit exactly at a fit or 0.01 below it: an exact fit
    // stays on the line, and the slightest shortfall moves the last word down.
    const double fox = width("the quick brown fox");
    const double cjk = width("你好");
    struct Case {
        std::string text;
        double maxWidth;
        std::vector<std::string> lines;
    };
    // A blank at a break belongs to neither line, and "\r\n" is a single break. In the last case a
    // glyph 20 wide meets a limit of 1 and still gets its line, since a line must take at least
    // one character for wrapping to advance.
    const Case cases[] = {
        {"the quick brown fox jumps", fox, {"the quick brown fox", "jumps"}},
        {"the quick brown fox jumps", fox - 0.01, {"the quick brown", "fox jumps"}},
        {"你好世界", cjk, {"你好", "世界"}},
        {"你好世界", cjk - 0.01, {"你", "好", "世", "界"}},
        {"你好 世界", cjk, {"你好", "世界"}},
        {"ab\r\ncd", 0, {"ab", "cd"}},
        {"你", 1, {"你"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(c.text, c.maxWidth), c.lines) << c.text << " at " << c.maxWidth;
    // Bold glyphs are wider, so the same width holds less.
    EXPECT_EQ(lines("the quick brown fox jumps", fox, "Sans:Bold"),
              (std::vector<std::string>{"the quick brown", "fox jumps"}));
}

TEST_F(FreeTypeMetrics, AByteThatIsNotUtf8CountsAsOneReplacementCharacter)
{
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string same;
    };
    // A cut-off or invalid sequence counts byte by byte, so two bad bytes give two replacements. A
    // stray lead byte before a valid character costs one replacement and leaves that character
    // whole. The first literal is split so that the b is not read as part of the hex escape.
    const Case cases[] = {
        {"a\xff"
         "b",
         "a" + replacement + "b"},
        {"\xE4\xBD", replacement + replacement},
        {"\xC0\xAF", replacement + replacement},
        {"\xE4你", replacement + "你"},
    };
    for (const Case& c : cases) {
        EXPECT_GT(width(c.text), 0);
        EXPECT_DOUBLE_EQ(width(c.text), width(c.same));
        const engine::TextLines laid = metrics_->layout(c.text, "Sans", 20, 0);
        // Equal widths could hide a different split into characters, so the character counts are
        // compared as well.
        EXPECT_EQ(laid.chars.size(), metrics_->layout(c.same, "Sans", 20, 0).chars.size());
    }
}

} // namespace
