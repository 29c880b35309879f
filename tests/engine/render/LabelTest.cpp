// Labels and the fixed-advance metrics: widths, wrapping, bad UTF-8, boxes and a replaced backend.
#include "engine/render/Label.h"

#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::FixedAdvanceFontMetrics;
using engine::Label;
using engine::Size;
using engine::TextMeasure;

// Pins the text arithmetic that label layout rests on, in two stages. The first tests call
// FixedAdvanceFontMetrics directly: a narrow character advances half the font size, a wide one the
// full size, and a line is 1.2 times the font size high. The fixture tests then build Label
// objects and check that content size, line count and dump follow from the same numbers, so "Bet
// 100" at size 20 must be 70 by 24. The last test swaps the process-wide backend and puts the
// built-in one back before it ends.
TEST(FixedAdvanceFontMetrics, MeasuresTextsByTheirCharacterClasses)
{
    struct Case {
        const char* name;
        std::string text;
        double fontSize;
        double maxWidth;
        TextMeasure expected;
    };
    // Each byte that is not valid UTF-8 counts as one narrow character: at size 10 the three
    // surrogate bytes give 3 x 5 = 15, and a stray lead byte before a wide character gives 5 + 10
    // = 15. A newline always opens another line, so "ab\n" has two, while empty text has none. A
    // maxWidth of 0 means no wrapping. In the invalid byte case the literal is split because
    // "\xffb" would be read as one longer hex escape.
    const Case cases[] = {
        {"empty", "", 20, 0, {{0, 0}, 0}},
        {"latin", "Hello", 20, 0, {{50, 24}, 1}},
        {"cjk", "你好", 20, 0, {{40, 24}, 1}},
        {"mixed", "A你b", 20, 0, {{40, 24}, 1}},
        {"hangul and fullwidth", "한Ａ", 10, 0, {{20, 12}, 1}},
        {"halfwidth katakana is narrow", "ｱｲ", 10, 0, {{10, 12}, 1}},
        {"wide beyond the basic plane", "\xF0\xA0\x80\x80", 10, 0, {{10, 12}, 1}},
        {"multi-line", "ab\ncde", 10, 0, {{15, 24}, 2}},
        {"carriage return and newline", "ab\r\ncd", 10, 0, {{10, 24}, 2}},
        {"trailing newline", "ab\n", 10, 0, {{10, 24}, 2}},
        {"a lone newline", "\n", 10, 0, {{0, 24}, 2}},
        {"latin wrapped at 200", "the quick brown fox jumps over the lazy dog", 20, 200, {{190, 72}, 3}},
        {"a line that fits exactly", "aaaaaaaaaaaaaaaaaaaa", 20, 200, {{200, 24}, 1}},
        {"a word longer than the line", "aaaaaaaaaaaaaaaaaaaaaaaaa", 20, 200, {{200, 48}, 2}},
        {"cjk wrapped at 200", "一二三四五六七八九十一二三四五六七八九十一二三四五", 20, 200, {{200, 72}, 3}},
        {"a wide character wider than the line", "你", 20, 10, {{20, 24}, 1}},
        {"invalid byte",
         "a\xff"
         "b",
         10,
         0,
         {{15, 12}, 1}},
        {"cut sequence at the end", "\xE4\xBD", 10, 0, {{10, 12}, 1}},
        {"overlong form", "\xC0\xAF", 10, 0, {{10, 12}, 1}},
        {"surrogate", "\xED\xA0\x80", 10, 0, {{15, 12}, 1}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 10, 0, {{20, 12}, 1}},
        {"lead byte before a valid character", "\xE4你", 10, 0, {{15, 12}, 1}},
        {"no font size", "abc", 0, 100, {{0, 0}, 1}},
    };
    const FixedAdvanceFontMetrics metrics;
    // Width is that of the widest line, not the limit: the fox sentence wrapped at 200 has a
    // longest line of 19 characters, hence 190, and three lines of 24 make 72.
    for (const Case& c : cases) {
        const TextMeasure got = metrics.measure(c.text, "Arial", c.fontSize, c.maxWidth);
        EXPECT_DOUBLE_EQ(got.size.width, c.expected.size.width) << c.name;
        EXPECT_DOUBLE_EQ(got.size.height, c.expected.size.height) << c.name;
        EXPECT_EQ(got.lineCount, c.expected.lineCount) << c.name;
    }
}

