// Every toolkit widget built in the started library at the four screen sizes, with no diagnostic line.
#include "toolkit/AutoSizeLabel.h"
#include "toolkit/BadgeNode.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/MvControlButton.h"
#include "toolkit/MvLoadingSprite.h"
#include "toolkit/MvNode.h"
#include "toolkit/PageControl.h"
#include "toolkit/QnNumberLabel.h"
#include "toolkit/QnScale9Sprite.h"
#include "toolkit/QnSprite.h"
#include "toolkit/QnSpriteBatchNode.h"
#include "toolkit/TitleBackgroundNode.h"

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Table rows print as their names.
using engine::Node;
using engine::Point;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using toolkit_test::PrintTo;

// Builds the toolkit's widgets in a started library, once for each screen size in the table, and
// lets them run in the live scene. The test starts the library, waits a frame for the launch
// scene, loads the common sheet and then passes every widget through add(), which attaches it to
// that scene. Widgets that need more calls are kept in local pointers. After 31 frames the
// animated ones are checked, and a single diagnostic line from any step fails the test.
struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// Derives from GameFixture directly, because ToolkitWidgetFixture would run an empty scene of its
// own in SetUp, whereas here startLibrary() brings up the launch scene at the row's size.
class WidgetsSmoke : public testing_support::GameFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    /// Adds a made widget to the running scene; a null one fails the test.
    template <class T> T* add(T* widget, const char* what)
    {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result can't do. The test goes on to the next widget, so one run names every widget
        // that failed. A null comes back unchanged, hence the checks before further calls.
        EXPECT_NE(widget, nullptr) << what;
        if (widget) engine::Director::getInstance()->getRunningScene()->addChild(widget);
        return widget;
    }
};

