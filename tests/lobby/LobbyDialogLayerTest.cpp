// The lobby dialog in the running lobby: each kind's title, message, buttons and what they and the close
// button do; the back key; the opening and closing animations; the refusal kinds that only close in the
// lobby.
#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"
#include "support/UsualHost.h"

#include "core/NavigationTestScreens.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyDialogLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using navigation_test::RecordingScreen;

// Runs a lobby scene, opens dialogs of chosen kinds on it and compares their texts, notifications,
// stacked screens and host calls with expected values. open() first brings up a new lobby if a
// button has replaced the old one, and clears the recorder last, so posted() holds only what came
// after the opening. The KindCase table feeds one parameterized test, which opens a fresh dialog
// for each button of a row and lets expectOutcome() compare the effects with the row's Outcome.
// The single tests at the end cover timing, key routing, touches, the coupon text and kinds
// outside the table.
constexpr int kDialogBack = engine::KeypadDispatcher::kKeyBack;
/// The profile's points and what converting all of them gives.
constexpr int kDialogPoints = 40;

// Shared ground for all tests here: a filled profile, a running lobby and a recorder for
// notifications. Tests that only read a dialog's text may call LobbyDialogLayer::create()
// directly; those that press something by touch need open(), which also puts the dialog on screen.
class LobbyDialogTest : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        registerUsualHost();
        GameGlobal::initDataModal();
        engine::FileUtils::getInstance()->setSearchPaths({"SD/", ""});
        // The English folder is searched first, and the expected titles and messages in the table
        // depend on that.
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({"en/", ""});
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        ProfileParam* profile = GameGlobal::dataModal->profileData()->getProfileParam();
        // These points appear twice in kind 10: in its message, and in the request its right
        // button sends, gpoint2gmoney [40].
        profile->setMvPoint(kDialogPoints);
        // An odd value makes the rounding visible: kind 4 posts 500 for 1001 / 2, while kind 5
        // posts 1001 unchanged.
        profile->setSuggested_Blind(1001);
        // Enough for quick play, which the lobby then asks the server for.
        profile->setCMoney(100000);
        // Comes last, so the lobby starts with the search paths, the sprite frames and the profile
        // already in place.
        enterLobby();
    }

    void TearDown() override
    {
        // Members are destroyed only after TearDown() has returned. Without this reset the lobby
        // would outlive the base fixture's own teardown.
        lobby_.reset();
        GameFixture::TearDown();
    }

    /// A new lobby runs (again, when a dialog's button went back to the login screen).
    void enterLobby()
    {
        // The assignment also lets go of the previous lobby, so anything a test wants to ask that
        // one must be asked before.
        lobby_ = LobbyScene::scene();
        // The factory belongs to the lobby instance, so each new lobby needs the registration
        // again. A pushed purchase screen is then a RecordingScreen that gets the fixture's log.
        lobby_->getScreenFactory().registerScreen(
            PushLayer::Purchase, [this] { return RecordingScreen::create("purchase", &log_); });
        engine::Director* director = engine::Director::getInstance();
        // runWithScene() is for the first scene only; once one is running, the new lobby has to
        // replace it.
        if (director->getRunningScene())
            director->replaceScene(lobby_.get());
        else
            director->runWithScene(lobby_.get());
        frame();
        // Whatever the lobby asked of the host while starting is dropped, so sent() begins empty
        // for the dialog under test.
        host().clearCalls();
    }

    /// Opens the dialog where the lobby puts it (on its top screen, z 100) and lets it scale in.
    LobbyDialogLayer* open(LobbyDialogType type, const char* text)
    {
        // Kinds 14 and 25 go back to the login screen, after which lobby_ still names the replaced
        // scene. A dialog added there would never run.
        if (engine::Director::getInstance()->getRunningScene() != lobby_.get()) enterLobby();
        LobbyDialogLayer* dialog = LobbyDialogLayer::create(type, text);
        // A failed creation is passed on as null, before anything is added to the lobby.
        if (!dialog) return nullptr;
        lobby_->getLobbyLayer()->addChild(dialog, 100);
        // The dialog must be at full size before a test taps it, and posts made while it opened
        // must not count as effects of a button.
        advance(LobbyDialogLayer::kScaleInSeconds + 0.05);
        posts_.clear();
        return dialog;
    }
    void tapOn(const engine::Node* button)
    {
        // Returns from this helper only, so a null button fails the test without stopping the
        // caller.
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace(engine::Point{size.width / 2, size.height / 2}));
    }
    /// On a running screen: closing removes it, and a scene that gave way takes it along.
    bool isShown(const LobbyDialogLayer* dialog) const { return dialog->getParent() && dialog->isRunning(); }
    /// What the posts since the dialog opened were, as "name" or "name object".
    std::vector<std::string> posted() const
    {
        // Order and repetition are kept, so comparing the whole list also catches a notification
        // that was posted twice or not expected at all.
        std::vector<std::string> seen;
        for (const auto& post : posts_.posts()) {
            std::string line = post.name;
            // A text object is added in quotes, as in GoQuickPlay "500". An object that is neither
            // text nor a boolean leaves just the name.
            if (auto* text = dynamic_cast<engine::BoxedString*>(post.object.get()))
                line += " \"" + text->getValue() + "\"";
            // Unlike a missing object, a false flag is written out here, so the two cannot be
            // mistaken for each other.
            if (auto* flag = dynamic_cast<engine::BoxedBool*>(post.object.get()))
                line += flag->getValue() ? " true" : " false";
            seen.push_back(line);
        }
        return seen;
    }
    // Useful only as a difference: tests compare the size before and after a press instead of
    // relying on a fixed number.
    std::size_t stackedScreens() const { return lobby_->getNavigationStack().size(); }
    // Covers the host calls since the last clearCalls(), which enterLobby() and expectOutcome()
    // both make.
    std::vector<std::string> sent() { return testing_support::sentLines(host()); }

    /// Held, so a lobby a button replaced can still be asked what it stacked.
    engine::RefPtr<LobbyScene> lobby_;
    // Recording screens receive its address, so it has to stay in place as long as such a screen
    // can exist.
    navigation_test::Log log_;
    testing_support::NotificationRecorder posts_;
};