// Checks where lines break, not just how many there are. The blank at a break belongs to neither
// line: "aaa bbb" needs 70, so at 60 it becomes "aaa" and "bbb". A word too long for a line is cut
// between characters. A blank wins over a later break between wide characters: "ok 你" would fill
// 50 exactly, yet the line ends after "ok".
TEST(FixedAdvanceFontMetrics, WrapsAtTheLastBlankThatFitsOrBetweenCharacters)
{
    struct Case {
        std::string text;
        double maxWidth;
        std::vector<std::string> lines;
    };
    // Font size 20: a narrow character is 10 points, a wide one 20.
    const Case cases[] = {
        {"the quick brown fox jumps over the lazy dog",
         200,
         {"the quick brown fox", "jumps over the lazy", "dog"}},
        {"aaa bbb", 70, {"aaa bbb"}},
        {"aaa bbb", 60, {"aaa", "bbb"}},
        {"aaa bbbbbbbb", 60, {"aaa", "bbbbbb", "bb"}},
        {"你好世界", 40, {"你好", "世界"}},
        {"ok 你好世界", 50, {"ok", "你好", "世界"}},
        {"line one\nline two", 1000, {"line one", "line two"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedAdvanceFontMetrics::layoutLines(c.text, 20, c.maxWidth), c.lines)
            << c.text << " @" << c.maxWidth;
    }
}

class LabelTest : public testing_support::EngineFixture {};

// A box dimension of 0 means unset and is taken from the text: 43 characters x 10 = 430 wide on
// one line. With only a width of 200 the text wraps to three lines, so the height is 72, but the
// width is the box's 200 and not the 190 of the longest line.
TEST_F(LabelTest, TheContentSizeIsTheBoxWhereItIsSetAndTheTextElsewhere)
{
    struct Case {
        const char* name;
        Size box;
        Size content;
    };
    const std::string text = "the quick brown fox jumps over the lazy dog";
    const Case cases[] = {
        {"no box", {0, 0}, {430, 24}},
        {"a width", {200, 0}, {200, 72}},
        {"a width and a height", {200, 100}, {200, 100}},
    };
    for (const Case& c : cases) {
        Label* label = Label::create(text, "Arial", 20, c.box, engine::TextHAlignment::Center);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.content) << c.name;
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    }
}

// The steps build on one label, so their order matters: each expected size depends on the text,
// font size and box left by the steps before.
TEST_F(LabelTest, ChangesOfTextFontAndBoxRemeasure)
{
    Label* label = Label::create("", "Arial", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasRenderedTexture());
    EXPECT_EQ(label->getRenderedSize(), (Size{0, 0}));
    EXPECT_EQ(label->getAnchorPoint(), (engine::Point{0.5, 0.5}));

    label->setString("Bet 100");
    EXPECT_TRUE(label->hasRenderedTexture());
    EXPECT_EQ(label->getRenderedSize(), (Size{70, 24}));
    label->setFontSize(10);
    EXPECT_EQ(label->getContentSize(), (Size{35, 12}));
    // At size 10 a character is 5 points, so 20 holds four of them. "Bet" and "100" land on
    // separate lines, 2 x 12 = 24 high.
    label->setDimensions(Size{20, 0});
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_EQ(label->getContentSize(), (Size{20, 24}));
    // A negative font size is stored as 0, and text at size 0 measures nothing.
    label->setFontSize(-3);
    EXPECT_EQ(label->getFontSize(), 0);
    EXPECT_EQ(label->getRenderedSize(), (Size{0, 0}));
}

// The stroke is only stored state: "21" at size 30 stays 2 x 15 = 30 wide with a 2.5 stroke
// enabled.
TEST_F(LabelTest, StrokeIsRecordedForTheRenderer)
{
    Label* label = Label::create("21", "Arial", 30);
    EXPECT_FALSE(label->isStrokeEnabled());
    label->enableStroke(engine::Color3B{10, 20, 30}, 2.5);
    EXPECT_TRUE(label->isStrokeEnabled());
    EXPECT_EQ(label->getStrokeColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(label->getStrokeWidth(), 2.5);
    EXPECT_EQ(label->getRenderedSize(), (Size{30, 36})) << "the stroke is not part of the measure";
    label->disableStroke();
    EXPECT_FALSE(label->isStrokeEnabled());
}

TEST_F(LabelTest, TheDumpQuotesTheText)
{
    // Quotes, newlines and backslashes come out escaped, which keeps the dump of a label on one
    // line. The raw string on the right shows the escapes exactly as they are printed.
    EXPECT_EQ(Label::create("Hi \"you\"\n\\", "Arial", 12)->dumpAttributes(), R"(text="Hi \"you\"\n\\")");
}

TEST_F(LabelTest, MeasurementGoesThroughTheInstalledBackend)
{
    // Logs its arguments as "text|font|size|maxWidth" and answers a fixed 7 x 9, a size the
    // built-in metrics would not give for this text, so the result shows which backend was asked.
    struct Recording : engine::FontMetrics {
        explicit Recording(std::vector<std::string>* seen) : seen_(seen) {}
        TextMeasure measure(std::string_view text, const std::string& font, double size,
                            double maxWidth) const override
        {
            seen_->push_back(std::string(text) + "|" + font + "|" + std::to_string(static_cast<int>(size)) +
                             "|" + std::to_string(static_cast<int>(maxWidth)));
            return {{7, 9}, 1};
        }
        // Points to a vector owned by the test, because the test hands the backend itself over to
        // the engine.
        std::vector<std::string>* seen_;
    };
    std::vector<std::string> seen;
    const auto previous = engine::setFontMetrics(std::make_unique<Recording>(&seen));
    Label* label = Label::create("x", "Serif", 16, Size{50, 0}, engine::TextHAlignment::Left);
    // Read while the recording backend is still installed, so that the size can only come from it.
    const Size measured = label->getRenderedSize();
    // Null reinstalls the built-in metrics. This comes before the checks and before the vector
    // goes out of scope, since the recording backend writes through a pointer to it.
    engine::setFontMetrics(nullptr);

    EXPECT_EQ(previous, nullptr) << "the built-in backend was installed";
    // Creating the label and reading its size cost one measurement in total, and the box width
    // arrives as the wrap limit.
    EXPECT_EQ(seen, (std::vector<std::string>{"x|Serif|16|50"}));
    EXPECT_EQ(measured, (Size{7, 9}));
    label->setString("xy");
    EXPECT_EQ(label->getRenderedSize(), (Size{16, 19.2})) << "the built-in backend is back";
}

} // namespace