TEST_P(WidgetsSmoke, EveryWidgetBuildsWithoutAMissingResource)
{
    const ScreenCase& c = GetParam();
    startLibrary(c.width, c.height);
    // The launch scene becomes the running one at the frame boundary.
    frame();
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    // Must come before the first widget, as the "common_..." frames named below live in this
    // sheet. A failure stops the test here, since the later errors would only repeat it.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        toolkit_test::kCommonSheet, toolkit_test::kCommonTexture));
    const char* font = CodeUtility::getDefaultFontname(false);
    const char* bold = CodeUtility::getDefaultFontname(true);

    add(AutoSizeLabel::create(), "AutoSizeLabel::create()");
    add(AutoSizeLabel::create("100K", font, 9), "AutoSizeLabel boxless");
    // The text is far too wide for a box of 50 by 16, so the fit that follows has real work to do.
    AutoSizeLabel* fitted =
        add(AutoSizeLabel::create("a nickname far too long", bold, 12, Size{50, 16}, TextHAlignment::Center),
            "AutoSizeLabel in a box");
    if (fitted) fitted->autoSizeToFit(5);
    add(AutoSizeLabel::create("x", font, 9, Size{45, 13}, TextHAlignment::Center, TextVAlignment::Center),
        "AutoSizeLabel in a box, centred");

    QnNumberLabel* money = add(QnNumberLabel::create("999,999,999", font, 10, Size{50, 16},
                                                     TextHAlignment::Center, TextVAlignment::Center),
                               "QnNumberLabel");
    if (money) {
        // Set before the number, so that it already applies when setToNumber() runs. The text is
        // compared only after the frames at the end.
        money->isCurrency = true;
        money->setToNumber(123456789, true);
    }
    add(QnNumberLabel::create("0", bold, 12), "QnNumberLabel boxless");
    add(QnNumberLabel::create("0", bold, 12, Size{80, 14}, TextHAlignment::Right), "QnNumberLabel top");

    // The four QnSprite calls, and the four QnScale9Sprite calls after them, cover the same pairs:
    // an overlay given by frame name or as a ready node, each with and without a colour and an
    // opacity.
    add(QnSprite::createWithSpriteFrameName("common_chip.png", "common_badge.png", 4, 0), "QnSprite");
    add(QnSprite::createWithSpriteFrameName("common_chip.png", "common_badge.png", 0, 0,
                                            engine::Color3B{1, 2, 3}, 200),
        "QnSprite tinted overlay");
    // Every node overlay is a label of its own, because a node can have only one parent and can't
    // be shared between widgets.
    add(QnSprite::createWithSpriteFrameNameNode("common_chip.png", engine::Label::create("i", bold, 10), 0,
                                                0),
        "QnSprite node overlay");
    add(QnSprite::createWithSpriteFrameNameNode("common_chip.png", engine::Label::create("i", bold, 10), 0, 0,
                                                engine::Color3B{9, 9, 9}, 150),
        "QnSprite tinted node overlay");
    add(QnScale9Sprite::createWithSpriteFrameName("common_badge.png", "common_chip.png", 0, 0, Size{69, 32}),
        "QnScale9Sprite");
    add(QnScale9Sprite::createWithSpriteFrameName("common_badge.png", "common_chip.png", 0, 0,
                                                  engine::Color3B{150, 150, 150}, 150, Size{69, 32}),
        "QnScale9Sprite tinted overlay");
    // The empty text gives an overlay with nothing to draw, which must still build without a
    // diagnostic.
    add(QnScale9Sprite::createWithSpriteFrameNameNode("common_badge.png", engine::Label::create("", font, 9),
                                                      0, 0, Size{40, 12}),
        "QnScale9Sprite node overlay");
    add(QnScale9Sprite::createWithSpriteFrameNameNode("common_badge.png",
                                                      engine::Label::create("OK", bold, 10), 0, 0,
                                                      engine::colors::white, 150, Size{30, 20}),
        "QnScale9Sprite tinted node overlay");

    QnSpriteBatchNode* batch =
        add(QnSpriteBatchNode::create(toolkit_test::kCommonTexture, 6), "QnSpriteBatchNode");
    if (batch) {
        // A batch node draws its children from one texture, so the child has to be a frame of the
        // sheet whose texture the batch was created with.
        batch->addChild(engine::Sprite::createWithSpriteFrameName("common_chip.png"));
        EXPECT_EQ(batch->getChildrenCount(), 1u);
    }

    // Three ways to make a button: from a background alone, from a label with a background, and
    // from a title with font and size.
    MvControlButton* button =
        add(MvControlButton::create(engine::Scale9Sprite::createWithSpriteFrameName("common_badge.png")),
            "MvControlButton");
    if (button) button->setDirection(engine::ScrollViewDirection::Horizontal);
    add(MvControlButton::create(engine::Label::create("Go", bold, 12),
                                engine::Scale9Sprite::createWithSpriteFrameName("common_badge.png")),
        "MvControlButton with label");
    add(MvControlButton::create("Title", bold, 12), "MvControlButton with title");

    PageControl* dots = add(PageControl::create(), "PageControl");
    if (dots) {
        // The count comes first, so that page 2 lies within the range when it is selected.
        dots->setNumberOfPages(3);
        dots->setCurrentPage(2);
    }
    BadgeNode* badge = add(BadgeNode::create(), "BadgeNode");
    if (badge) badge->setNumber(12);
    add(MvNode::createWithTwoNode(engine::Sprite::createWithSpriteFrameName("common_chip.png"),
                                  engine::Sprite::createWithSpriteFrameName("common_badge.png")),
        "MvNode");
    MvLoadingSprite* spinner = add(MvLoadingSprite::create(), "MvLoadingSprite");
    // Without the start the rotation check after the frames would have nothing to see.
    if (spinner) spinner->start();
    TitleBackgroundNode* bar = add(TitleBackgroundNode::create("Title"), "TitleBackgroundNode");
    if (bar) {
        const Size visible = engine::Director::getInstance()->getVisibleSize();
        // Measured against the visible size and not c.width, because the visible size is in the
        // director's points and need not equal the screen's width.
        EXPECT_DOUBLE_EQ(bar->getBanner()->getContentSize().width * bar->getBanner()->getScaleX(),
                         visible.width + 40);
    }

    // By now the money label must have reached its final text and the spinner must have left its
    // starting angle.
    frames(31);
    if (money) {
        EXPECT_EQ(money->getString(), "123,456,789");
    }
    if (spinner) {
        EXPECT_NE(spinner->getRotation(), 0);
    }
    // Comes last so that it also covers lines logged while the widgets were updated and drawn, not
    // just while they were built.
    EXPECT_TRUE(diagnostics().empty()) << ::testing::PrintToString(diagnostics());
}

INSTANTIATE_TEST_SUITE_P(Screens, WidgetsSmoke,
                         ::testing::Values(ScreenCase{"1024x768", 1024, 768},
                                           ScreenCase{"1280x720", 1280, 720}, ScreenCase{"480x320", 480, 320},
                                           ScreenCase{"800x480", 800, 480}),
                         [](const ::testing::TestParamInfo<ScreenCase>& test) {
                             // GoogleTest allows only letters, digits and underscores here and
                             // wants each name once, so a new row needs a name in the style of
                             // "1024x768".
                             return std::string(test.param.name);
                         });

} // namespace