/// What one button (or the close button) does in the lobby.
struct Outcome {
    // Must equal posted() exactly, including the order and any object text.
    std::vector<std::string> posts;
    /// The purchase screen was pushed with code 3.
    bool purchase = false;
    // Must equal sent() exactly; empty means that the press may not send a line.
    std::vector<std::string> sent;
};

// One row of the table: type and text go into the dialog, the other fields say what must come out.
// A row without a right or left button leaves that button's Outcome empty, and it is not read.
struct KindCase {
    const char* name;
    LobbyDialogType type;
    const char* text;
    const char* title;
    const char* message;
    /// Empty: no such button.
    const char* right;
    Outcome onRight;
    const char* left;
    Outcome onLeft;
    // Has no label beside it because each kind must have a close button.
    Outcome onClose;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures instead of its raw bytes. It therefore has to stay in the same namespace as KindCase.
void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.name;
}

// Outcome of a button whose whole effect is one notification without an object, or with its object
// written into the string, such as "NotifyGameStandUp true".
Outcome posting(const char* post)
{
    return Outcome{{post}, false, {}};
}
/// A quick play the lobby answers with its line to the server.
Outcome quickPlay(const char* post, const char* line)
{
    // Both halves are checked: the dialog's post, and the line the lobby sends in answer, such as
    // GoQuickPlay_quick followed by quickJoinP 1.
    return Outcome{{post}, false, {line}};
}
// All defaults: no post, no pushed screen and no line to the server. Closing itself is checked for
// every press, so it needs no field.
const Outcome kJustCloses{};
// The post list is empty because the purchase screen shows up as a longer navigation stack, not as
// a notification.
const Outcome kToPurchase{{}, true, {}};
const Outcome kToLogin = posting("NotifyBackToLogin");

