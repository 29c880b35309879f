// Edit boxes: scripted editing reaching the delegate in order, the password and placeholder display,
// taps that begin editing, and boxes that must not.
#include "engine/editbox/EditBox.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"
#include "engine/render/Label.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EditBox;
using engine::EditBoxInputFlag;
using engine::Node;
using engine::Point;
using engine::RefPtr;
using engine::Size;
using engine::Touch;
using Lines = std::vector<std::string>;

// With the box centred on the point below, half of this size on each side gives the edges that the
// tap cases test.
constexpr Size kBox{200, 24};
/// The box's centre (its anchor) in the scene: it covers x 100..300, y 88..112.
constexpr Point kCentre{200, 100};

/// Logs every delegate call as "<name> <box text>" (text changes with the text they carry).
class Editing : public engine::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox* box) override { lines.push_back("begin " + box->getText()); }
    void editBoxEditingDidEnd(EditBox* box) override { lines.push_back("end " + box->getText()); }
    void editBoxTextChanged(EditBox* /*box*/, const std::string& text) override
    {
        lines.push_back("changed " + text);
    }
    void editBoxReturn(EditBox* box) override { lines.push_back("return " + box->getText()); }

    Lines lines;
};

// Puts an empty scene on the director for each test. Boxes added to it belong to a running scene,
// and their delegate calls are collected in log.
class EditBoxTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        // The scene starts running only at a frame boundary. Without this frame, boxes would be
        // added to a scene that has not been entered.
        frame();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        engine::TouchDispatcher::destroyInstance();
    }

    // Adds a box at kCentre with a plain node for each background. Repeated calls stack boxes at
    // the same place, so tests that loop remove theirs at the end of each round.
    EditBox* addBox(Editing& delegate)
    {
        EditBox* box = EditBox::create(kBox, Node::create(), Node::create());
        box->setPosition(kCentre);
        box->setDelegate(&delegate);
        scene_->addChild(box);
        return box;
    }
    /// A tap (down and up at the same point) forwarded by hand; true when the box claimed it.
    static bool tap(EditBox& box, Point at)
    {
        // new already gives the touch a count of one; adopt() takes that reference over instead of
        // adding a second, so the touch dies with this pointer.
        auto touch = RefPtr<Touch>::adopt(new Touch(1, at));
        // An unclaimed touch gets no end call, just as a box that refused the start would see
        // nothing more of it.
        if (!box.ccTouchBegan(touch.get())) return false;
        box.ccTouchEnded(touch.get());
        return true;
    }

    engine::Scene* scene_ = nullptr;
    Editing log;
};