class LobbyDialogKinds : public LobbyDialogTest, public testing::WithParamInterface<KindCase> {
protected:
    enum class Press { Right, Left, Close };

    /// Opens a fresh dialog of the case, presses one of its buttons and lets it close.
    void expectOutcome(Press press, const Outcome& expected)
    {
        // Taken before the press, so that a pushed screen can be recognised by growth alone.
        const std::size_t screensBefore = stackedScreens();
        LobbyDialogLayer* dialog = open(GetParam().type, GetParam().text);
        ASSERT_NE(dialog, nullptr);
        // The dialog leaves the screen during this function; the reference keeps it valid for
        // isShown().
        engine::RefPtr<LobbyDialogLayer> keep(dialog);
        const engine::Node* button = press == Press::Right  ? dialog->getRightButton()
                                     : press == Press::Left ? dialog->getLeftButton()
                                                            : dialog->getCloseButton();
        tapOn(button);
        // Closing has to begin with the press itself; the time for the animation is only given
        // afterwards.
        EXPECT_TRUE(dialog->isClosing());
        // The margin is wider than in other places: 0.35 s beyond the closing time, so that what
        // the button set going has time to follow before it is compared.
        advance(LobbyDialogLayer::kCloseSeconds + 0.35);
        EXPECT_FALSE(isShown(dialog)) << "every button closes the dialog";
        EXPECT_EQ(posted(), expected.posts);
        // Both sides are booleans: the stack may grow only when the row expects the purchase
        // screen, and must grow then.
        EXPECT_EQ(stackedScreens() > screensBefore, expected.purchase);
        EXPECT_EQ(sent(), expected.sent);
        // Must come after sent() has been compared; it gives the next press of the same row an
        // empty list.
        host().clearCalls();
        // Exchanging the points puts up a loading view. It is removed and given its fade time so
        // that it is gone before the next dialog opens.
        LoadingViewUtility::removeLoadingView();
        advance(MvAdLoadingLayer::kFadeSeconds + 0.1);
        // Takes a pushed purchase screen off again, so the next press of the row starts from the
        // lobby's own screen.
        if (stackedScreens() > screensBefore) {
            lobby_->pushToLayerByFlag(PushLayer::Pop, true, false);
            frames(2);
        }
    }
};

// The texts are read from a first dialog that is never pressed. Each button then gets a dialog of
// its own, because the first choice closes a dialog and later ones are ignored.
TEST_P(LobbyDialogKinds, ShowTheirWordsAndDoWhatTheirButtonsSay)
{
    const KindCase& kind = GetParam();
    LobbyDialogLayer* dialog = open(kind.type, kind.text);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTitle(), kind.title);
    EXPECT_EQ(dialog->getMessage(), kind.message);
    // The label serves as a flag here: with text the button has to exist, with an empty string it
    // must be missing. Both directions are checked, and a mismatch stops the test before a null
    // button could be pressed.
    ASSERT_EQ(dialog->getRightButton() != nullptr, *kind.right != '\0');
    ASSERT_EQ(dialog->getLeftButton() != nullptr, *kind.left != '\0');
    ASSERT_NE(dialog->getCloseButton(), nullptr);
    // Removed without a choice, so it neither posts anything nor stays above the dialogs opened
    // below.
    dialog->removeFromParentAndCleanup(true);

    // Rows such as kind 12 have no right or left button, so those presses are skipped and only the
    // close button is tried.
    if (*kind.right) expectOutcome(Press::Right, kind.onRight);
    if (*kind.left) expectOutcome(Press::Left, kind.onLeft);
    expectOutcome(Press::Close, kind.onClose);
}

// The pack's English renderings are the texts shown.
INSTANTIATE_TEST_SUITE_P(
    InTheLobby, LobbyDialogKinds,
    testing::Values(
        KindCase{"level_0", 0, "3", "Level too low",
                 "You need 3 more levels\nLevel up at smaller tables first!", "Play now",
                 quickPlay("GoQuickPlay", "quickJoinP"), "Cancel", kJustCloses, kJustCloses},
        KindCase{"level_quick_1", 1, "2", "Level too low",
                 "You need 2 more levels\nLevel up at smaller tables first!", "Play now",
                 quickPlay("GoQuickPlay_quick", "quickJoinP 1"), "Cancel", kJustCloses, kJustCloses},
        KindCase{"vip_2", 2, "VIP rooms need a VIP card", "Become a VIP", "VIP rooms need a VIP card",
                 "Top up", kToPurchase, "Cancel", kJustCloses, kJustCloses},
        KindCase{"table_minimum_3", 3, "50", "Not enough chips",
                 "This table needs at least 50\nTop up now and play!", "Top up", kToPurchase, "Cancel",
                 kJustCloses, kJustCloses},
        // The suggested blind of the profile is 1,001: half of it, rounded down, for kind 4.
        KindCase{"reminder_4", 4, "Try a smaller table", "Friendly reminder", "Try a smaller table",
                 "Play now", quickPlay("GoQuickPlay \"500\"", "quickJoinP"), "Cancel", kJustCloses,
                 kJustCloses},
        KindCase{"reminder_quick_5", 5, "Try this one", "Friendly reminder", "Try this one", "Play now",
                 quickPlay("GoQuickPlay_quick \"1001\"", "quickJoinP 1"), "Cancel", kJustCloses, kJustCloses},
        KindCase{"no_chips_to_join_6", 6, "", "Not enough chips",
                 "You do not have enough chips \nto join this table.\n \nTop up now and play!", "Top up",
                 kToPurchase, "Cancel", kJustCloses, kJustCloses},
        KindCase{"no_chips_for_slots_7", 7, "1萬", "Not enough chips",
                 "You do not have enough chips \nto join this table.\n \nTop up now and play!", "Top up",
                 kToPurchase, "Cancel", kJustCloses, kJustCloses},
        KindCase{"no_chips_to_bet_8", 8, "1萬", "Not enough chips",
                 "You do not have enough chips \nTop up now and play!", "Top up", kToPurchase, "Cancel",
                 kJustCloses, kJustCloses},
        KindCase{"no_chips_to_buy_9", 9, "5,000", "Not enough chips",
                 "You do not have enough chips 5,000\nto buy this.\n \nTop up now and buy it!", "Top up",
                 kToPurchase, "Cancel", kJustCloses, kJustCloses},
        // All 40 points, at 10,000 chips a point.
        KindCase{
            "points_10",
            10,
            "",
            "Not enough chips",
            "Not enough chips: exchange your points for chips\nYou have 40 Mv points, worth 400,000 chips",
            "Exchange all",
            {{"NotifyStopAllPauseEngineAction"}, false, {"gpoint2gmoney [40]"}},
            "Top-up page",
            kToPurchase,
            kJustCloses},
        KindCase{"vip_pass_11", 11, "2", "Friendly reminder",
                 "Your VIP table pass expires in 2 days\nLast chance: play big and win double!", "Play now",
                 quickPlay("GoQuickPlay", "quickJoinP"), "Extend it", kToPurchase, kJustCloses},
        KindCase{"text_only_12", 12, "Just so you know", "", "Just so you know", "", {}, "", {}, kJustCloses},
        KindCase{"notice_13",
                 13,
                 "Maintenance at 05:00",
                 "",
                 "Maintenance at 05:00",
                 "Confirm",
                 kJustCloses,
                 "",
                 {},
                 kJustCloses},
        KindCase{"maintenance_14",
                 14,
                 "ignored",
                 "Maintenance",
                 "To keep your data safe,\nplease come back a little later",
                 "Confirm",
                 kToLogin,
                 "",
                 {},
                 kToLogin},
        KindCase{"welcome_15",
                 15,
                 "",
                 "Welcome",
                 "Congratulations on your first-login reward",
                 "Play now",
                 kJustCloses,
                 "",
                 {},
                 kJustCloses},
        KindCase{"leave_16", 16, "", "Leave the table",
                 "Leave after this hand?\n \nChips are not returned if you leave midway", "Finish hand",
                 posting("NotifyGameBackToLobby true"), "Back to lobby", posting("NotifyGameBackToLobby"),
                 kJustCloses},
        KindCase{"leave_match_17", 17, "", "Leave the match",
                 "The match is on: leaving now\nmeans quitting the match.\n \nLeave anyway?", "Keep playing",
                 kJustCloses, "Leave", posting("NotifyGameBackToLobby"), kJustCloses},
        KindCase{"stand_up_18", 18, "", "Stand and watch",
                 "Stand up after this hand?\n \nChips are not returned if you stand up midway", "Finish hand",
                 posting("NotifyGameStandUp true"), "Stand and watch", posting("NotifyGameStandUp"),
                 kJustCloses},
        KindCase{"change_table_19", 19, "", "Change tables",
                 "Change tables after this hand?\n \nChips are not returned if you change midway",
                 "Finish hand", posting("NotifyGameChangeRoom true"), "Change table",
                 posting("NotifyGameChangeRoom"), kJustCloses},
        KindCase{"idle_20", 20, "", "Friendly reminder", "You have been idle for a while. Keep playing?",
                 "Change table", posting("NotifyGameChangeRoom"), "Back to lobby",
                 posting("NotifyGameBackToLobby"), posting("NotifyGameBackToLobby")},
        // A refused join reaches the lobby with 21, 22 and 24: there they only close.
        KindCase{"table_minimum_21", 21, "1,000", "Not enough chips",
                 "This table needs at least 1,000\nTop up now and play!", "Top up", kJustCloses, "Cancel",
                 kJustCloses, kJustCloses},
        KindCase{"no_table_22",
                 22,
                 "",
                 "Not enough chips",
                 "You cannot afford any table now",
                 "Top up",
                 kJustCloses,
                 "",
                 {},
                 kJustCloses},
        KindCase{
            "supplied_23",
            23,
            "250000",
            "Not enough chips",
            "You cannot afford any table now.\nDon't worry, we are topping you up.\nKeep going! Please place "
            "your bet again",
            "Confirm",
            kJustCloses,
            "",
            {},
            kJustCloses},
        KindCase{"seat_refused_24",
                 24,
                 "",
                 "Seat refused",
                 "The seat was refused.\nBack to the lobby now.",
                 "Back to lobby",
                 kJustCloses,
                 "",
                 {},
                 kJustCloses},
        KindCase{"table_closed_25",
                 25,
                 "Table closed!",
                 "Maintenance",
                 "Don't worry!\nYour records are kept safe",
                 "Confirm",
                 kToLogin,
                 "",
                 {},
                 kToLogin}),
    [](const testing::TestParamInfo<KindCase>& test) { return std::string(test.param.name); });