// Follows one whole edit. typeText() appends, so "ab" and "c" report "abc", while replaceText()
// swaps the whole text for "xyz". Return is reported before the end, and the text stays in the box
// afterwards.
TEST_F(EditBoxTest, ScriptedEditingReachesTheDelegateInOrder)
{
    EditBox* box = addBox(log);
    EXPECT_TRUE(box->beginEditing());
    EXPECT_EQ(EditBox::getEditingBox(), box);
    box->typeText("ab");
    box->typeText("c");
    box->replaceText("xyz");
    box->pressReturn();
    EXPECT_EQ(log.lines,
              (Lines{"begin ", "changed ab", "changed abc", "changed xyz", "return xyz", "end xyz"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    EXPECT_EQ(box->getText(), "xyz");
}

TEST_F(EditBoxTest, InputOutsideEditingAndTheProgramsOwnTextAreNotHeard)
{
    EditBox* box = addBox(log);
    // The box isn't editing yet, so typing, Return and ending all do nothing: no text is stored
    // and no delegate call is made.
    box->typeText("lost");
    box->pressReturn();
    box->endEditing();
    // Text set by the program does change the box, but it isn't reported as a change, so a
    // delegate that calls setText() gets no echo of its own call.
    box->setText("set by the program");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(box->getText(), "set by the program");

    box->beginEditing();
    box->beginEditing(); // already editing
    box->endEditing();
    EXPECT_EQ(log.lines, (Lines{"begin set by the program", "end set by the program"}));
}

// Only one box edits at a time. Separate delegates show which box heard what: the first gets its
// end without being asked to stop, the second only its begin.
TEST_F(EditBoxTest, BeginningAnotherBoxEndsTheFirst)
{
    Editing other;
    EditBox* first = addBox(log);
    EditBox* second = addBox(other);
    first->beginEditing();
    second->beginEditing();
    EXPECT_EQ(log.lines, (Lines{"begin ", "end "}));
    EXPECT_EQ(other.lines, (Lines{"begin "}));
    EXPECT_EQ(EditBox::getEditingBox(), second);
}

// What a box is given and what its label must then show. The placeholder field also selects which
// of the two colours is expected.
struct DisplayCase {
    const char* name;
    EditBoxInputFlag flag;
    const char* text;
    const char* shown;
    bool placeholder;
};

// getText() must return the real text in every case, while the label may show bullets or the
// placeholder instead. The mixed password is 7 bytes long (3 + 3 + 1) but has three characters, so
// it shows three bullets. An empty password box shows the placeholder in clear.
TEST_F(EditBoxTest, TheLabelShowsTheTextBulletsOrThePlaceholder)
{
    const DisplayCase cases[] = {
        {"plain text", EditBoxInputFlag::None, "secret", "secret", false},
        {"password", EditBoxInputFlag::Password, "secret", "\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF", false},
        {"password counts characters, not bytes", EditBoxInputFlag::Password, "密碼1", "\u25CF\u25CF\u25CF",
         false},
        {"sensitive text is shown", EditBoxInputFlag::Sensitive, "abc", "abc", false},
        {"empty shows the placeholder", EditBoxInputFlag::None, "", "帳號", true},
        {"empty password shows the placeholder", EditBoxInputFlag::Password, "", "帳號", true},
    };
    for (const DisplayCase& c : cases) {
        EditBox* box = addBox(log);
        box->setFontColor({0, 0, 0});
        box->setPlaceholderFontColor({140, 140, 140});
        box->setPlaceHolder("帳號");
        box->setInputFlag(c.flag);
        box->setText(c.text);
        EXPECT_EQ(box->getText(), c.text) << c.name;
        EXPECT_EQ(box->getDisplayedText(), c.shown) << c.name;
        EXPECT_EQ(box->getLabel()->getString(), c.shown) << c.name;
        EXPECT_EQ(box->isShowingPlaceholder(), c.placeholder) << c.name;
        // The two colours differ so that a label showing the right string in the wrong style still
        // fails.
        const engine::Color3B colour =
            c.placeholder ? engine::Color3B{140, 140, 140} : engine::Color3B{0, 0, 0};
        EXPECT_EQ(box->getLabel()->getColor(), colour) << c.name;
        box->removeFromParent();
    }
}

// The mask has to be rebuilt on each change, not just when the text is set by the program. Only
// the label is masked; the delegate gets "pa" itself.
TEST_F(EditBoxTest, TypingIntoAPasswordBoxShowsBulletsAsItGoes)
{
    EditBox* box = addBox(log);
    box->setInputFlag(EditBoxInputFlag::Password);
    box->beginEditing();
    box->typeText("pa");
    EXPECT_EQ(box->getLabel()->getString(), "\u25CF\u25CF");
    EXPECT_EQ(log.lines.back(), "changed pa") << "the delegate hears the real text";
}

struct DumpCase {
    const char* name;
    EditBoxInputFlag flag;
    const char* text;
    const char* attributes;
};

// The mask is the same for short and long passwords, so a dump gives away neither the text nor its
// length. An empty box still prints an empty text, which tells a reader that nothing was entered.
TEST_F(EditBoxTest, ADumpNeverPrintsAPassword)
{
    const DumpCase cases[] = {
        {"plain text", EditBoxInputFlag::None, "secret", "text=\"secret\""},
        {"sensitive text", EditBoxInputFlag::Sensitive, "secret", "text=\"secret\""},
        {"password", EditBoxInputFlag::Password, "secret", "text=<hidden>"},
        {"the mask does not tell the length", EditBoxInputFlag::Password, "a much longer secret",
         "text=<hidden>"},
        {"an empty password box", EditBoxInputFlag::Password, "", "text=\"\""},
    };
    for (const DumpCase& c : cases) {
        EditBox* box = addBox(log);
        box->setInputFlag(c.flag);
        box->setText(c.text);
        EXPECT_EQ(box->dumpAttributes(), c.attributes) << c.name;
        // The empty case is skipped because searching for an empty string succeeds at position 0
        // of any text, so the check would fail for no reason.
        if (c.flag == EditBoxInputFlag::Password && *c.text) {
            // The whole tree is searched, not just the box's own line, because child nodes such as
            // the label are dumped too and must not carry the password either.
            const std::string tree = engine::dumpNodeTree(box);
            EXPECT_EQ(tree.find(c.text), std::string::npos) << c.name << ":\n" << tree;
        }
        box->removeFromParent();
    }
}

// Types 5000 characters in one call and expects every one of them back, so nothing may cut the
// text short on the way in.
TEST_F(EditBoxTest, NoLengthLimitIsApplied)
{
    EditBox* box = addBox(log);
    box->beginEditing();
    const std::string longText(5000, 'x');
    box->typeText(longText);
    EXPECT_EQ(box->getText(), longText);
}

// A tap position and whether the box must take the tap.
struct TapCase {
    const char* name;
    Point at;
    bool claimed;
};

// The box starts at x = 100, and that edge counts as inside, while 99 is outside. Its top is y =
// 112, so 113 misses by one point. An unclaimed tap must leave no trace in the log.
TEST_F(EditBoxTest, ATapInsideBeginsEditing)
{
    const TapCase cases[] = {
        {"centre", kCentre, true},
        {"left edge", {100, 100}, true},
        {"just left of it", {99, 100}, false},
        {"just above it", {200, 113}, false},
    };
    for (const TapCase& c : cases) {
        // The log is shared by all rounds, so lines from the previous box, including any written
        // as it was removed while editing, must go first.
        log.lines.clear();
        EditBox* box = addBox(log);
        EXPECT_EQ(tap(*box, c.at), c.claimed) << c.name;
        EXPECT_EQ(box->isEditing(), c.claimed) << c.name;
        EXPECT_EQ(log.lines, (c.claimed ? Lines{"begin "} : Lines{})) << c.name;
        box->removeFromParent();
    }
}

TEST_F(EditBoxTest, ADisabledOrHiddenBoxIgnoresATap)
{
    EditBox* box = addBox(log);
    box->setEnabled(false);
    EXPECT_FALSE(tap(*box, kCentre));
    // Disabling blocks the direct call as well as the tap, and the refusal is reported by the
    // return value.
    EXPECT_FALSE(box->beginEditing());
    box->setEnabled(true);
    // Hides the parent and not the box, so the box must look at its ancestors before it claims a
    // touch.
    scene_->setVisible(false);
    EXPECT_FALSE(tap(*box, kCentre));
    EXPECT_TRUE(log.lines.empty());
}

// Disabling must not leave an edit open: the delegate gets its end call at once, without Return or
// endEditing().
TEST_F(EditBoxTest, DisablingWhileEditingEndsTheEditing)
{
    EditBox* box = addBox(log);
    box->beginEditing();
    box->setEnabled(false);
    EXPECT_EQ(log.lines, (Lines{"begin ", "end "}));
}

TEST_F(EditBoxTest, ATouchThatEndsOutsideDoesNotBeginEditing)
{
    EditBox* box = addBox(log);
    auto touch = RefPtr<Touch>::adopt(new Touch(1, kCentre));
    ASSERT_TRUE(box->ccTouchBegan(touch.get()));
    // 400 lies beyond the right edge at 300. Moving out ends the pressed state, and where the
    // touch is when it ends decides whether editing begins.
    touch->moveTo({400, 100});
    box->ccTouchMoved(touch.get());
    EXPECT_FALSE(box->isPressed());
    box->ccTouchEnded(touch.get());
    EXPECT_FALSE(box->isEditing());
}

// Pressing scales the box and hides its normal background; the end of the touch restores both.
// With zoom off the scale stays at 1 during a press.
TEST_F(EditBoxTest, APressedBoxZoomsAndShowsItsPressedBackgroundUnlessZoomIsOff)
{
    EditBox* box = addBox(log);
    Node* normal = box->getBackground();
    auto touch = RefPtr<Touch>::adopt(new Touch(1, kCentre));
    ASSERT_TRUE(box->ccTouchBegan(touch.get()));
    EXPECT_DOUBLE_EQ(box->getScale(), EditBox::kZoomScale);
    EXPECT_FALSE(normal->isVisible());
    box->ccTouchEnded(touch.get());
    EXPECT_DOUBLE_EQ(box->getScale(), 1);
    EXPECT_TRUE(normal->isVisible());

    // The first tap began an edit. It has to be closed here, or the last check couldn't tell that
    // the cancelled touch began none.
    box->endEditing();
    box->setZoomOnTouchDown(false);
    ASSERT_TRUE(box->ccTouchBegan(touch.get()));
    EXPECT_DOUBLE_EQ(box->getScale(), 1);
    box->ccTouchCancelled(touch.get());
    EXPECT_FALSE(box->isEditing()) << "a cancelled touch begins nothing";
}

// Positions are in the box's own space, where the middle of a 200 by 24 box is (100, 12). The
// label sits at the same height but starts at the text inset on the left. The lower z order draws
// the background first, so it can't cover the text.
TEST_F(EditBoxTest, TheBackgroundTakesTheBoxSizeBehindTheLabel)
{
    EditBox* box = addBox(log);
    Node* background = box->getBackground();
    EXPECT_EQ(background->getContentSize(), kBox);
    EXPECT_EQ(background->getPosition(), (Point{100, 12}));
    EXPECT_LT(background->getZOrder(), box->getLabel()->getZOrder());
    EXPECT_EQ(box->getLabel()->getPosition(), (Point{EditBox::kTextInset, 12}));
}

// Goes through the dispatcher where the other tests call the box directly, so it also covers
// registration: being in a running scene is enough to receive touches, and leaving it takes the
// box out again.
TEST_F(EditBoxTest, ARunningBoxIsRegisteredAndTakesATapThroughTheDispatcher)
{
    EditBox* box = addBox(log);
    engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstance();
    EXPECT_EQ(dispatcher->getEntry(box), (engine::TouchDelegateEntry{0, true}));
    // Both calls use touch id 3, which ties the end to the start that the box claimed.
    dispatcher->touchBegan(3, kCentre);
    dispatcher->touchEnded(3, kCentre);
    EXPECT_EQ(log.lines, (Lines{"begin "}));
    box->removeFromParent();
    EXPECT_FALSE(dispatcher->isRegistered(box));
    EXPECT_EQ(EditBox::getEditingBox(), nullptr) << "a box that leaves the scene stops editing";
}

} // namespace