// The table checks the request of kind 10; this test adds the loading view that must be up while
// the answer is awaited.
TEST_F(LobbyDialogTest, ConvertingThePointsShowsTheLoadingViewBeforeTheRequest)
{
    LobbyDialogLayer* dialog = open(10, "");
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->getRightButton());
    // The cast gives null both when no child has the tag and when the child is of another type, so
    // one check covers both.
    auto* loading = dynamic_cast<MvAdLoadingLayer*>(lobby_->getChildByTag(MvAdLoadingLayer::kTag));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(sent(), std::vector<std::string>{"gpoint2gmoney [40]"});
    EXPECT_TRUE(loading->isNeedTimeOut()) << "the server must answer the exchange in time";
}

// The counterpart to the table scene, where the same button of kinds 21 and 22 sets the page to 3.
// In the lobby the value must still be 0 after both.
TEST_F(LobbyDialogTest, TheRefusalKindsLeaveTheLobbysOpeningPageAlone)
{
    LobbyInfo* info = GameGlobal::dataModal->lobbyInfo();
    info->setToLobbyOpenPage(0);
    for (LobbyDialogType type : {21, 22}) {
        LobbyDialogLayer* dialog = open(type, "");
        ASSERT_NE(dialog, nullptr);
        tapOn(dialog->getRightButton());
        // Half a second lets the first dialog finish closing before the next kind is opened.
        advance(0.5);
    }
    EXPECT_EQ(info->getToLobbyOpenPage(), 0);
}

TEST_F(LobbyDialogTest, TheBackKeyActsLikeTheCloseButton)
{
    // Kind 14 is suited to this because its close button posts something; with a kind that just
    // closes, the key's effect would not show in the posts.
    LobbyDialogLayer* dialog = open(14, "");
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<LobbyDialogLayer> keep(dialog);
    EXPECT_FALSE(lobby_->getBackKeyRouter().isSceneBack()) << "the dialog claims the back key";
    // This one press must do what the close button does for kind 14, which the table lists as
    // going back to the login screen.
    pressKey(kDialogBack);
    EXPECT_EQ(posted(), std::vector<std::string>{"NotifyBackToLogin"});
    EXPECT_TRUE(lobby_->getBackKeyRouter().isSceneBack()) << "closing gives the key back at once";
    // No time has been advanced since the first press, so the dialog may still be shrinking. The
    // key no longer belongs to it, and the list must not grow.
    pressKey(kDialogBack);
    EXPECT_EQ(posted(), std::vector<std::string>{"NotifyBackToLogin"}) << "once";
    advance(0.5);
    EXPECT_FALSE(isShown(dialog));
}

// Both dialogs are open at the same z order, so the key has to follow the order of opening. Each
// press may close one dialog only.
TEST_F(LobbyDialogTest, OnlyTheNewestOfTwoDialogsHearsTheBackKey)
{
    LobbyDialogLayer* first = open(13, "first");
    LobbyDialogLayer* second = open(25, "second");
    ASSERT_TRUE(first && second);
    // The first dialog is read after two presses, so it is held in case it is removed meanwhile.
    engine::RefPtr<LobbyDialogLayer> keepFirst(first);
    pressKey(kDialogBack);
    EXPECT_TRUE(second->isClosing());
    EXPECT_FALSE(first->isClosing());
    // The newer dialog gave up the key when it began to close, not when it was removed, so the
    // second press already reaches the older one.
    pressKey(kDialogBack);
    EXPECT_TRUE(first->isClosing());
}

TEST_F(LobbyDialogTest, TheBodyScalesInAndClosingShrinksItWhileTheBackgroundFades)
{
    // Created directly instead of through open(), which would skip past the opening and hide the
    // scale of 0 at the start.
    LobbyDialogLayer* dialog = LobbyDialogLayer::create(13, "hello");
    ASSERT_NE(dialog, nullptr);
    // Nothing else is shown to hold the dialog until it is added, and it is read again after its
    // removal at the end.
    engine::RefPtr<LobbyDialogLayer> keep(dialog);
    EXPECT_EQ(dialog->getBody()->getScale(), 0) << "nothing shows before the dialog is up";
    lobby_->getLobbyLayer()->addChild(dialog, 100);
    // One frame brings the added dialog up, so that the time advanced next counts towards its
    // scaling.
    frame();
    advance(LobbyDialogLayer::kScaleInSeconds);
    EXPECT_DOUBLE_EQ(dialog->getBody()->getScale(), 1);
    // The background's target is the alpha of kDim, not full opacity; the fade checked below
    // starts from this value.
    EXPECT_EQ(dialog->getOpacity(), LobbyDialogLayer::kDim.a);

    dialog->closeButtonClicked();
    frame();
    // About the middle of the 0.25 s closing: 0.12 s have passed, so the body and the background
    // must both be caught between start and end.
    advance(0.12);
    // Easing back in, the body first swells a little, then shrinks.
    EXPECT_GT(dialog->getBody()->getScale(), 1);
    EXPECT_GT(dialog->getOpacity(), 0);
    EXPECT_LT(dialog->getOpacity(), LobbyDialogLayer::kDim.a);
    EXPECT_TRUE(isShown(dialog));
    // 0.12 + 0.14 gives 0.26 s, just past the 0.25 s, so a removal that came noticeably late would
    // fail here.
    advance(0.14);
    EXPECT_FALSE(isShown(dialog)) << "removed once the 0.25 s have passed";
    EXPECT_EQ(dialog->getBody()->getScale(), 0);
}

// Two guards in one test: a touch beside the body neither closes the dialog nor causes a post, and
// once a choice is made the other buttons do nothing.
TEST_F(LobbyDialogTest, KeepsEveryTouchFromTheScreenBelowAndIgnoresButtonsWhileClosing)
{
    LobbyDialogLayer* dialog = open(16, "");
    ASSERT_NE(dialog, nullptr);
    tap(engine::Point{5, 5}); // outside the body
    EXPECT_TRUE(posted().empty());
    EXPECT_FALSE(dialog->isClosing());

    // The handlers are called directly, so the dialog's own check is tested and not the hit test
    // of the buttons. The left one comes first; had the right one acted too,
    // "NotifyGameBackToLobby true" would follow in the list.
    dialog->leftButtonClicked();
    dialog->rightButtonClicked();
    dialog->closeButtonClicked();
    EXPECT_EQ(posted(), std::vector<std::string>{"NotifyGameBackToLobby"}) << "the first choice only";
}

// Kind 21 adds two lines to its message while an offer is running. The dialogs are only created
// and read, never put on screen.
TEST_F(LobbyDialogTest, TheTableMinimumTellsOfAHeldCouponAndTheTimeItStillRuns)
{
    ProfileParam* profile = GameGlobal::dataModal->profileData()->getProfileParam();
    profile->setCoupon(0);
    profile->setCustomCouponMSG("20% more chips");
    // In seconds: 3725 = 1 × 3600 + 2 × 60 + 5, shown as 1:02:05 with minutes and seconds padded
    // to two digits.
    profile->setCouponSurplus(3725);
    LobbyDialogLayer* dialog = LobbyDialogLayer::create(21, "1,000");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessage(),
              "This table needs at least 1,000\nTop up now and play!\nYour offer: 20% more "
              "chips\nTime left: 1:02:05");

    // The offer's text is still set, so the remaining time alone decides: at 0 both extra lines
    // must disappear.
    profile->setCouponSurplus(0);
    // A new dialog is created after the change, so its message reflects the profile as it is now.
    dialog = LobbyDialogLayer::create(21, "1,000");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessage(), "This table needs at least 1,000\nTop up now and play!") << "run out";
}

// An unknown kind must still give a usable dialog: its text, a right button to confirm and no left
// button.
TEST_F(LobbyDialogTest, AKindOutsideTheTableShowsItsTextWithOneButton)
{
    // One value below the first kind, 0, one just above the last, 25, and one far beyond, so a
    // lookup by kind has to check both ends.
    for (LobbyDialogType type : {-1, 26, 1 << 30}) {
        // The null text is part of the test: it has to become an empty message instead of being
        // read as a string.
        LobbyDialogLayer* dialog = LobbyDialogLayer::create(type, nullptr);
        // The kind is added to each failure message, since the three rounds of the loop would
        // otherwise look alike.
        ASSERT_NE(dialog, nullptr) << type;
        EXPECT_EQ(dialog->getMessage(), "") << type;
        EXPECT_NE(dialog->getRightButton(), nullptr) << type;
        EXPECT_EQ(dialog->getLeftButton(), nullptr) << type;
    }
}

} // namespace
